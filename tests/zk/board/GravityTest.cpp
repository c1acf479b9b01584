/*
 * Checks how balls fall, slide diagonally and are refilled on a small board, and how tokens,
 * ghosts, locked balls and spawn cells take part. Each test sets height, loads a level built by
 * MapText through the fixture, then compares MoveRows ("v" straight down, "/" down-left, "\"
 * down-right, "." still) and BallRows ("." empty, "#" missing cell, "$" token, "*" ghost) after
 * each Step. Draws are forced or seeded where a side or colour must be known, and the last test
 * hashes two seeded runs of a full-size level to show they agree.
 */
#include "tests/zk/board/BoardTestSupport.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using zktest::BallRows;
using zktest::MakeLevel;
using zktest::MapText;
using zktest::MoveRows;
using zktest::Rows;

// Each Load rebuilds the board from the current height, so a test sets height first and must not
// keep using a board reference after loading another level.
class GravityTest : public zktest::BoardTest
{
protected:
    // A board of the given size with one colour in play.
    zk::Board& Load(unsigned width, const std::string& map,
                    std::initializer_list<std::pair<std::string, std::string>> options = {
                        {"colors", "1"}})
    {
        board.reset(new zk::Board(width, height));
        board->SetCellSize({10, 10});
        // The default options give one colour, so every refilled ball shows as "1" in BallRows; an
        // empty list, as in NoBallKindLeavesSpawnCellsEmpty, leaves no kind to spawn.
        board->SetLevel(MakeLevel(map, options));
        return *board;
    }

    unsigned height = 3;
    std::unique_ptr<zk::Board> board;
};

TEST_F(GravityTest, StackFallsOneCellPerStepTogether)
{
    height = 4;
    // Balls "2" and "3" start in the top two of four cells with no spawn cell; both are marked "v"
    // at once, the upper one following the lower, and after two steps they rest on the bottom.
    zk::Board& b = Load(1, MapText({{"1", "1", "1", "1"}, {"0"}, {"0"}, {"2", "3", "0", "0"}}));
    EXPECT_EQ(MoveRows(b), (Rows{"v", "v", ".", "."}));
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{".", "2", "3", "."}));
    EXPECT_EQ(MoveRows(b), (Rows{".", "v", "v", "."}));
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{".", ".", "2", "3"}));
    EXPECT_EQ(MoveRows(b), (Rows{".", ".", ".", "."}));
}

TEST_F(GravityTest, GapUnderASpawnCellIsFedStraight)
{
    // Only the top middle cell spawns, and the middle column is empty in the top two rows; since
    // those gaps are fed from above, no side ball slides in, and the spawned ball falls one row
    // per step.
    zk::Board& b = Load(3, MapText({{"111", "111", "111"},
                                    {"010", "000", "000"},
                                    {"000", "000", "000"},
                                    {"101", "101", "111"}}));
    EXPECT_EQ(MoveRows(b), (Rows{"...", "...", "..."})) << "no slide into a fed gap";
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{"111", "1.1", "111"}));
    EXPECT_EQ(MoveRows(b), (Rows{".v.", "...", "..."}));
    Step(b);
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{"1.1", "111", "111"}))
        << "a spawned ball that cannot move down is thrown away";
}

TEST_F(GravityTest, DiagonalSideComesFromTheDraw)
{
    // The ball at (1,0) has a ball below it and missing cells on both sides of the top row, so it
    // must slide to (0,1) or (2,1); draw 0 picks the left and draw 1 the right.
    for (const auto& [draw, expected] : {std::pair{0, "/"}, std::pair{1, "\\"}})
    {
        // Four bottom balls draw before the top one.
        core::Random::Instance()->Force({0, 0, 0, 0, draw});
        zk::Board& b = Load(3, MapText({{"010", "111", "111"},
                                        {"000", "000", "000"},
                                        {"000", "000", "000"},
                                        {"010", "010", "111"}}));
        EXPECT_EQ(MoveRows(b)[0], std::string(".") + expected + ".") << draw;
        Step(b);
        EXPECT_EQ(BallRows(b),
                  draw == 0 ? (Rows{"#.#", "11.", "111"}) : (Rows{"#.#", ".11", "111"}));
    }
}

TEST_F(GravityTest, LockedBallsNeverMoveAndDoNotFeed)
{
    // The locked ball at (1,1) ends the column under the spawn cell: (1,2) below it is not fed, so
    // (0,1) slides diagonally into it, and nothing spawned at (1,0) gets past.
    zk::Board& b = Load(3, MapText({{"111", "111", "111"},
                                    {"010", "000", "000"},
                                    {"000", "000", "000"},
                                    {"000", "110", "101"},
                                    {"000", "010", "000"}}));
    EXPECT_EQ(MoveRows(b), (Rows{"...", "\\..", "..."}));
    for (int i = 0; i < 6; ++i)
    {
        Step(b);
    }
    EXPECT_EQ(BallRows(b), (Rows{"...", ".1.", "111"})) << "nothing passes the locked ball";
    EXPECT_TRUE(b.GetBall(1, 1)->IsLocked());
}

