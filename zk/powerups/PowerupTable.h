#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Singleton.h"
#include "zk/powerups/PowerupDefinition.h"

#include <map>
#include <string>
#include <vector>

class TiXmlDocument;

// The catalogue of every power-up, read from "data/powerups.xml" (root
// element "powerups"), by name. Creating the table defines the script class
// PowerupDefinition, so the script engine must be installed first.
class PowerupTable : public core::Singleton<PowerupTable>
{
public:
    PowerupTable();

    // Reads the file through the XML cache. A missing file adds nothing; one
    // that does not parse is logged and adds nothing.
    void Load(const std::string& path);

    // Adds the "powerup" children of the root "powerups", each replacing a
    // definition of the same name.
    void Read(const TiXmlDocument& document);

    // Empty when the table has no such name.
    core::ptr<PowerupDefinition> Find(const std::string& name) const;
    // In byte order.
    std::vector<std::string> GetNames() const;

private:
    std::map<std::string, core::ptr<PowerupDefinition>> m_definitions;
};
