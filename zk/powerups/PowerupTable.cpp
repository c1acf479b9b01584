/*
 * Builds the catalogue of power-up definitions, keyed by name, from an XML document fetched
 * through the XML cache. Load checks the fetch and the parse before Read turns each element into a
 * definition. Find and GetNames then serve lookups from that same map. Building the table first
 * registers the PowerupDefinition script class.
 */
#include "zk/powerups/PowerupTable.h"

#include "vyr/core/Log.h"
#include "vyr/io/XmlCache.h"
#include "zk/powerups/PowerupScriptClasses.h"

#include <tinyxml.h>

PowerupTable::PowerupTable()
{
    DefinePowerupDefinitionClass();
}

void PowerupTable::Load(const std::string& path)
{
    // An empty pointer from the cache means there is no file, and the table keeps what it already
    // has.
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(path);
    if (!document)
    {
        return;
    }
    if (document->Error())
    {
        core::Log::Instance()->Write(
            "Error loading powerup table: " + std::string(document->Value()) + " : " +
            document->ErrorDesc());
        return;
    }
    Read(*document);
}

void PowerupTable::Read(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.FirstChildElement("powerups");
    for (const TiXmlElement* element = root ? root->FirstChildElement("powerup") : nullptr; element;
         element = element->NextSiblingElement("powerup"))
    {
        // The name comes from the definition built out of the element, so a later element with a
        // name already used overwrites the earlier entry through map assignment.
        const core::ptr<PowerupDefinition> definition(new PowerupDefinition(*element));
        m_definitions[definition->GetName()] = definition;
    }
}

core::ptr<PowerupDefinition> PowerupTable::Find(const std::string& name) const
{
    const auto found = m_definitions.find(name);
    // An unknown name gives an empty pointer, not an inserted entry.
    return found != m_definitions.end() ? found->second : core::ptr<PowerupDefinition>();
}

std::vector<std::string> PowerupTable::GetNames() const
{
    std::vector<std::string> names;
    // Reserving the map's size avoids regrowth while the sorted keys are copied out.
    names.reserve(m_definitions.size());
    for (const auto& entry : m_definitions)
    {
        names.push_back(entry.first);
    }
    return names;
}
