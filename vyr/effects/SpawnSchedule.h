#pragma once

#include "vyr/core/IntervalTimer.h"

#include <cstdint>

class TiXmlElement;

namespace effects
{

// When the random kinds spawn: "count" copies a tick, a tick every "period"
// ms of the raw clock, "cycles_count" ticks unless "loop" is set.
class SpawnSchedule
{
public:
    explicit SpawnSchedule(const TiXmlElement* element);

    // Starts counting ticks again, the first period from now.
    void Restart();
    // True once a period has passed; the next one counts from now.
    bool IsDue() { return m_timer.Check(); }
    // Counts a tick; false when that was the last one.
    bool CountTick();

    bool Loops() const { return m_loop; }
    // Copies a tick, at most Effect::MaxBatch.
    std::uint32_t Count() const { return m_count; }

private:
    bool m_loop = false;
    std::uint32_t m_period = 1000;
    std::uint32_t m_count = 0;
    std::uint32_t m_cyclesCount = 1;
    std::uint32_t m_cycles = 0;
    core::IntervalTimer m_timer;
};

} // namespace effects
