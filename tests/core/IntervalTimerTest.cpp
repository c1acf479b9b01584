/*
 * Tests a periodic timer built on a wrapping 32-bit clock stamp. Check returns true once a period
 * has passed and then restarts the timer at the time it was given. Expired and Remaining only read
 * the timer. StartedAt sets start directly so that every time in the tests is explicit. One test
 * compares against the frame timer's raw clock to show that a timer or stamp built without a time
 * reads the clock at that moment.
 */
#include "vyr/core/IntervalTimer.h"

#include "vyr/core/FrameTimer.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace
{

// Builds a timer with the given period and overwrites its start, so the tests need no real clock.
core::IntervalTimer StartedAt(std::uint32_t start, std::uint32_t period)
{
    core::IntervalTimer timer(period);
    timer.start = core::TimeStamp(start);
    return timer;
}

TEST(IntervalTimer, CheckRestartsFromTheMomentOfTheCheck)
{
    core::IntervalTimer timer = StartedAt(1000, 250);
    EXPECT_FALSE(timer.Check(1249));
    EXPECT_EQ(timer.start.Time(), 1000u);
    EXPECT_TRUE(timer.Check(1250));
    EXPECT_EQ(timer.start.Time(), 1250u);

    EXPECT_FALSE(timer.Check(1499));
    // 1900 is 650 past 1250, more than two periods, yet Check reports true once and restarts at
    // 1900, so the next due time is 2150, not 1750.
    EXPECT_TRUE(timer.Check(1900)) << "several periods give one true result";
    EXPECT_FALSE(timer.Check(2149)) << "the lateness is lost";
    EXPECT_TRUE(timer.Check(2150));
}

TEST(IntervalTimer, ExpiredAndRemainingLeaveTheTimerAlone)
{
    const core::IntervalTimer timer = StartedAt(1000, 250);
    const std::uint32_t times[] = {1000, 1001, 1249, 1250, 1251, 5000};
    const bool expired[] = {false, false, false, true, true, true};
    // Remaining counts down to 0 at exactly one period and stays 0 afterwards instead of wrapping
    // to a large value.
    const std::uint32_t remaining[] = {250, 249, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(timer.Expired(times[i]), expired[i]) << times[i];
        EXPECT_EQ(timer.Remaining(times[i]), remaining[i]) << times[i];
    }
    EXPECT_EQ(timer.start.Time(), 1000u);
}

TEST(IntervalTimer, ZeroPeriodIsAlwaysDue)
{
    core::IntervalTimer timer;
    EXPECT_EQ(timer.period, 0u);
    EXPECT_TRUE(timer.Check());
    EXPECT_TRUE(timer.Check());
    EXPECT_EQ(timer.Remaining(), 0u);
}

TEST(IntervalTimer, ClockWrapDoesNotDisturbIt)
{
    // Start is 0x100 before the 32-bit wrap, so at 0x80 the elapsed time is 0x180, leaving 0x80 of
    // the 0x200 period; at 0x100 it is exactly 0x200.
    core::IntervalTimer timer = StartedAt(0xFFFFFF00u, 0x200);
    EXPECT_FALSE(timer.Check(0x80));
    EXPECT_EQ(timer.Remaining(0x80), 0x80u);
    EXPECT_TRUE(timer.Check(0x100));
    // Elapsed subtracts modulo 2^32, so from 0xFFFFFFFF to 1 is two ticks.
    EXPECT_EQ(core::TimeStamp(0xFFFFFFFFu).Elapsed(1), 2u);
}

TEST(IntervalTimer, ZeroMeansTheRawClockNow)
{
    const std::uint32_t before = core::FrameTimer::Instance()->ReadClock();
    const core::TimeStamp stamp;
    const core::IntervalTimer timer(60000);
    const std::uint32_t after = core::FrameTimer::Instance()->ReadClock();

    // Subtracting before from both sides keeps these bounds correct even if the clock wraps
    // between the two readings.
    EXPECT_LE(stamp.Time() - before, after - before);
    EXPECT_LE(timer.start.Time() - before, after - before);
    EXPECT_LE(stamp.Elapsed(), 1000u);
    EXPECT_FALSE(timer.Expired());
    EXPECT_GT(timer.Remaining(), 59000u);
}

} // namespace