TEST_F(GravityTest, GhostsNeitherMoveNorLetSlidesUnderThem)
{
    zk::Board& b = Load(3, MapText({{"111", "111", "111"},
                                    {"000", "000", "000"},
                                    {"000", "000", "000"},
                                    {"000", "111", "101"}}));
    // The ghost replaces the ball over the only gap at (1,2); FallAndRefill runs afterwards so the
    // planned moves take it into account.
    b.PutBall(1, 1, core::ptr<zk::Ball>(new zk::Ghost(0, 1000, {10, 10})));
    b.FallAndRefill();
    EXPECT_EQ(MoveRows(b), (Rows{"...", "...", "..."}));
    EXPECT_EQ(BallRows(b), (Rows{"...", "1*1", "1.1"}));
}

TEST_F(GravityTest, ColumnsWithoutSpawnEndAtTheTop)
{
    height = 2;
    // Column 1 has no spawn cell and is empty, so its cells are not fed from above and the ball at
    // (0,0) may slide down-right into (1,1).
    zk::Board& b = Load(2, MapText({{"11", "11"}, {"00"}, {"00"}, {"10", "10"}}));
    EXPECT_FALSE(b.IsFedFromAbove(1, 1));
    EXPECT_FALSE(b.IsFedFromAbove(1, 0));
    EXPECT_EQ(MoveRows(b), (Rows{"\\.", ".."}));
}

TEST_F(GravityTest, FedFromAboveLooksUpToTheFirstDecidingCell)
{
    height = 5;
    // Layout: a spawn cell at (0,0), a missing cell at (2,1), a ball at (2,0) and a locked ball at
    // (3,2); each query looks upward, and the first cell that is not an empty present cell gives
    // the answer.
    zk::Board& b = Load(4, MapText({{"1111", "1101", "1111", "1111", "1111"},
                                    {"1000", "0000", "0000", "0000", "0000"},
                                    {"0000"},
                                    {"0010", "0000", "0001", "0000", "0000"},
                                    {"0000", "0000", "0001"}}));
    EXPECT_TRUE(b.IsFedFromAbove(0, 4)) << "a spawn cell above empty cells";
    EXPECT_FALSE(b.IsFedFromAbove(2, 4)) << "a missing cell";
    EXPECT_TRUE(b.IsFedFromAbove(2, 1)) << "a ball";
    EXPECT_FALSE(b.IsFedFromAbove(3, 4)) << "a locked ball";
    EXPECT_FALSE(b.IsFedFromAbove(1, 4)) << "nothing up to the top";
    EXPECT_FALSE(b.IsFedFromAbove(1, 0));
    EXPECT_THROW(b.IsFedFromAbove(4, 1), zk::CellGrid::BadBoardCoordinatesException);
}

TEST_F(GravityTest, TryMoveBallRefusals)
{
    // The bottom middle cell (1,2) is missing; the six balls put in next fill the top two rows.
    zk::Board& b = Load(3, MapText({{"111", "111", "101"}, {"000"}, {"000"}}));
    const math::Point size{10, 10};
    const auto put = [&](int x, int y, zk::Ball* ball)
    { b.PutBall(x, y, core::ptr<zk::Ball>(ball)); };
    put(0, 0, new zk::Ball({}, size, 1));
    put(1, 0, new zk::Ball({}, size, 1));
    put(2, 0, new zk::Ball({}, size, 2));
    put(0, 1, new zk::Token({}, size, 1));
    put(1, 1, new zk::Ball({}, size, 2));
    put(2, 1, new zk::Ghost(0, 100, size));

    // Arguments are the ball's cell and the step (dx, dy); refused calls leave no planned move, as
    // the final MoveRows shows.
    EXPECT_FALSE(b.TryMoveBall(0, 0, -1, 1)) << "outside the board";
    EXPECT_FALSE(b.TryMoveBall(0, 0, 0, 1)) << "a resting ball below";
    EXPECT_FALSE(b.TryMoveBall(2, 1, 0, 1)) << "ghosts never move";
    EXPECT_FALSE(b.TryMoveBall(1, 1, 0, 1)) << "a missing cell";
    EXPECT_FALSE(b.TryMoveBall(0, 1, 1, 1)) << "tokens only fall straight";
    EXPECT_FALSE(b.TryMoveBall(1, 1, 1, 1)) << "a diagonal into a cell fed from above";
    // Order matters: the token's move frees (0,1) for the ball at (0,0), and that ball's claim on
    // (0,1) is what refuses the diagonal from (1,0) next.
    EXPECT_TRUE(b.TryMoveBall(0, 1, 0, 1));
    EXPECT_TRUE(b.TryMoveBall(0, 0, 0, 1)) << "the token below leaves";
    EXPECT_FALSE(b.TryMoveBall(1, 0, -1, 1)) << "claimed";
    EXPECT_FALSE(b.TryMoveBall(2, 0, 0, 1)) << "a resting ghost blocks";
    EXPECT_EQ(MoveRows(b), (Rows{"v..", "v..", "..."}));

    // Load replaces b; here (1,2) is missing, yet a token at (1,1) may still step down into it.
    zk::Board& c = Load(2, MapText({{"11", "11", "10"}, {"00"}, {"00"}}));
    c.PutBall(1, 1, core::ptr<zk::Ball>(new zk::Token({}, size, 1)));
    EXPECT_TRUE(c.TryMoveBall(1, 1, 0, 1)) << "tokens fall through missing cells";
}

