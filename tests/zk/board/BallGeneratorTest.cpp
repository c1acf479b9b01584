/*
 * Checks how zk::BallGenerator picks and builds balls. A random ball comes from one forced draw
 * taken modulo the summed weights of the eligible kinds, walked in code order. CreateBall builds
 * any registered kind, whatever its weight or delay. Delays count down with NextStep, and
 * re-registered weights take effect only after Clear.
 */
#include "zk/board/BallGenerator.h"

#include "vyr/core/Random.h"
#include "zk/board/SpecialBalls.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <typeinfo>
#include <vector>

namespace
{

// The values of balls drawn with these forced draws.
std::vector<std::uint32_t> Draw(zk::BallGenerator& generator, std::initializer_list<int> draws)
{
    // Seeded, then given the forced list, so that each CreateRandomBall takes the next listed
    // value; a missing ball is recorded as 0.
    core::Random::Instance()->Seed(1);
    core::Random::Instance()->Force(draws);
    std::vector<std::uint32_t> values;
    for (std::size_t i = 0; i < draws.size(); ++i)
    {
        const core::ptr<zk::Ball> ball = generator.CreateRandomBall();
        values.push_back(ball ? ball->GetValue() : 0);
    }
    return values;
}

// Colours 1 to 5 at 100 each and a row remover at 10: 510 in all.
zk::BallGenerator FiveColoursAndARowRemover()
{
    zk::BallGenerator generator;
    for (std::uint32_t color = 1; color <= 5; ++color)
    {
        generator.AddKind(color, {}, 100, 0);
    }
    generator.AddKind(zk::RemoveRow::Code, {}, 10, 0);
    return generator;
}

TEST(BallGeneratorTest, DrawsByCumulativeWeightInCodeOrder)
{
    zk::BallGenerator generator = FiveColoursAndARowRemover();
    // Against the total of 510, 0 and 99 land in colour 1 and 100 in colour 2. 499 lands in colour
    // 5 (400 to 499), 500 and 509 in the row remover of code 12, and 510 wraps to 0.
    EXPECT_EQ(Draw(generator, {0, 99, 100, 499, 500, 509, 510}),
              (std::vector<std::uint32_t>{1, 1, 2, 5, 12, 12, 1}))
        << "one draw modulo the total of 510";
}

TEST(BallGeneratorTest, KindsWithoutWeightOrWithDelayAreOnlyBuilt)
{
    zk::BallGenerator generator;
    generator.AddKind(1, {}, 100, 0);
    generator.AddKind(zk::BadBall::Code, {}, 0, 0);
    generator.AddKind(zk::AddTime::Code, {}, 50, 3);
    // Only colour 1 is eligible, so the total is 100: the bad ball has weight 0, and the time
    // adder still waits three steps.
    EXPECT_EQ(Draw(generator, {0, 50, 99}), (std::vector<std::uint32_t>{1, 1, 1}));
    ASSERT_TRUE(generator.CreateBall(zk::BadBall::Code));
    ASSERT_TRUE(generator.CreateBall(zk::AddTime::Code));
    EXPECT_FALSE(generator.CreateBall(zk::RemoveRow::Code)) << "no kind registered";

    generator.NextStep();
    generator.NextStep();
    generator.NextStep();
    // After three steps the time adder, code 20, joins with weight 50, so the total is 150 and
    // draws from 100 to 149 land on it.
    EXPECT_EQ(Draw(generator, {100, 149}), (std::vector<std::uint32_t>{20, 20}))
        << "a delay passed makes the kind eligible";
}

TEST(BallGeneratorTest, ReplacedWeightsApplyAfterTheNextClear)
{
    zk::BallGenerator generator;
    generator.AddKind(1, {}, 100, 0);
    generator.AddKind(2, {}, 100, 0);
    EXPECT_EQ(Draw(generator, {150}), (std::vector<std::uint32_t>{2}));
    generator.AddKind(2, {}, 0, 0);
    // Re-adding colour 2 with weight 0 still lets the draw of 150 land on it.
    EXPECT_EQ(Draw(generator, {150}), (std::vector<std::uint32_t>{2})) << "the old weights";

    generator.Clear();
    generator.AddKind(3, {}, 100, 0);
    // After Clear only colour 3 is registered, so 150 modulo 100 is 50 and picks it.
    EXPECT_EQ(Draw(generator, {150}), (std::vector<std::uint32_t>{3})) << "new kinds only";
}

TEST(BallGeneratorTest, NoWeightGivesNoBall)
{
    zk::BallGenerator generator;
    EXPECT_EQ(Draw(generator, {0}), (std::vector<std::uint32_t>{0}));
    generator.AddKind(1, {}, 0, 0);
    generator.AddKind(zk::RemoveColor::Code, {}, 0, 0);
    EXPECT_EQ(Draw(generator, {0}), (std::vector<std::uint32_t>{0}));
    // A colour remover needs a colour of nonzero weight to take, while a plain colour is built
    // even at weight 0.
    EXPECT_FALSE(generator.CreateBall(zk::RemoveColor::Code)) << "no colour to take";
    EXPECT_TRUE(generator.CreateBall(1));
}

TEST(BallGeneratorTest, HugeWeightsNeitherAllocateNorOverflow)
{
    zk::BallGenerator generator;
    generator.AddKind(1, {}, 4000000000u, 0);
    generator.AddKind(2, {}, 4000000000u, 0);
    generator.AddKind(zk::RemoveColor::Code, {}, 4000000000u, 0);
    // Three weights of four thousand million each sum to more than 32 bits can hold; a draw of at
    // most 32767 stays inside the first kind.
    EXPECT_EQ(Draw(generator, {32767}), (std::vector<std::uint32_t>{1}))
        << "the 15-bit draw reaches only the first kind";
    core::Random::Instance()->Seed(1);
    core::Random::Instance()->Force({0});
    const core::ptr<zk::Ball> remover = generator.CreateBall(zk::RemoveColor::Code);
    ASSERT_TRUE(remover);
    // The remover takes its colour by a weighted draw among the colours; the forced 0 lands on
    // colour 1.
    EXPECT_EQ(remover->GetValue(), 1u);
}

TEST(BallGeneratorTest, NewBallsTakeTheCellSize)
{
    zk::BallGenerator generator;
    generator.SetCellSize({12, 34});
    generator.AddKind(4, {}, 1, 0);
    const core::ptr<zk::Ball> ball = generator.CreateBall(4);
    EXPECT_EQ(ball->GetCellSize(), (math::Point{12, 34}));
    const zk::Ball& built = *ball;
    // A plain colour is built as exactly zk::Ball, not a subclass, and takes the generator's cell
    // size.
    EXPECT_EQ(typeid(built), typeid(zk::Ball));
}

} // namespace
