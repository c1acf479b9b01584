/*
 * Runs one owned power-up's refill cycle. Restart returns it to stage 0, Update turns the frame
 * time into a fill fraction and completes stages up to maxLevel, and Pause and Resume shift the
 * stage's start so that paused time does not count. Stage durations come from the definition, and
 * the fill is published to the context after each change. Levels are clamped to the definition
 * through TopLevel.
 */
#include "zk/powerups/Powerup.h"

#include "vyr/core/Context.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/core/Text.h"
#include "zk/powerups/PowerupTable.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr std::uint32_t undefinedStageDuration = 1000;

// The highest level a definition allows; 0 for one without levels.
std::uint32_t TopLevel(const PowerupDefinition& definition)
{
    const std::uint32_t count = definition.GetLevelCount();
    // Keeps count - 1 from wrapping to UINT32_MAX for a definition with no levels.
    return count == 0 ? 0 : count - 1;
}

} // namespace

Powerup::Powerup(const core::ptr<PowerupDefinition>& definition) : m_definition(definition) {}

Powerup::Powerup(const std::string& entry)
{
    const std::vector<std::string> pieces = core::Split(entry, ":");
    m_definition = PowerupTable::Instance()->Find(pieces.front());
    // "laser:2" asks for max level 2 and "laser" asks for 0; both are then clamped to the
    // definition's levels.
    SetMaxLevel(pieces.size() > 1 ? core::ToUInt(pieces[1]) : 0);
}

std::string Powerup::GetName() const
{
    return m_definition ? m_definition->GetName() : std::string();
}

void Powerup::SetMaxLevel(std::uint32_t level)
{
    if (m_definition)
    {
        // With three levels, SetMaxLevel(5) stores 2.
        m_maxLevel = std::min(level, TopLevel(*m_definition));
    }
}

void Powerup::SetLevel(std::uint32_t level)
{
    if (m_definition)
    {
        m_level = std::min({level, TopLevel(*m_definition), m_maxLevel});
    }
}

std::uint32_t Powerup::GetPrice() const
{
    return m_definition ? m_definition->GetLevelPrice(m_maxLevel) : 0;
}

Value Powerup::GetLevelOption(const std::string& key) const
{
    if (!m_definition)
    {
        return Value();
    }
    if (m_fill >= 1.0f)
    {
        return m_definition->GetLevelOption(m_level, key);
    }
    // While filling, the stage in progress cannot be used yet: at level 2 with fill 0.5, the
    // options of level 1 apply.
    return m_level == 0 ? Value() : m_definition->GetLevelOption(m_level - 1, key);
}

void Powerup::Restart(std::uint32_t now)
{
    m_fillStart = now;
    m_level = 0;
    m_paused = false;
    m_fill = 0.0f;
    m_fillDuration = StageDuration(0);
    PublishFill();
}

void Powerup::RestartNow()
{
    Restart(core::FrameTimer::Instance()->Now());
}

void Powerup::Update(std::uint32_t now)
{
    if (m_paused || m_fill >= 1.0f)
    {
        return;
    }
    // Unsigned subtraction keeps elapsed correct even when the clock has wrapped past now.
    const std::uint32_t elapsed = now - m_fillStart;
    if (elapsed < m_fillDuration)
    {
        // An elapsed time of 250 out of a 1000 duration gives a fill of 0.25.
        m_fill = static_cast<float>(elapsed) / static_cast<float>(m_fillDuration);
    }
    else if (m_level < m_maxLevel)
    {
        ++m_level;
        m_fill = 0.0f;
        m_fillStart = now;
        m_fillDuration = StageDuration(m_level);
    }
    else if (m_level == m_maxLevel)
    {
        // Completing the top stage sets the fill to 1, after which Update returns early until the
        // next Restart.
        m_fill = 1.0f;
        m_fillStart = now;
        m_fillDuration = StageDuration(m_level);
    }
    else
    {
        // This branch is reached when the level is above maxLevel, for example after SetMaxLevel
        // lowered the maximum.
        m_fill = 1.0f;
        m_fillStart = 0;
    }
    PublishFill();
}

void Powerup::Pause(std::uint32_t now)
{
    m_paused = true;
    m_pauseTime = now;
}

void Powerup::Resume(std::uint32_t now)
{
    m_paused = false;
    // Adds the paused span: paused at 3000 and resumed at 3500 moves the start 500 later.
    m_fillStart += now - m_pauseTime;
}

std::string Powerup::ToString() const
{
    return GetName() + ":" + core::ToString(m_maxLevel);
}

std::uint32_t Powerup::StageDuration(std::uint32_t level) const
{
    return m_definition ? m_definition->GetFillingTime(level, m_maxLevel) : undefinedStageDuration;
}

void Powerup::PublishFill() const
{
    core::Context::Instance()->Set(GetName() + "_fill", Value(m_fill));
}
