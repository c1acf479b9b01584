#pragma once

#include "vyr/core/Singleton.h"

#include <string>

// The catalogue of every power-up, read from "data/powerups.xml" (root
// element "powerups"). Creating the table defines the script class
// PowerupDefinition, so the script engine must be installed first.
class PowerupTable : public core::Singleton<PowerupTable>
{
public:
    PowerupTable();

    // Reads the file through the XML cache. A missing file adds nothing; one
    // that does not parse is logged and adds nothing.
    void Load(const std::string& path);
};
