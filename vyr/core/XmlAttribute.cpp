/*
 * Each reader asks TinyXML for the attribute's text, which is null when the attribute is absent,
 * and only then overwrites value through core's converters, so a caller's preset default survives
 * a missing attribute.
 */
#include "vyr/core/XmlAttribute.h"

#include "vyr/core/Text.h"

#include <tinyxml.h>

namespace core
{

void ReadFloat(const TiXmlElement* element, const char* name, float& value)
{
    if (const char* text = element->Attribute(name))
    {
        value = ToFloat(text);
    }
}

void ReadInt(const TiXmlElement* element, const char* name, std::int32_t& value)
{
    if (const char* text = element->Attribute(name))
    {
        value = ToInt(text);
    }
}

void ReadUInt(const TiXmlElement* element, const char* name, std::uint32_t& value)
{
    if (const char* text = element->Attribute(name))
    {
        value = ToUInt(text);
    }
}

} // namespace core