TEST_F(GravityTest, RefillOnEverySecondStepOrAfterTheRightButton)
{
    zk::Board& b = Load(1, MapText({{"1", "1", "1"}, {"1", "0", "0"}}));
    EXPECT_EQ(BallRows(b), (Rows{".", ".", "."})) << "the load's pass does not refill";
    b.FallAndRefill();
    EXPECT_EQ(BallRows(b), (Rows{"1", ".", "."}));
    // FallAndRefill refilled at once; this Step moves the new ball down without refilling.
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{".", "1", "."}));
    // After OnMouseUp the next step refills the spawn cell while the ball below reaches the
    // bottom.
    b.OnMouseUp();
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{"1", ".", "1"}));
}

TEST_F(GravityTest, NoBallKindLeavesSpawnCellsEmpty)
{
    // An empty option list gives no colour, so no ball can spawn and the column stays empty
    // however many steps run.
    zk::Board& b = Load(1, MapText({{"1", "1", "1"}, {"1", "0", "0"}}), {});
    for (int i = 0; i < 4; ++i)
    {
        Step(b);
    }
    EXPECT_EQ(BallRows(b), (Rows{".", ".", "."}));
}

TEST_F(GravityTest, TokensFallThroughMissingCellsAndAreCollectedAtTheBottom)
{
    height = 4;
    // CleanLevel counts one collected token; the five-token that then spawns falls through rows 1
    // and 2, which are missing cells, and is collected from the bottom row, raising the count by
    // five to 6.
    zk::Board& b = Load(1, MapText({{"1", "0", "0", "1"}, {"1"}, {"1"}}),
                        {{"tokens_count", "0"}, {"tokens5_count", "1"}});
    b.CleanLevel();
    EXPECT_EQ(b.GetCollectedTokens(), 1u) << "the cheat collects every token";
    b.FallAndRefill();
    EXPECT_EQ(BallRows(b), (Rows{"$", "#", "#", "."}));
    Step(b);
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{".", "#", "$", "."}));
    Step(b);
    EXPECT_EQ(BallRows(b), (Rows{".", "#", "#", "."}));
    EXPECT_EQ(b.GetCollectedTokens(), 6u);
}

TEST_F(GravityTest, ThrownAwaySpecialBallStillCountsAsAppeared)
{
    // Built without the fixture, so no cell size is set; the spawn cell (0,0) sits over a ball, so
    // the bonus ball it spawns is thrown away at once, yet PopAppearedBall hands it out exactly
    // once.
    zk::Board b(1, 2);
    b.SetLevel(MakeLevel(MapText({{"1", "1"}, {"1", "0"}, {"0"}, {"0", "1"}}), {},
                         {Bonus("badball", 1, 0)}));
    b.FallAndRefill();
    EXPECT_EQ(BallRows(b), (Rows{".", "1"}));
    const core::ptr<zk::Ball> appeared = b.PopAppearedBall();
    ASSERT_TRUE(appeared);
    EXPECT_EQ(appeared->GetKindName(), "badball");
    EXPECT_FALSE(b.PopAppearedBall());
}

struct PaceCase
{
    // Of ten plate layers, those on missing cells stay after the clean-up.
    int platesKept;
    // How many of the ten refilled top-row balls must be tokens for that platesKept.
    int tokens;
};

