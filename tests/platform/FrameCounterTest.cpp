/*
 * Tests platform::FrameCounter with a fake clock. The counter takes a function returning the time
 * in milliseconds and a function that sleeps, and each Tick may sleep so that ticks fall at least
 * a period apart. It also reports a rate over windows of 100 ticks and an average rate since the
 * first tick or the last Reset. Its elapsed-time arithmetic must hold when the 32-bit clock wraps.
 */
#include "vyr/platform/FrameCounter.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A clock that moves only when told to, and a sleep that moves it.
class FakeTime
{
public:
    // now is the whole clock, moved only by the test and by the sleep callback.
    explicit FakeTime(std::uint32_t start) : now(start) {}

    platform::FrameCounter MakeCounter()
    {
        // The lambdas capture this, so the FakeTime must outlive the counter; a sleep advances now
        // by exactly the time asked for.
        return platform::FrameCounter([this] { return now; },
                                      [this](std::uint32_t milliseconds)
                                      {
                                          // Writes into the slot that FakeTime::Tick pushed, so
                                          // the counter must be ticked through FakeTime::Tick.
                                          sleeps.back() = milliseconds;
                                          now += milliseconds;
                                      });
    }

    // Ticks and returns how long that tick slept (0 when it did not).
    std::uint32_t Tick(platform::FrameCounter& counter)
    {
        sleeps.push_back(0);
        counter.Tick();
        return sleeps.back();
    }

    std::uint32_t now;
    std::vector<std::uint32_t> sleeps;
};

TEST(FrameCounter, PeriodIsAThousandDividedByTheLimitInWholeMilliseconds)
{
    const struct
    {
        std::uint32_t limit;
        std::uint32_t period;
    } cases[] = {{100, 10}, {15, 66}, {60, 16},  {1, 1000}, {3, 333},
                 {1000, 1}, {0, 0},   {1001, 0}, {2000, 0}};
    for (const auto& entry : cases)
    {
        EXPECT_EQ(platform::FrameCounter::PeriodForLimit(entry.limit), entry.period)
            << "limit " << entry.limit;
    }
}

TEST(FrameCounter, CheapFramesSleepEveryOtherTick)
{
    FakeTime time(1000);
    platform::FrameCounter counter = time.MakeCounter();
    counter.SetPeriod(10);

    std::vector<std::uint32_t> tickStarts;
    for (int frame = 0; frame < 6; ++frame)
    {
        tickStarts.push_back(time.now - 1000);
        time.Tick(counter);
        time.now += 2; // the frame's work
    }

    // The reading kept from a tick is taken before its sleep: the tick at 2 sleeps 8 to reach 10,
    // so the next tick at 12 sees 10 ms since 2 and does not sleep.
    EXPECT_EQ(tickStarts, (std::vector<std::uint32_t>{0, 2, 12, 14, 24, 26}));
    EXPECT_EQ(time.sleeps, (std::vector<std::uint32_t>{0, 8, 0, 8, 0, 8}));
}

TEST(FrameCounter, SleepCountsFromThePreviousTicksClockReading)
{
    const struct
    {
        std::uint32_t gapAfterSleep;
        std::uint32_t secondSleep;
    } cases[] = {{3, 1}, {4, 0}, {9, 0}};
    for (const auto& entry : cases)
    {
        FakeTime time(500);
        platform::FrameCounter counter = time.MakeCounter();
        counter.SetPeriod(10);
        time.Tick(counter);
        time.now += 4;
        // From 500, the tick at 504 sleeps 6 to reach 510 but keeps 504, so a gap of 3 puts the
        // next tick 9 ms on and it sleeps 1, while gaps of 4 or more give 0.
        EXPECT_EQ(time.Tick(counter), 6u);
        time.now += entry.gapAfterSleep;
        EXPECT_EQ(time.Tick(counter), entry.secondSleep) << "gap " << entry.gapAfterSleep;
    }
}

TEST(FrameCounter, WithoutPeriodNeverSleeps)
{
    FakeTime time(1000);
    platform::FrameCounter counter = time.MakeCounter();
    for (int frame = 0; frame < 5; ++frame)
    {
        EXPECT_EQ(time.Tick(counter), 0u);
        time.now += 1;
    }
    counter.SetPeriod(10);
    // The kept reading is 1004, so a tick at 1005 sleeps 9.
    EXPECT_EQ(time.Tick(counter), 9u);
    counter.SetPeriod(0);
    EXPECT_EQ(time.Tick(counter), 0u);
}

TEST(FrameCounter, WindowRateIsMeasuredOverAHundredTicks)
{
    FakeTime time(1000);
    platform::FrameCounter counter = time.MakeCounter();
    for (int frame = 0; frame < 99; ++frame)
    {
        time.now += 20;
        time.Tick(counter);
    }
    EXPECT_EQ(counter.GetFps(), 0.0f) << "no window complete yet";
    time.now += 20;
    time.Tick(counter);
    // 100 ticks 20 ms apart from 1000 to 3000 take 2000 ms, which gives 50; the next 100 ticks at
    // 10 ms give 100.
    EXPECT_FLOAT_EQ(counter.GetFps(), 50.0f);

    for (int frame = 0; frame < 100; ++frame)
    {
        time.now += 10;
        time.Tick(counter);
    }
    EXPECT_FLOAT_EQ(counter.GetFps(), 100.0f);
}

TEST(FrameCounter, AverageRateRunsFromTheFirstTickOrTheLastReset)
{
    FakeTime time(1000);
    platform::FrameCounter counter = time.MakeCounter();
    time.Tick(counter);
    time.Tick(counter);
    EXPECT_EQ(counter.GetAverageFps(), 0.0f) << "ticks in the first tick's millisecond";

    for (int frame = 0; frame < 9; ++frame)
    {
        time.now += 10;
        time.Tick(counter);
    }
    // The 11 ticks span 1000 to 1090, so the count includes the first tick and divides by 90 ms.
    EXPECT_FLOAT_EQ(counter.GetAverageFps(), 11.0f * 1000.0f / 90.0f);

    // Reset at 1090 restarts the count, so a single tick at 1130 gives 1 * 1000 / 40 = 25.
    counter.Reset();
    time.now += 40;
    time.Tick(counter);
    EXPECT_FLOAT_EQ(counter.GetAverageFps(), 25.0f);
}

TEST(FrameCounter, ClockWrapIsHarmless)
{
    // The clock starts 16 ms before wrapping; unsigned subtraction still measures 20 ms across the
    // wrap, so there is no sleep, and a further 3 ms then gives a sleep of 7.
    FakeTime time(0xFFFFFFF0u);
    platform::FrameCounter counter = time.MakeCounter();
    counter.SetPeriod(10);
    time.Tick(counter);
    time.now += 20; // past the wrap
    EXPECT_EQ(time.Tick(counter), 0u);
    time.now += 3;
    EXPECT_EQ(time.Tick(counter), 7u);
}

} // namespace
