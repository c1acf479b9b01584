#pragma once

#include "vyr/effects/Effect.h"
#include "vyr/effects/SpawnSchedule.h"

#include <cstdint>
#include <vector>

class TiXmlElement;

namespace effects
{

// Starts copies of effects picked at random (tag "random_effect"): "count"
// copies at the start and every "period" ms on the raw clock, for
// "cycles_count" ticks unless it loops. It runs while it loops, is started,
// or has copies running.
class RandomEffect : public Effect
{
public:
    // "loop", "period", "count", "cycles_count", "no_move" (copies keep
    // their own positions) and one effect per child of "running_effects".
    explicit RandomEffect(const TiXmlElement* element);

    // Shares the running effects; the copy has no children.
    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    bool IsRunning() const override;

    // One tick's copies.
    void Spawn();

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    // Spawns the first batch at once; Start then starts it a second time
    // with its own mute flag.
    void OnStart() override;

private:
    RandomEffect(const RandomEffect&) = default;

    SpawnSchedule m_schedule;
    bool m_noMove = false;
    std::vector<core::ptr<Effect>> m_runningEffects;
};

} // namespace effects
