/*
 * Holds named Value objects in a map and converts them to and from two forms. The XML form is read
 * by ReadXml and produced by ToXml; the binary block is read and written through the stream
 * helpers. Values always leave through ToString and come back wrapped as text.
 */
#include "vyr/io/Options.h"

#include "vyr/io/StreamFunctions.h"
#include "vyr/io/XmlText.h"

#include <tinyxml.h>

namespace core
{

Options::Options(const TiXmlElement* element)
{
    ReadXml(element);
}

Value Options::Get(const std::string& name) const
{
    const auto option = m_options.find(name);
    return option != m_options.end() ? option->second : Value();
}

void Options::Set(const std::string& name, const Value& value)
{
    m_options[name] = value;
}

void Options::ReadXml(const TiXmlElement* element)
{
    if (!element)
    {
        return;
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const std::string* name = child->Attribute(std::string("name"));
        const std::string* value = child->Attribute(std::string("value"));
        // Elements with another tag, or lacking either attribute, are skipped.
        if (child->ValueStr() == "option" && name && value)
        {
            m_options.emplace(*name, Value(*value));
        }
    }
}

std::string Options::ToXml() const
{
    std::string xml = "<options>\n";
    // The map iterates in name order, so the XML lists the options sorted by name.
    for (const auto& [name, value] : m_options)
    {
        xml += "<option name=\"" + io::EscapedXml(name) + "\" value=\"" +
               io::EscapedXml(value.ToString()) + "\"/>\n";
    }
    xml += "</options>\n";
    return xml;
}

void Options::Read(const ptr<io::IStream>& stream)
{
    m_options.clear();
    const std::int32_t count = io::ReadInt32(stream);
    // A negative count reads nothing. The byte check ends the loop when the stream is shorter than
    // its count says: a count of 5 over two entries stops after two.
    for (std::int32_t i = 0; i < count && io::BytesLeft(stream) > 0; ++i)
    {
        // The name is read into its own variable first, because the order in which function
        // arguments are evaluated is unspecified. This keeps the name read before the value.
        const std::string name = io::ReadString(stream);
        Set(name, Value(io::ReadString(stream)));
    }
}

void Options::Write(const ptr<io::IStream>& stream) const
{
    // The count is the map's size, and the names in the written block are unique.
    io::WriteInt32(stream, static_cast<std::int32_t>(m_options.size()));
    for (const auto& [name, value] : m_options)
    {
        io::WriteString(stream, name);
        io::WriteString(stream, value.ToString());
    }
}

} // namespace core
