#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Value.h"
#include "zk/powerups/PowerupDefinition.h"

#include <cstdint>
#include <string>

// One power-up the player owns, bought up to `maxLevel`. After each use it
// fills up again in stages 0 to maxLevel; each completed stage raises its
// level, and it acts at the level of the last completed stage. Times are
// frame-clock milliseconds. Every restart and every update that changes the
// fill publishes it as the FLOAT context value "<name>_fill".
class Powerup
{
public:
    // Bought at level 0; not filling until restarted.
    explicit Powerup(const core::ptr<PowerupDefinition>& definition);
    // One entry of an inventory text, "name:level"; a missing or bad level
    // reads as 0. Without the name in the table the power-up has no
    // definition: its name is "", its price 0, its options UNSET.
    explicit Powerup(const std::string& entry);

    const core::ptr<PowerupDefinition>& GetDefinition() const { return m_definition; }
    std::string GetName() const;
    std::uint32_t GetLevel() const { return m_level; }
    std::uint32_t GetMaxLevel() const { return m_maxLevel; }
    // The part of the current stage completed, 0 to 1; 1 is full.
    float GetFill() const { return m_fill; }

    // Both are kept within the definition's levels; SetLevel also within
    // maxLevel. Without a definition they do nothing.
    void SetMaxLevel(std::uint32_t level);
    void SetLevel(std::uint32_t level);

    // The price of the top bought level: what selling it refunds.
    std::uint32_t GetPrice() const;

    // The option at the level the power-up can act with now: its level once
    // full, else the last completed stage; UNSET before the first one.
    Value GetLevelOption(const std::string& key) const;

    // Starts filling again from stage 0.
    void Restart(std::uint32_t now);
    void RestartNow();
    // Completes at most one stage per call.
    void Update(std::uint32_t now);
    // The paused time does not count towards the stage.
    void Pause(std::uint32_t now);
    void Resume(std::uint32_t now);

    // The inventory entry: "name:maxLevel".
    std::string ToString() const;

private:
    std::uint32_t StageDuration(std::uint32_t level) const;
    void PublishFill() const;

    core::ptr<PowerupDefinition> m_definition;
    std::uint32_t m_level = 0;
    std::uint32_t m_maxLevel = 0;
    std::uint32_t m_fillDuration = 0;
    std::uint32_t m_fillStart = 0;
    std::uint32_t m_pauseTime = 0;
    float m_fill = 0.0f;
    bool m_paused = false;
};
