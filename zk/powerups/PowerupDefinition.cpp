/*
 * Holds one power-up's name and its levels read from XML, and answers per-level questions with
 * neutral values for levels out of range.
 */
#include "zk/powerups/PowerupDefinition.h"

#include <tinyxml.h>

namespace
{

constexpr std::uint32_t outOfRangeFillingTime = 1000;

} // namespace

PowerupDefinition::PowerupDefinition(const TiXmlElement& element)
{
    if (const char* name = element.Attribute("name"))
    {
        m_name = name;
    }
    for (const TiXmlElement* level = element.FirstChildElement("level"); level;
         level = level->NextSiblingElement("level"))
    {
        // Levels are numbered in the order of their "level" children.
        m_levels.emplace_back(*level);
    }
}

std::uint32_t PowerupDefinition::GetLevelPrice(std::uint32_t level) const
{
    return level < GetLevelCount() ? m_levels[level].GetPrice() : 0;
}

Value PowerupDefinition::GetLevelOption(std::uint32_t level, const std::string& key) const
{
    return level < GetLevelCount() ? m_levels[level].Get(key) : Value();
}

std::uint32_t PowerupDefinition::GetFillingTime(std::uint32_t level, std::uint32_t maxLevel) const
{
    if (level >= GetLevelCount())
    {
        return outOfRangeFillingTime;
    }
    // For a power-up bought up to maxLevel 2, stage 0 uses entry 2 and stage 2 uses entry 0.
    return m_levels[level].GetFillingTime(maxLevel - level);
}
