/*
 * Reads and writes one level's XML. FromXml lays the element's attributes, options, bonuses and
 * map corners over whatever the object already holds, and ToXml writes the attributes, options and
 * bonuses back as text. A level's uid comes from the file or, when the file gives none and a
 * UidSource is passed, from that source. Bonuses sit in a map keyed by name, so GetBonus and
 * SetBonus each work on one entry per name.
 */
#include "zk/levels/Level.h"

#include "vyr/core/Text.h"
#include "vyr/io/XmlText.h"

#include <tinyxml.h>

namespace
{

void ReadMapTc(const TiXmlElement* element, std::array<math::Point, 4>& corners)
{
    // Corner i reads the attributes "x<i>" and "y<i>", so the third corner reads x2 and y2; a
    // missing attribute gives 0.
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const std::string index = std::to_string(i);
        const char* x = element->Attribute(("x" + index).c_str());
        const char* y = element->Attribute(("y" + index).c_str());
        corners[i] = math::Point(x ? core::ToFloat(x) : 0.0f, y ? core::ToFloat(y) : 0.0f);
    }
}

} // namespace

void Level::FromXml(const TiXmlElement* element, UidSource* set)
{
    // Each attribute overwrites its field only when present, so an absent one keeps the current or
    // default value.
    if (const char* id = element->Attribute("id"))
    {
        m_id = static_cast<std::int32_t>(core::ToUInt(id));
    }
    if (const char* name = element->Attribute("name"))
    {
        m_name = name;
    }
    if (const char* uid = element->Attribute("uid"))
    {
        m_uid = core::ToUInt(uid);
    }
    if (const char* revision = element->Attribute("revision"))
    {
        m_revision = core::ToUInt(revision);
    }
    // This runs after "uid" is read, so only a level whose file gives no uid, or gives 0, draws a
    // new number.
    if (m_uid == 0 && set)
    {
        m_uid = set->NextUid();
    }
    core::Options::ReadXml(element->FirstChildElement("options"));
    if (const TiXmlElement* bonuses = element->FirstChildElement("bonuses"))
    {
        for (const TiXmlElement* bonus = bonuses->FirstChildElement("bonus"); bonus;
             bonus = bonus->NextSiblingElement("bonus"))
        {
            const Bonus read = Bonus::FromXml(bonus);
            // A later bonus with the same name replaces the earlier one.
            m_bonuses[read.GetName()] = read;
        }
    }
    if (const TiXmlElement* mapTc = element->FirstChildElement("map_tc"))
    {
        ReadMapTc(mapTc, m_mapTc);
    }
}

std::string Level::ToXml() const
{
    std::string xml = "<level id=\"" + std::to_string(m_id) + "\" name=\"" +
                      io::EscapedXml(m_name) + "\" uid=\"" + core::ToString(m_uid) +
                      "\" revision=\"" + core::ToString(m_revision) + "\">\n";
    xml += core::Options::ToXml();
    xml += "<bonuses>\n";
    // Bonuses are written in name order, the order of the map.
    for (const auto& [name, bonus] : m_bonuses)
    {
        xml += bonus.ToXml() + "\n";
    }
    xml += "</bonuses>\n</level>\n";
    return xml;
}

Bonus Level::GetBonus(const std::string& name) const
{
    const auto bonus = m_bonuses.find(name);
    // An unknown name returns a default Bonus copy and leaves the map unchanged.
    return bonus != m_bonuses.end() ? bonus->second : Bonus();
}

void Level::SetBonus(const std::string& name, const Bonus& bonus)
{
    m_bonuses[name] = bonus;
}
