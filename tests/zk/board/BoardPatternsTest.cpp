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

// Patterns on small boards; no wow effect, no refill, so rows show what the
// patterns left.
class BoardPatternsTest : public zktest::PlayTest
{
protected:
    BoardPatternsTest() { zktest::Settings("wow1 = 100000\nwow2 = 100000\nwow3 = 100000"); }

    // The effects of a click without its score popup.
    Effects ClickEffects(int x, int y)
    {
        ClickAt(x, y);
        Effects started = effects.Take();
        std::erase_if(started, [](const std::string& name) { return name.starts_with("score@"); });
        return started;
    }

    // The effects started since the last call whose names begin with the prefix.
    Effects TakeStarting(const std::string& prefix)
    {
        Effects started = effects.Take();
        std::erase_if(started, [&](const std::string& name) { return !name.starts_with(prefix); });
        return started;
    }

    // The block chain counts on across boards and levels: a block set off
    // by hand on a board of its own starts a new chain.
    static void StartBlockChain()
    {
        zk::Board other(1, 1);
        other.RemoveBlock(0, 0, 0, true);
    }
};

TEST_F(BoardPatternsTest, RowBallSweepsOneCellPerStepAndChecksTheLevelAfterTheLast)
{
    // Plates at both ends of the row and one below, so the level is not won
    // until the row's plates are gone.
    zk::Board& b = Load(
        7, 2,
        MapText({{"1111111", "1111111"}, {"0"}, {"1000001", "0001000"}, {"122e221", "3434343"}}));
    EXPECT_EQ(ClickEffects(3, 0), (Effects{"b_remove_row@3,0"}));
    EXPECT_EQ(BallRows(b)[0], "122*221");
    ASSERT_EQ(b.GetSweepers().size(), 2u);

    const Rows expected = {"12***21", "1*****1", "*******"};
    for (const std::string& row : expected)
    {
        StepBoard();
        EXPECT_EQ(BallRows(b)[0], row);
    }
    EXPECT_EQ(b.GetPlatesLeft(), 1u);
    EXPECT_EQ(b.GetSweepers().size(), 2u) << "still on the board's edge cells";
    EXPECT_EQ(BallRows(b)[1], "3434343") << "nothing falls while sweepers run";

    StepBoard();
    EXPECT_TRUE(b.GetSweepers().empty());
    EXPECT_EQ(BallRows(b)[0], ".......") << "ghosts leave once the sweepers are gone";
    EXPECT_FALSE(b.IsLevelOver());
}

TEST_F(BoardPatternsTest, LastSweeperEndsTheLevelWhenItClearedThePlates)
{
    zk::Board& b = Load(5, 1, MapText({{"11111"}, {"0"}, {"10001"}, {"12e21"}}));
    ClickAt(2, 0);
    StepBoard();
    StepBoard();
    EXPECT_EQ(b.GetPlatesLeft(), 0u);
    EXPECT_FALSE(b.IsWon()) << "checked only when the last sweeper has left";
    StepBoard();
    EXPECT_TRUE(b.IsWon());
}

TEST_F(BoardPatternsTest, SweeperFiresTheRowBallItReachesAndRemovesGhostsAgain)
{
    zk::Board& b = Load(7, 1, MapText({{"1111111"}, {"0"}, {"0001000"}, {"1e222e3"}}));
    ClickAt(1, 0);
    EXPECT_EQ(b.GetScore(), 10u);
    StepBoard();
    StepBoard();
    StepBoard();
    EXPECT_EQ(BallRows(b)[0], "*****e3");
    effects.Take();
    StepBoard();
    // The second row ball is removed twice (its own pattern, then the
    // sweeper's removal); its sweepers start in the same step and remove
    // (6, 0) and the ghost at (4, 0).
    EXPECT_EQ(BallRows(b)[0], "*******");
    EXPECT_EQ(b.GetScore(), 90u);
    EXPECT_EQ(effects.Take(), (Effects{"b_remove_row@5,0", "remove_ball2@6,0"}));
    EXPECT_EQ(b.GetSweepers().size(), 3u);
}

TEST_F(BoardPatternsTest, ChainRunsRowThenColumnThenBlock)
{
    // Row ball at (0, 2), column ball at (2, 2), block at (2, 4).
    zk::Board& b = Load(5, 5,
                        MapText({{"11111", "11111", "11111", "11111", "11111"},
                                 {"0"},
                                 {"00000", "00000", "00000", "00000", "10000"},
                                 {"12121", "21212", "e1c12", "21212", "12b21"}}));
    StartBlockChain();
    EXPECT_EQ(ClickEffects(0, 2), (Effects{"b_remove_row@0,2"}));
    StepBoard();
    EXPECT_EQ(BallRows(b)[2], "**c12");
    effects.Take();
    StepBoard();
    // The column fires and its sweepers take their first cells in the same step.
    EXPECT_EQ(effects.Take(),
              (Effects{"b_remove_col@2,2", "remove_ball1@2,3", "remove_ball1@2,1"}));
    EXPECT_EQ(BallRows(b), (Rows{"12121", "21*12", "***12", "21*12", "12b21"}));
    StepBoard();
    EXPECT_EQ(BallRows(b), (Rows{"12*21", "21*12", "****2", "2***2", "1***1"}));
    EXPECT_EQ(TakeStarting("b_remove"),
              (Effects{"b_remove_block@2,4", "b_remove_block_chain_snd@2,4"}));
}

