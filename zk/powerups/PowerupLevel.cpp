/*
 * Reads one power-up level from XML, namely its price, its options as text values and its list of
 * filling times, and picks a filling time by index, falling back to the last entry or to a
 * default.
 */
#include "zk/powerups/PowerupLevel.h"

#include "vyr/core/Text.h"

#include <tinyxml.h>

namespace
{

constexpr std::uint32_t defaultFillingTime = 1000;

} // namespace

PowerupLevel::PowerupLevel(const TiXmlElement& element)
{
    for (const TiXmlElement* option = element.FirstChildElement("option"); option;
         option = option->NextSiblingElement("option"))
    {
        const char* name = option->Attribute("name");
        const char* value = option->Attribute("value");
        if (name && value)
        {
            // Every option is stored as a string value, and setting a name a second time replaces
            // the earlier value.
            Set(name, Value(std::string(value)));
        }
    }
    if (const char* price = element.Attribute("price"))
    {
        m_price = core::ToUInt(price);
    }
    const TiXmlElement* fillingTime = element.FirstChildElement("filling_time");
    // Only the first "filling_time" child is read; any later ones are ignored.
    for (const TiXmlElement* level = fillingTime ? fillingTime->FirstChildElement("level")
                                                 : nullptr;
         level; level = level->NextSiblingElement("level"))
    {
        // A stage without a "time" is skipped.
        if (const char* time = level->Attribute("time"))
        {
            m_fillingTimes.push_back(core::ToUInt(time));
        }
    }
}

std::uint32_t PowerupLevel::GetFillingTime(std::uint32_t index) const
{
    if (m_fillingTimes.empty())
    {
        return defaultFillingTime;
    }
    // With times 800 and 600, index 1 gives 600 and index 5 also gives 600.
    return index < m_fillingTimes.size() ? m_fillingTimes[index] : m_fillingTimes.back();
}
