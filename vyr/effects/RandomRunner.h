#pragma once

#include "vyr/effects/Effect.h"
#include "vyr/effects/SpawnSchedule.h"
#include "vyr/math/Point.h"

#include <cstdint>
#include <vector>

class TiXmlElement;

namespace effects
{

// Starts copies of one effect at successive points, beginning at a random
// one (tag "random_runner"): "count" copies every "period" ms on the raw
// clock, for "cycles_count" ticks unless it loops. It runs while it loops,
// is started, or has copies running.
class RandomRunner : public Effect
{
public:
    // "loop", "period", "count", "cycles_count", the children of "points"
    // (offsets from the position) and the group "running_effect".
    explicit RandomRunner(const TiXmlElement* element);

    // Shares the running effect; the copy has no children.
    core::ptr<Effect> Clone() const override;
    using Effect::Clone;
    using Effect::Update;
    void Update(std::uint32_t now) override;
    bool IsRunning() const override;

    static Effect* Create(const TiXmlElement* element);
    static void Register();

protected:
    void OnStart() override;

private:
    RandomRunner(const RandomRunner&) = default;

    void Spawn();

    SpawnSchedule m_schedule;
    std::size_t m_nextPoint = 0;
    std::vector<math::Point> m_points;
    core::ptr<Effect> m_runningEffect;
};

} // namespace effects
