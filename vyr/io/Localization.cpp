/*
 * Loads a localization XML document from the XML cache into three maps, one per recognised
 * section, and answers look-ups from them. A look-up falls back to its argument when no entry
 * matches. Load walks the root's child sections and hands each to ReadSection. ReadSection picks
 * the map by tag name, and ReadEntries copies each element's key and value attributes into it.
 */
#include "vyr/io/Localization.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/io/XmlCache.h"

#include <cstring>

namespace core
{
namespace
{

using Table = std::map<std::string, std::string>;

std::string Find(const Table& table, const std::string& key, const std::string& fallback)
{
    const auto found = table.find(key);
    return found != table.end() ? found->second : fallback;
}

// Every child element holding both attributes becomes one entry.
void ReadEntries(const TiXmlElement& section, const char* valueName, Table& table)
{
    for (const TiXmlElement* entry = section.FirstChildElement(); entry;
         entry = entry->NextSiblingElement())
    {
        const char* key = entry->Attribute("key");
        const char* value = entry->Attribute(valueName);
        if (key && value)
        {
            // A key repeated in one section keeps the value of its last element. Elements missing
            // either attribute are skipped.
            table[key] = value;
        }
    }
}

} // namespace

void Localization::Load(const std::string& fileName)
{
    // The messages are dropped before anything can fail, so a file that cannot be loaded leaves no
    // messages, while fonts and textures stay as they were.
    m_messages.clear();
    const ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(fileName);
    if (!document)
    {
        Log::Instance()->Printf("Can't load %s", fileName.c_str());
        return;
    }
    if (document->Error())
    {
        Log::Instance()->Write("Error loading gui: " + std::string(document->Value()) + " : " +
                               document->ErrorDesc());
        return;
    }
    const TiXmlElement* root = document->FirstChildElement("localization");
    if (!root)
    {
        // A document without a "localization" root loads nothing and logs no success.
        return;
    }
    for (const TiXmlElement* section = root->FirstChildElement(); section;
         section = section->NextSiblingElement())
    {
        ReadSection(*section);
    }
    Log::Instance()->Printf("localization successfully loaded");
}

void Localization::ReadSection(const TiXmlElement& section)
{
    const char* name = section.Value();
    // Sections with any other tag are ignored.
    if (std::strcmp(name, "messages") == 0)
    {
        ReadEntries(section, "msg", m_messages);
    }
    else if (std::strcmp(name, "fonts") == 0)
    {
        ReadEntries(section, "name", m_fonts);
    }
    else if (std::strcmp(name, "textures") == 0)
    {
        ReadEntries(section, "name", m_textures);
    }
}

std::string Localization::Localize(const std::string& key) const
{
    // Only the look-up uses the trimmed key. With " OK ", the entry for "OK" is found; without
    // one, " OK " comes back unchanged.
    return Find(m_messages, Trim(key), key);
}

std::string Localization::GetFontName(const std::string& name) const
{
    return Find(m_fonts, name, name);
}

std::string Localization::GetTextureName(const std::string& name) const
{
    return Find(m_textures, name, name);
}

} // namespace core
