#pragma once

#include "vyr/core/Singleton.h"

#include <cstdint>

namespace core
{

// The game clock in milliseconds. It advances only when the frame ticks it,
// never goes backwards, and between coarse steps of the system clock moves on
// by an estimate of the frame length, so motion stays smooth.
class FrameTimer : public Singleton<FrameTimer>
{
public:
    using Clock = std::uint32_t (*)();

    // The raw clock is the system's millisecond clock unless another is given.
    FrameTimer();
    explicit FrameTimer(Clock clock);

    std::uint32_t Now() const { return m_now; }
    std::uint32_t ReadClock() const { return m_clock(); }

    // Once per frame, by the application frame only.
    void Tick();

    // For tests: read another raw clock from now on, starting over at its
    // present time (the game time may then go back).
    void SetClock(Clock clock);

private:
    Clock m_clock;
    std::uint32_t m_now;
    std::uint32_t m_last;
    std::uint32_t m_lastRaw;
    std::uint32_t m_framesSinceChange;
    std::uint32_t m_frameEstimate;
};

} // namespace core
