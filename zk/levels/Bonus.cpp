/*
 * Reads a bonus from an XML element, taking each of name, prob and delay only when its attribute
 * is present. Writes a bonus back as a self-closing bonus element with an escaped name and all
 * three attributes.
 */
#include "zk/levels/Bonus.h"

#include "vyr/core/Text.h"
#include "vyr/io/XmlText.h"

#include <tinyxml.h>

Bonus::Bonus(const std::string& name, std::uint32_t prob, std::uint32_t delay)
    : m_name(name), m_prob(prob), m_delay(delay)
{
}

Bonus Bonus::FromXml(const TiXmlElement* element)
{
    Bonus bonus;
    if (const char* name = element->Attribute("name"))
    {
        bonus.m_name = name;
    }
    if (const char* prob = element->Attribute("prob"))
    {
        bonus.m_prob = core::ToUInt(prob);
    }
    if (const char* delay = element->Attribute("delay"))
    {
        bonus.m_delay = core::ToUInt(delay);
    }
    return bonus;
}

std::string Bonus::ToXml() const
{
    return "<bonus name=\"" + io::EscapedXml(m_name) + "\" prob=\"" + core::ToString(m_prob) +
           "\" delay=\"" + core::ToString(m_delay) + "\" />";
}
