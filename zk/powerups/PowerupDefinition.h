#pragma once

#include "vyr/core/Value.h"
#include "zk/powerups/PowerupLevel.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

// One power-up of the table: its name and its levels, numbered from 0.
// Levels out of range answer a neutral value: price 0, options UNSET.
class PowerupDefinition
{
public:
    // Reads a "powerup" element: its "name" and its "level" children.
    explicit PowerupDefinition(const TiXmlElement& element);

    const std::string& GetName() const { return m_name; }
    std::uint32_t GetLevelCount() const { return static_cast<std::uint32_t>(m_levels.size()); }
    std::uint32_t GetLevelPrice(std::uint32_t level) const;
    Value GetLevelOption(std::uint32_t level, const std::string& key) const;

    // Milliseconds that stage `level` takes to fill for a power-up bought up
    // to `maxLevel`: entry maxLevel - level of the level's filling times, so
    // each bought level above it speeds it up; 1000 for a level out of range.
    std::uint32_t GetFillingTime(std::uint32_t level, std::uint32_t maxLevel) const;

private:
    std::vector<PowerupLevel> m_levels;
    std::string m_name;
};
