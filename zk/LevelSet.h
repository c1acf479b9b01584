#pragma once

#include "vyr/core/Singleton.h"

#include <string>

// The catalogue of every level of the game, read from a level-set file
// ("data/levels.xml", root element "levelset").
class LevelSet : public core::Singleton<LevelSet>
{
public:
    // Reads the file through the XML cache. A missing file leaves the set as
    // it was; one that does not parse is logged and leaves it as well.
    void Load(const std::string& path);
};
