/*
 * Tests for the wave that clears balls outward from a start cell, one ring per board step. Most
 * tests load a map through the PlayTest fixture and start a wave with Board::RemoveColor, a click
 * or Board::StartWave. They then step the board and compare BallRows, where a removed ball shows
 * as *, and the effect names taken after each step. The targets are fixed when the wave starts,
 * and the level is judged only on the step after the last ring.
 */
#include "zk/board/Wave.h"

#include "tests/zk/board/BoardTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using zktest::BallRows;
using zktest::MapText;
using zktest::Rows;
using Effects = std::vector<std::string>;

using WaveTest = zktest::PlayTest;

// Colour 1 scattered over a 5 x 5 board with plates under three of them.
const std::string scattered = MapText({{"11111", "11111", "11111", "11111", "11111"},
                                       {"0"},
                                       {"10000", "00000", "00100", "00000", "00001"},
                                       {"12321", "23132", "31113", "23132", "12321"}});

TEST_F(WaveTest, RemovesItsTargetsRingByRing)
{
    zk::Board& b = Load(5, 5, scattered);
    b.RemoveColor(2, 2);
    EXPECT_EQ(effects.Take(), (Effects{"remove_color@2,2"}));
    ASSERT_EQ(b.GetWaveCount(), 1u);
    // Each step grows the ring by one cell in every direction: first the centre, then its four
    // neighbours, then the corners two cells out. The remove_plates@0,0 effect appears once on
    // each step that took a plate.
    const std::vector<Rows> rings = {
        {"12321", "23132", "31*13", "23132", "12321"},
        {"12321", "23*32", "3***3", "23*32", "12321"},
        {"*232*", "23*32", "3***3", "23*32", "*232*"},
    };
    const std::vector<Effects> started = {
        {"remove_plate0@2,2", "remove_ball0@2,2", "remove_plates@0,0"},
        {"remove_ball0@1,2", "remove_ball0@2,1", "remove_ball0@2,3", "remove_ball0@3,2"},
        {"remove_plate0@0,0", "remove_ball0@0,0", "remove_ball0@0,4", "remove_ball0@4,0",
         "remove_plate0@4,4", "remove_ball0@4,4", "remove_plates@0,0"},
    };
    for (std::size_t step = 0; step < rings.size(); ++step)
    {
        StepBoard();
        EXPECT_EQ(BallRows(b), rings[step]) << step;
        EXPECT_EQ(effects.Take(), started[step]) << step;
    }
    EXPECT_FALSE(b.IsWon()) << "the level is checked when the wave ends";
    // The fourth step finds no ring left, so the wave is dropped and only then is the level found
    // won.
    StepBoard();
    EXPECT_EQ(b.GetWaveCount(), 0u);
    EXPECT_TRUE(b.IsWon());
}

TEST_F(WaveTest, TargetsAreFixedAtTheStart)
{
    zk::Board& b = Load(5, 5, scattered);
    b.RemoveColor(2, 2);
    b.PutBallFromChar(0, 2, '1'); // a colour 1 ball after the start: spared
    b.PutBallFromChar(2, 1, '3'); // a target whose ball changed: still removed
    for (int step = 0; step < 3; ++step)
    {
        StepBoard();
    }
    EXPECT_EQ(BallRows(b), (Rows{"*232*", "23*32", "1***3", "23*32", "*232*"}));
}

TEST_F(WaveTest, ClickedRemoveColorBallStartsTwoWaves)
{
    // A colour-removing ball of colour 1 at (2, 2): its first step removes
    // it and its action starts the second wave with the same targets.
    zk::Board& b =
        Load(3, 3,
             MapText({{"111", "111", "111"}, {"0"}, {"200", "000", "001"}, {"123", "2g2", "321"}}));
    ClickAt(1, 1);
    StepBoard();
    EXPECT_EQ(b.GetWaveCount(), 2u);
    StepBoard();
    EXPECT_EQ(BallRows(b), (Rows{"*23", "2*2", "32*"}));
    EXPECT_EQ(b.GetPlatesLeft(), 0u) << "each target is removed twice";
    EXPECT_EQ(b.GetScore(), 60u);
}

TEST_F(WaveTest, BadBallsReplatersAndBadBallMakersRemoveNoColour)
{
    for (const char kind : {'a', 'm', 'n'})
    {
        zk::Board& b =
            Load(3, 1, MapText({{"111"}, {"0"}, {"111"}, {std::string("1") + kind + "1"}}));
        // Drops the effects of loading so that only those of RemoveColor are checked.
        effects.Take();
        b.RemoveColor(1, 0);
        EXPECT_EQ(b.GetWaveCount(), 0u) << kind;
        EXPECT_TRUE(effects.Take().empty()) << kind;
    }
}

TEST_F(WaveTest, FromACornerOfAFullBoardEndsOnItsTwentyThirdStep)
{
    zk::Board b(22, 16);
    zk::Wave wave(0, 0, b);
    int steps = 1;
    // Step returns true once the wave has ended. From (0, 0) the far column is 21 cells away, so
    // rings 0 to 21 take 22 steps and the 23rd reports the end, just as the 5 x 5 test needs one
    // step after its last ring.
    while (!wave.Step())
    {
        ++steps;
    }
    EXPECT_EQ(steps, 23);
}

TEST_F(WaveTest, InsertingWavePutsBombsIntoExistingCells)
{
    zk::Board& b = Load(3, 1, MapText({{"110"}, {"0"}, {"110"}, {"120"}}));
    zk::Wave wave(0, 0, b);
    for (int x = 0; x < 3; ++x)
    {
        // Targets set by hand on all three cells. Three steps, one per ring from (0, 0), reach (2,
        // 0), yet only (0, 0) and (1, 0) get a bomb and an insert_bomb effect, and neither score
        // nor plates change.
        wave.SetTarget(x, 0);
    }
    b.StartWave(wave);
    for (int step = 0; step < 3; ++step)
    {
        StepBoard();
    }
    EXPECT_EQ(BallRows(b), (Rows{"bb#"}));
    EXPECT_EQ(b.GetScore(), 0u);
    EXPECT_EQ(b.GetPlatesLeft(), 2u);
    EXPECT_EQ(effects.Take(), (Effects{"insert_bomb@0,0", "insert_bomb@1,0"}));
}

} // namespace