TEST_F(GravityTest, TokensArePacedByThePlatesLeft)
{
    const std::vector<PaceCase> cases = {{8, 0}, {7, 2}, {3, 8}, {1, 10}, {0, 10}};
    for (const PaceCase& pace : cases)
    {
        const auto kept = static_cast<std::size_t>(pace.platesKept);
        // The first plate row is bare, the middle row plates its first 10 - kept cells, and the
        // bottom row, whose cells are all missing, plates its first kept; for kept 7 CleanLevel
        // removes three plates and seven stay.
        const std::string plates = std::string(10, '0') + std::string(10 - kept, '1') +
                                   std::string(kept, '0') + std::string(kept, '1');
        zk::Board& b = Load(10,
                            MapText({{"1111111111", "1111111111", "0000000000"},
                                     {"1111111111", "0000000000", "0000000000"},
                                     {plates}}),
                            {{"colors", "1"}, {"tokens_count", "10"}});
        b.CleanLevel();
        ASSERT_EQ(b.GetPlatesLeft(), static_cast<std::uint32_t>(pace.platesKept));
        b.FallAndRefill();
        // With 10 tokens queued, fewer plates left means more tokens in the refill: 8 plates give
        // none, 7 give two, 3 give eight, and 1 or 0 give all ten.
        EXPECT_EQ(BallRows(b)[0], std::string(static_cast<std::size_t>(pace.tokens), '$') +
                                      std::string(static_cast<std::size_t>(10 - pace.tokens), '1'))
            << pace.platesKept;
    }
}

TEST_F(GravityTest, DiscardedTokenGoesToTheBackOfTheQueue)
{
    height = 2;
    // The spawn cell (0,0) sits over a ball, so the token drawn for it cannot fall and is
    // discarded.
    zk::Board& b = Load(1, MapText({{"1", "1"}, {"1", "0"}, {"1", "0"}, {"0", "1"}}),
                        {{"colors", "1"}, {"tokens_count", "1"}, {"tokens10_count", "1"}});
    b.CleanLevel();
    b.FallAndRefill();
    EXPECT_EQ(BallRows(b), (Rows{".", "1"}));
    // The discarded one-token went behind the ten-token, so the queue pops 10 before 1.
    zk::TokenQueue queue = b.GetTokenQueue();
    ASSERT_EQ(queue.Size(), 2u);
    EXPECT_EQ(queue.PopFront(), 10u);
    EXPECT_EQ(queue.PopFront(), 1u);
}

// Every ball stands in the cell that holds it, targets one cell down at most.
void ExpectConsistent(const zk::Board& board)
{
    for (unsigned x = 0; x < board.GetWidth(); ++x)
    {
        for (unsigned y = 0; y < board.GetHeight(); ++y)
        {
            const core::ptr<zk::Ball> ball =
                board.GetBall(static_cast<int>(x), static_cast<int>(y));
            if (ball)
            {
                // A failed ASSERT returns from this helper only; the calling test goes on and
                // reports the failure.
                ASSERT_EQ(ball->GetX(), static_cast<int>(x));
                ASSERT_EQ(ball->GetY(), static_cast<int>(y));
                ASSERT_TRUE(ball->IsResting() || ball->GetTargetY() == ball->GetY() + 1);
                ASSERT_LE(std::abs(ball->GetTargetX() - ball->GetX()), 1);
            }
        }
    }
}

TEST_F(GravityTest, SeededLevelGivesTheSameBoardEveryRun)
{
    height = 16;
    const auto run = [&]
    {
        // Seeding inside run makes both calls draw the same numbers, so their histories of ball
        // rows must hash alike.
        core::Random::Instance()->Seed(42);
        // All cells are present except the first four of the bottom row, the top row spawns, the
        // top eight rows carry "2" plates and the rest "1", row 10 is full of "3" balls with "a",
        // "l" and "b" balls on row 11, and (0,10) is locked.
        const std::string cells =
            std::string(22, '1') + std::string(22 * 14, '1') + "0000" + std::string(18, '1');
        const std::string spawn = std::string(22, '1');
        const std::string plates = std::string(22 * 8, '2') + std::string(22 * 8, '1');
        const std::string balls = std::string(22 * 10, '0') + std::string(22, '3') + "0a0l0b";
        const std::string locks = std::string(22 * 10, '0') + "1";
        zk::Board& b = Load(22, cells + ";" + spawn + ";" + plates + ";" + balls + ";" + locks,
                            {{"colors", "5"}, {"tokens_count", "30"}});
        b.CleanLevel();
        std::string history;
        for (int step = 0; step < 200; ++step)
        {
            Step(b);
            ExpectConsistent(b);
            for (const std::string& row : BallRows(b))
            {
                history += row;
            }
        }
        // Missing cells show as "#", so a "." here would be an empty present cell.
        EXPECT_EQ(BallRows(b)[15].find('.'), std::string::npos) << "the board filled up";
        return std::hash<std::string>()(history);
    };
    EXPECT_EQ(run(), run());
}

} // namespace
