/*
 * Turns a time argument of 0 into one reading of the frame timer's clock, then measures stamps and
 * periods by unsigned subtraction, so a clock wrap still gives the right span.
 */
#include "vyr/core/IntervalTimer.h"

#include "vyr/core/FrameTimer.h"

namespace core
{
namespace
{

std::uint32_t NowOrClock(std::uint32_t now)
{
    return now != 0 ? now : FrameTimer::Instance()->ReadClock();
}

} // namespace

TimeStamp::TimeStamp(std::uint32_t time) : m_time(NowOrClock(time)) {}

std::uint32_t TimeStamp::Elapsed(std::uint32_t now) const
{
    return NowOrClock(now) - m_time;
}

IntervalTimer::IntervalTimer() : IntervalTimer(0) {}

IntervalTimer::IntervalTimer(std::uint32_t period) : start(0), period(period) {}

bool IntervalTimer::Check(std::uint32_t now)
{
    // The clock is read once, so the test and the new start use the same moment; with period 0
    // every call returns true.
    now = NowOrClock(now);
    if (start.Elapsed(now) < period)
    {
        return false;
    }
    start = TimeStamp(now);
    return true;
}

bool IntervalTimer::Expired(std::uint32_t now) const
{
    return start.Elapsed(now) >= period;
}

std::uint32_t IntervalTimer::Remaining(std::uint32_t now) const
{
    const std::uint32_t elapsed = start.Elapsed(now);
    return elapsed < period ? period - elapsed : 0;
}

} // namespace core
