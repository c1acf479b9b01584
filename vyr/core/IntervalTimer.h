#pragma once

#include <cstdint>

namespace core
{

// A moment on the raw millisecond clock. Everywhere in this file a time of 0
// means "the raw clock now".
class TimeStamp
{
public:
    TimeStamp(std::uint32_t time = 0);

    std::uint32_t Time() const { return m_time; }

    // now - stamp, modulo 2^32, so a wrap of the clock does no harm.
    std::uint32_t Elapsed(std::uint32_t now = 0) const;

private:
    std::uint32_t m_time;
};

// Checks a period against the raw clock. Owners set the period directly and
// restart the timer by storing a new start.
class IntervalTimer
{
public:
    IntervalTimer();
    explicit IntervalTimer(std::uint32_t period);

    // True once the period has passed; the timer then restarts from now.
    bool Check(std::uint32_t now = 0);
    bool Expired(std::uint32_t now = 0) const;
    // Never negative: 0 once the period has passed.
    std::uint32_t Remaining(std::uint32_t now = 0) const;

    TimeStamp start;
    std::uint32_t period;
};

} // namespace core