TEST_F(BoardPatternsTest, BlockSkipsItsCentreFiresItsNeighboursAndChainsItsSounds)
{
    // Clicked block at (1, 1), blocks at (2, 1) and (3, 1), a row ball at (0, 2).
    zk::Board& b = Load(7, 3,
                        MapText({{"1111111", "1111111", "1111111"},
                                 {"0"},
                                 {"0000001", "0000000", "0000000"},
                                 {"1212121", "2bbb212", "e121212"}}));
    ClickAt(1, 1);
    EXPECT_EQ(BallRows(b), (Rows{"*****21", "*****12", "*****12"}));
    EXPECT_EQ(TakeStarting("b_remove"),
              (Effects{"b_remove_row@0,2", "b_remove_block@3,1", "b_remove_block_chain2_snd@3,1",
                       "b_remove_block@2,1", "b_remove_block_chain_snd@2,1", "b_remove_block@1,1",
                       "b_remove_block_snd@1,1"}));
    EXPECT_EQ(b.GetSweepers().size(), 2u) << "the row ball fired";
}

TEST_F(BoardPatternsTest, AddTimeBallAddsTenSeconds)
{
    zk::Board& b = Load(3, 1, MapText({{"111"}, {"0"}, {"001"}, {"1l2"}}));
    EXPECT_EQ(b.GetTimeLimit(), 100000u);
    EXPECT_EQ(ClickEffects(1, 0), (Effects{"add_time@1,0"}));
    EXPECT_EQ(b.GetTimeLimit(), 110000u);
    EXPECT_EQ(BallRows(b)[0], "1*2");
}

TEST_F(BoardPatternsTest, PreviewOnlyMarks)
{
    zk::Board& b = Load(5, 3,
                        MapText({{"11111", "11111", "11111"},
                                 {"0"},
                                 {"00001", "00000", "00000"},
                                 {"12121", "2d212", "12121"}}));
    b.Hover(At(1, 1));
    EXPECT_TRUE(b.GetBall(0, 1)->IsHighlighted());
    EXPECT_TRUE(b.GetBall(1, 2)->IsHighlighted());
    EXPECT_FALSE(b.GetBall(0, 0)->IsHighlighted());
    EXPECT_TRUE(b.GetSweepers().empty());
    EXPECT_TRUE(effects.Take().empty());
    EXPECT_EQ(BallRows(b)[1], "2d212");
}

// A band of half-width 1 at the board's edge is cut at it and still clears
// what lies on the board.
TEST_F(BoardPatternsTest, EdgeBandsAreCutAtTheBoard)
{
    struct Case
    {
        bool rows;
        int x;
        int y;
        Rows left;
    };
    const Case cases[] = {
        {true, 2, 0, {"12*21", "21*12", "12121"}},
        {true, 2, 2, {"12121", "21*12", "12*21"}},
        {false, 0, 1, {"12121", "**212", "12121"}},
        {false, 4, 1, {"12121", "212**", "12121"}},
    };
    for (const Case& c : cases)
    {
        zk::Board& b = Load(5, 3,
                            MapText({{"11111", "11111", "11111"},
                                     {"0"},
                                     {"11111", "11111", "11111"},
                                     {"12121", "21212", "12121"}}));
        if (c.rows)
        {
            b.RemoveRow(c.x, c.y, 1);
        }
        else
        {
            b.RemoveColumn(c.x, c.y, 1);
        }
        EXPECT_EQ(BallRows(b), c.left) << c.rows << " " << c.x << "," << c.y;
        EXPECT_EQ(b.GetSweepers().size(), 4u);
        const std::string cell = std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(TakeStarting("b_remove"),
                  (Effects{(c.rows ? "b_remove_row2@" : "b_remove_col2@") + cell}))
            << "once, at the origin";
    }
}

TEST_F(BoardPatternsTest, DiagonalInACornerSendsASweeperThatLeavesAtOnce)
{
    zk::Board& b =
        Load(3, 3,
             MapText({{"111", "111", "111"}, {"0"}, {"000", "000", "001"}, {"121", "212", "j21"}}));
    ClickAt(0, 2);
    ASSERT_EQ(b.GetSweepers().size(), 2u);
    StepBoard();
    EXPECT_EQ(b.GetSweepers().size(), 1u);
    EXPECT_EQ(BallRows(b), (Rows{"121", "2*2", "*21"}));
    StepBoard();
    StepBoard();
    EXPECT_TRUE(b.GetSweepers().empty());
    EXPECT_EQ(BallRows(b)[0], "12.");
}

} // namespace
