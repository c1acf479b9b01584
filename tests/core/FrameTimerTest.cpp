#include "vyr/core/FrameTimer.h"

#include "tests/support/GameClock.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// A raw clock under the test's control.
std::uint32_t g_rawClock = 0;
std::uint32_t FakeClock()
{
    return g_rawClock;
}

class FrameTimerTest : public testing::Test
{
protected:
    void SetUp() override { g_rawClock = 1000; }

    // Ticks once per raw reading; returns the game time after each tick.
    static std::vector<std::uint32_t> Run(core::FrameTimer& timer,
                                          const std::vector<std::uint32_t>& readings)
    {
        std::vector<std::uint32_t> times;
        for (const std::uint32_t reading : readings)
        {
            g_rawClock = reading;
            timer.Tick();
            times.push_back(timer.Now());
        }
        return times;
    }
};

TEST_F(FrameTimerTest, UntickedClockKeepsItsConstructionTime)
{
    core::FrameTimer timer(&FakeClock);
    g_rawClock = 5000;
    EXPECT_EQ(timer.Now(), 1000u);
    EXPECT_EQ(timer.ReadClock(), 5000u);
}

TEST_F(FrameTimerTest, EstimateSettlesOnTheFrameLengthBetweenCoarseSteps)
{
    // 2 ms frames on a raw clock that moves 10 ms every 5th tick.
    core::FrameTimer timer(&FakeClock);
    std::vector<std::uint32_t> readings;
    for (std::uint32_t step = 1; step <= 4; ++step)
    {
        readings.insert(readings.end(), 5, 1000 + 10 * step);
    }
    const std::vector<std::uint32_t> expected = {
        1010, 1012, 1014, 1016, 1018, // the first change (d = 10) raises the estimate to 2
        1020, 1022, 1024, 1026, 1028, // d = 2: estimate stays 2
        1030, 1032, 1034, 1036, 1038, //
        1040, 1042, 1044, 1046, 1048,
    };
    EXPECT_EQ(Run(timer, readings), expected);
}

TEST_F(FrameTimerTest, NeverStepsBackWhenTheRawClockFallsBehindTheExtrapolation)
{
    core::FrameTimer timer(&FakeClock);
    // Three changes of 20 ms per tick raise the estimate to 4.
    Run(timer, {1020, 1040, 1060});
    const std::vector<std::uint32_t> expected = {1064, 1068, 1072, 1072, 1072, 1073, 1074};
    EXPECT_EQ(Run(timer, {1060, 1060, 1060, 1061, 1062, 1073, 1074}), expected);
}

TEST_F(FrameTimerTest, EstimateNeverDropsBelowOneAndTracksLongFramesUpwards)
{
    core::FrameTimer timer(&FakeClock);
    std::uint32_t raw = 1000;
    std::vector<std::uint32_t> times;
    for (int i = 0; i < 10; ++i)
    {
        raw += 1;
        g_rawClock = raw;
        timer.Tick();
        timer.Tick();
        times.push_back(timer.Now());
    }
    // Frames of half a millisecond: the estimate stays at 1.
    EXPECT_EQ(times.back(), raw + 1);

    // 5 ms frames on a 1 ms clock: the estimate climbs by 1 per change and the
    // game time simply follows the raw clock.
    for (int i = 0; i < 10; ++i)
    {
        raw += 5;
        g_rawClock = raw;
        timer.Tick();
        EXPECT_EQ(timer.Now(), raw);
    }
    g_rawClock = raw;
    timer.Tick();
    EXPECT_EQ(timer.Now(), raw + 5) << "estimate reached 5";
}

TEST_F(FrameTimerTest, HoldsItsTimeWhileTheRawClockWrapsAround)
{
    g_rawClock = 0xFFFFFFF0u;
    core::FrameTimer timer(&FakeClock);
    const std::vector<std::uint32_t> expected = {0xFFFFFFF8u, 0xFFFFFFF8u, 0xFFFFFFF8u, 0xFFFFFFF8u,
                                                 0xFFFFFFFCu};
    EXPECT_EQ(Run(timer, {0xFFFFFFF8u, 4, 8, 0xFFFFFFF0u, 0xFFFFFFFCu}), expected);
}

TEST_F(FrameTimerTest, GameTimeNeverGoesBackwardsOnIrregularReadings)
{
    core::FrameTimer timer(&FakeClock);
    std::uint32_t raw = 1000;
    std::uint32_t previous = timer.Now();
    std::uint32_t seed = 12345;
    for (int i = 0; i < 10000; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const std::uint32_t jitter = (seed >> 16) % 100;
        if (jitter < 60)
        {
            raw += jitter % 17;
        }
        else if (jitter < 70 && raw > 30)
        {
            raw -= jitter % 30; // an unsteady clock that jumps back a little
        }
        g_rawClock = raw;
        timer.Tick();
        ASSERT_GE(timer.Now(), previous) << "tick " << i;
        previous = timer.Now();
    }
}

TEST(FrameTimerSingleton, FollowsTheSystemClock)
{
    core::FrameTimer* timer = core::FrameTimer::Instance();
    const std::uint32_t before = timer->ReadClock();
    timer->Tick();
    const std::uint32_t after = timer->ReadClock();
    EXPECT_LE(timer->Now() - before, after - before + 1000u);
}

} // namespace

TEST(FrameTimerSetClockTest, GameClockFollowsTheTestClockExactly)
{
    testsupport::GameClock clock(500);
    EXPECT_EQ(clock.Now(), 500u);
    clock.Advance(51);
    EXPECT_EQ(clock.Now(), 551u);
    clock.Advance(1);
    EXPECT_EQ(clock.Now(), 552u);
    clock.SetRaw(900);
    EXPECT_EQ(clock.Now(), 552u);
    EXPECT_EQ(core::FrameTimer::Instance()->ReadClock(), 900u);
}
