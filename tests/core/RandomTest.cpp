/*
 * Tests a seeded generator whose draws lie in 0..MaxDraw and repeat for a given seed. Force queues
 * values that the next draws return first, reduced to 15 bits, as the 32768 + 3 case shows. Once
 * the queue is used up, the seeded sequence resumes where it left off. Int, Float and NextByte are
 * checked by forcing draws and tracing their results, and the seed from the default constructor is
 * compared with the calendar time.
 */
#include "vyr/core/Random.h"

#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{

class RandomTest : public testing::Test
{
protected:
    core::Random random;
};

TEST_F(RandomTest, DrawsStayWithinFifteenBitsAndFollowTheSeed)
{
    random.Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20000; ++i)
    {
        const int draw = random.Next();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, core::Random::MaxDraw);
        first.push_back(draw);
    }
    // More than 10000 distinct values among 20000 draws shows that the draws are not confined to a
    // few values.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 10000u);

    random.Seed(7);
    for (const int draw : first)
    {
        ASSERT_EQ(random.Next(), draw);
    }
}

TEST_F(RandomTest, ForcedDrawsComeFirstThenTheSequenceGoesOn)
{
    random.Seed(99);
    const int a = random.Next();
    const int b = random.Next();

    random.Seed(99);
    random.Force({5, 32767, 32768 + 3});
    EXPECT_EQ(random.Next(), 5);
    EXPECT_EQ(random.Next(), 32767);
    EXPECT_EQ(random.Next(), 3);
    EXPECT_EQ(random.Next(), a);
    EXPECT_EQ(random.Next(), b);
}

struct IntCase
{
    int a;
    int b;
    std::vector<int> draws;
    std::vector<int> results;
};

TEST_F(RandomTest, IntIsTheRemainderOfOneDrawInTheClosedRange)
{
    // Int gives the lower bound plus draw % (span + 1), with the bounds in either order. For 3..7,
    // draw 5 gives 3 + 5 % 5 = 3 and 32767 gives 3 + 32767 % 5 = 5. A range wider than one draw,
    // such as 0..99999, reaches only its first 32768 values.
    const IntCase cases[] = {
        {3, 7, {0, 4, 5, 32767}, {3, 7, 3, 5}},
        {7, 3, {0, 4, 5, 32767}, {3, 7, 3, 5}},
        {0, 1, {0, 1, 2, 32767}, {0, 1, 0, 1}},
        {-2, 2, {0, 4, 7}, {-2, 2, 0}},
        {0, 99999, {32767}, {32767}},
        {-2147483647 - 1, 2147483647, {0, 32767}, {-2147483647 - 1, -2147450881}},
    };
    for (const IntCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        random.Seed(1);
        for (const int draw : c.draws)
        {
            // Each Force call queues one value behind the earlier ones, so the draws come back in
            // list order.
            random.Force({draw});
        }
        for (const int expected : c.results)
        {
            EXPECT_EQ(random.Int(c.a, c.b), expected);
        }
    }
}

TEST_F(RandomTest, IntOfEqualBoundsDoesNotDraw)
{
    random.Seed(3);
    const int next = random.Next();
    random.Seed(3);
    // Equal bounds return the bound without consuming a draw, so the seeded sequence is untouched.
    EXPECT_EQ(random.Int(5, 5), 5);
    EXPECT_EQ(random.Next(), next);
}

TEST_F(RandomTest, FloatSpansTheClosedRangeInEitherOrder)
{
    const struct
    {
        float min;
        float max;
        int draw;
        float result;
    } cases[] = {
        {1, 3, 0, 1},      {1, 3, 32767, 3}, {3, 1, 0, 3},
        {3, 1, 32767, 1},  {2, 2, 12345, 2}, {0, 1, 16384, 16384 / 32767.0f},
        {-1, 1, 32767, 1},
    };
    for (const auto& c : cases)
    {
        // The trailing 777 checks that Float took exactly one draw. The result runs from the first
        // bound at draw 0 to the second at 32767, so 16384 over 0..1 gives 16384 / 32767.
        random.Force({c.draw, 777});
        EXPECT_FLOAT_EQ(random.Float(c.min, c.max), c.result);
        EXPECT_EQ(random.Next(), 777) << "exactly one draw";
    }
}

TEST_F(RandomTest, NextByteIsAByteOfOneDrawChosenByAnother)
{
    const struct
    {
        int value;
        int selector;
        std::int8_t byte;
    } cases[] = {
        {0x1234, 0, 0x34}, {0x1234, 1, 0x12}, {0x1234, 2, 0},  {0x12FF, 7, 0},
        {0x7FF0, 4, -16},  {0x7FF0, 5, 0x7F}, {0x00FF, 0, -1},
    };
    for (const auto& c : cases)
    {
        // The second draw modulo 4 picks a byte of the first. Selector 1 gives 0x12 of 0x1234,
        // while 2 and 7 pick a byte above the 15 bits, which is 0. Selector 4 picks byte 0, so
        // 0x7FF0 yields 0xF0, read as -16 in an int8_t.
        random.Force({c.value, c.selector});
        EXPECT_EQ(random.NextByte(), c.byte) << c.value << " " << c.selector;
    }
}

TEST(RandomSeed, IsTheCalendarTimeInSeconds)
{
    // Retried when a second boundary falls between the two readings of the time.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // If the second changes between the two readings, the constructor may have used either
        // value, so that attempt is not compared.
        const std::time_t before = std::time(nullptr);
        core::Random fromClock;
        const bool sameSecond = std::time(nullptr) == before;
        core::Random byHand;
        byHand.Seed(static_cast<std::uint32_t>(before));
        if (!sameSecond)
        {
            continue;
        }
        for (int i = 0; i < 50; ++i)
        {
            ASSERT_EQ(fromClock.Next(), byHand.Next()) << "draw " << i;
        }
        return;
    }
    FAIL() << "the time kept changing seconds";
}

TEST(RandomSingleton, IsSeededAndShared)
{
    core::Random* random = core::Random::Instance();
    EXPECT_EQ(core::Random::Instance(), random);
    // The singleton returns the same object on each call, and its draws fall in the usual range
    // without a Seed call in this test.
    const int draw = random->Next();
    EXPECT_GE(draw, 0);
    EXPECT_LE(draw, core::Random::MaxDraw);
}

} // namespace
