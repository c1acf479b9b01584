/*
 * Checks single balls and timed balls. For single balls it covers the kinds and values built from
 * map characters, which balls match, hit tests, ghost lifetimes and hover states. For timed balls
 * on small boards it checks when each ball acts, every 5000 units of game time. TimedBallTest
 * builds its boards from four map layers, the first marking which cells exist and the last holding
 * the balls. It drives each timed ball by calling Update with the time directly, forcing the
 * random draws where a ball picks a cell.
 */
#include "tests/zk/board/BoardTestSupport.h"
#include "vyr/io/Config.h"
#include "zk/board/BallGenerator.h"
#include "zk/board/TimedBalls.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using zktest::BallRows;
using zktest::MakeLevel;
using zktest::MapText;
using zktest::PlateRows;
using zktest::Rows;

// Every kind registered with weight 0 except colours 1 to 3.
zk::BallGenerator AllKinds()
{
    // 10-unit cells. Codes 1 to 30 are all registered so that every map character can be built,
    // but only colours 1 to 3 carry weight, 100 each, for random draws.
    zk::BallGenerator generator;
    generator.SetCellSize({10, 10});
    for (std::uint32_t code = 1; code <= 30; ++code)
    {
        generator.AddKind(code, {}, code <= 3 ? 100 : 0, 0);
    }
    return generator;
}

struct KindCase
{
    char character;
    std::uint32_t value;
    std::string kindName;
    const std::type_info& type;
};

TEST(BallTest, MapCharactersBuildTheirKinds)
{
    // Each map character gives a value, a kind name and an exact type. 'j' and 'i' share the name
    // remove_diag but build different types, and 'g' to 't' are colour removers of colours 1 to 8.
    const std::vector<KindCase> cases = {
        {'1', 1, "default", typeid(zk::Ball)},
        {'8', 8, "default", typeid(zk::Ball)},
        {'a', 11, "badball", typeid(zk::BadBall)},
        {'e', 12, "remove_row", typeid(zk::RemoveRow)},
        {'c', 13, "remove_col", typeid(zk::RemoveCol)},
        {'d', 14, "remove_cross", typeid(zk::RemoveCross)},
        {'b', 15, "remove_block", typeid(zk::RemoveBlock)},
        {'j', 17, "remove_diag", typeid(zk::RemoveDiagonalLeft)},
        {'i', 18, "remove_diag", typeid(zk::RemoveDiagonalRight)},
        {'k', 19, "remove_diag_cross", typeid(zk::RemoveDiagonalCross)},
        {'l', 20, "addtime", typeid(zk::AddTime)},
        {'m', 21, "replater", typeid(zk::ReplaterBall)},
        {'n', 22, "makebadballs", typeid(zk::MakeBadBall)},
        {'g', 1, "remove_color", typeid(zk::RemoveColor)},
        {'h', 2, "remove_color", typeid(zk::RemoveColor)},
        {'q', 3, "remove_color", typeid(zk::RemoveColor)},
        {'o', 4, "remove_color", typeid(zk::RemoveColor)},
        {'p', 5, "remove_color", typeid(zk::RemoveColor)},
        {'r', 6, "remove_color", typeid(zk::RemoveColor)},
        {'s', 7, "remove_color", typeid(zk::RemoveColor)},
        {'t', 8, "remove_color", typeid(zk::RemoveColor)},
    };
    zk::BallGenerator generator = AllKinds();
    for (const KindCase& kind : cases)
    {
        const core::ptr<zk::Ball> ball = generator.CreateBallFromChar(kind.character);
        ASSERT_TRUE(ball) << kind.character;
        EXPECT_EQ(ball->GetValue(), kind.value) << kind.character;
        EXPECT_EQ(ball->GetKindName(), kind.kindName) << kind.character;
        const zk::Ball& built = *ball;
        EXPECT_EQ(typeid(built), kind.type) << kind.character;
        // BallChar maps each built ball back to its character, so the table also checks that round
        // trip.
        EXPECT_EQ(zktest::BallChar(*ball), kind.character);
        EXPECT_FALSE(ball->IsPlaced());
        EXPECT_FALSE(ball->IsLocked());
    }
    // The explicit length 8 keeps the final NUL in the string, so the character 0 is tested as
    // well.
    for (const char none : std::string("09uzA ;\0", 8))
    {
        EXPECT_FALSE(generator.CreateBallFromChar(none)) << int(none);
    }
}

TEST(BallTest, RandomColorRemoverTakesAnEligibleColour)
{
    zk::BallGenerator generator = AllKinds();
    core::Random::Instance()->Seed(1);
    core::Random::Instance()->Force({150});
    // 'f' is a colour remover whose colour is drawn; 150 falls in 100 to 199, colour 2's share.
    const core::ptr<zk::Ball> ball = generator.CreateBallFromChar('f');
    ASSERT_TRUE(ball);
    const zk::Ball& built = *ball;
    EXPECT_EQ(typeid(built), typeid(zk::RemoveColor));
    EXPECT_EQ(ball->GetValue(), 2u) << "draw 150 of colours 1 to 3, 100 each";
}

TEST(BallTest, OnlyPlainBallsOfOneColourMatch)
{
    zk::BallGenerator generator = AllKinds();
    const auto make = [&](char c) { return generator.CreateBallFromChar(c); };
    const math::Point size{10, 10};
    const core::ptr<zk::Ball> token(new zk::Token({}, size, 1));
    const core::ptr<zk::Ball> ghost(new zk::Ghost(0, 100, size));
    // Only two plain balls of one colour match here; colour removers, bad balls, ghosts, tokens
    // and a null ball do not, even paired with themselves.
    EXPECT_TRUE(zk::BallsMatch(make('3'), make('3')));
    EXPECT_FALSE(zk::BallsMatch(make('3'), make('2')));
    EXPECT_FALSE(zk::BallsMatch(make('3'), make('q'))) << "colour remover of colour 3";
    EXPECT_FALSE(zk::BallsMatch(make('q'), make('3')));
    EXPECT_FALSE(zk::BallsMatch(make('a'), make('a')));
    EXPECT_FALSE(zk::BallsMatch(ghost, ghost));
    EXPECT_FALSE(zk::BallsMatch(token, token));
    EXPECT_FALSE(zk::BallsMatch(make('3'), core::ptr<zk::Ball>()));
}

TEST(BallTest, HitTestCountsAllFourEdges)
{
    // A 10 by 20 cell at column 2, row 1 covers x 20 to 30 and y 20 to 40, edges included.
    zk::Ball ball({}, {10, 20}, 1);
    ball.Place(2, 1);
    struct HitCase
    {
        math::Point point;
        bool inside;
    };
    const std::vector<HitCase> cases = {
        {{20, 20}, true},      {{30, 40}, true},      {{25, 30}, true},      {{19.99f, 30}, false},
        {{30.01f, 30}, false}, {{25, 19.99f}, false}, {{25, 40.01f}, false},
    };
    for (const HitCase& hit : cases)
    {
        EXPECT_EQ(ball.HitTest(hit.point), hit.inside) << hit.point.x << ", " << hit.point.y;
    }
    // The offset (5, -10) moves the box to x 25 to 35 and y 10 to 30, so (35, 10) is its corner
    // and (20, 40) lies outside.
    ball.SetDrawOffset({5, -10});
    EXPECT_TRUE(ball.HitTest({35, 10}));
    EXPECT_FALSE(ball.HitTest({20, 40}));
}

TEST(BallTest, GhostLivesForItsDuration)
{
    const zk::Ghost ghost(1000, 300, {10, 10});
    // Born at 1000 and living for 300, the ghost is alive up to and including 1300.
    EXPECT_TRUE(ghost.IsAlive(1000));
    EXPECT_TRUE(ghost.IsAlive(1300));
    EXPECT_FALSE(ghost.IsAlive(1301));
    const zk::Ghost wrapping(0xFFFFFF00u, 0x200, {10, 10});
    // 0x50 minus 0xFFFFFF00 wraps to 0x150, which is within the duration 0x200.
    EXPECT_TRUE(wrapping.IsAlive(0x50)) << "times compare by unsigned difference";
}

TEST(BallTest, HighlightAndHoverStatesChangeOnce)
{
    zk::Ball ball({}, {10, 10}, 1);
    ball.SetHighlighted(true);
    ball.SetMouseOver(true);
    EXPECT_TRUE(ball.IsHighlighted());
    EXPECT_TRUE(ball.IsMouseOver());
    // Highlight and hover are separate flags: clearing hover keeps the highlight.
    ball.SetMouseOver(false);
    EXPECT_FALSE(ball.IsMouseOver());
    EXPECT_TRUE(ball.IsHighlighted());
}

class TimedBallTest : public zktest::BoardTest
{
protected:
    // A 3 by 3 board of colour-1 balls around the timed ball in the middle.
    void Load(char timed)
    {
        board.SetCellSize({10, 10});
        // The fourth layer holds the balls: colour 1 everywhere but the timed ball at (1, 1). The
        // options give a time limit of 100 and one colour.
        board.SetLevel(MakeLevel(MapText({{"111", "111", "111"},
                                          {"000", "000", "000"},
                                          {"000", "000", "000"},
                                          {"111", std::string("1") + timed + "1", "111"}}),
                                 {{"time_limit", "100"}, {"colors", "1"}}));
    }

    // 3 by 3, the size of every map that Load writes.
    zk::Board board{3, 3};
};

TEST_F(TimedBallTest, ReplaterPlatesItsCellThenItsNeighboursByTurns)
{
    clock.Set(0);
    Load('m');
    const core::ptr<zk::Ball> replater = board.GetBall(1, 1);
    // 4999 is short of the 5000 period counted from the clock's 0 at load, so nothing is plated
    // yet.
    replater->Update(4999);
    EXPECT_EQ(PlateRows(board), (Rows{"000", "000", "000"}));
    replater->Update(5000);
    EXPECT_EQ(PlateRows(board), (Rows{"000", "010", "000"}));
    replater->Update(9999);
    replater->Update(10000);
    EXPECT_EQ(PlateRows(board), (Rows{"111", "111", "111"}));
    // Actions alternate: the replater's own cell at 5000 and the eight neighbours at 10000. Then
    // come its own cell, the neighbours and its own cell again at 15000, 20000 and 25000.
    replater->Update(15000);
    replater->Update(20000);
    replater->Update(25000);
    EXPECT_EQ(PlateRows(board), (Rows{"222", "232", "222"}));
    // 8 neighbours with 2 plates each plus 3 in the middle make 19.
    EXPECT_EQ(board.GetPlatesLeft(), 19u) << "added plates count as plates left";
}

TEST_F(TimedBallTest, ReplaterInACornerPlatesOnlyCellsInsideTheBoard)
{
    clock.Set(0);
    board.SetCellSize({10, 10});
    board.SetLevel(MakeLevel(MapText({{"111", "111", "111"},
                                      {"000", "000", "000"},
                                      {"000", "000", "000"},
                                      {"m00", "000", "000"}})));
    const core::ptr<zk::Ball> replater = board.GetBall(0, 0);
    replater->Update(5000);
    replater->Update(10000);
    // From (0, 0), only (1, 0), (0, 1) and (1, 1) lie inside the board, so the other cells stay
    // bare.
    EXPECT_EQ(PlateRows(board), (Rows{"110", "110", "000"}));
}

TEST_F(TimedBallTest, ReplaterPlatesNoMissingCell)
{
    clock.Set(0);
    board.SetCellSize({10, 10});
    board.SetLevel(MakeLevel(MapText({{"101", "111", "011"},
                                      {"000", "000", "000"},
                                      {"000", "000", "000"},
                                      {"101", "1m1", "011"}})));
    const core::ptr<zk::Ball> replater = board.GetBall(1, 1);
    replater->Update(5000);
    replater->Update(10000);
    // The first layer leaves (1, 0) and (0, 2) missing. Each of the 7 existing cells gets one
    // plate: the replater's own at 5000 and the rest at 10000.
    EXPECT_EQ(PlateRows(board), (Rows{"101", "111", "011"}));
    EXPECT_EQ(board.GetPlatesLeft(), 7u) << "only plates that can be worn";
}

TEST_F(TimedBallTest, PausedBoardRestartsThePeriod)
{
    clock.Set(0);
    Load('m');
    const core::ptr<zk::Ball> replater = board.GetBall(1, 1);
    board.Pause();
    // The replater does not act while paused at 5000. Its next action comes a full period after
    // that update, at 10000.
    replater->Update(5000);
    board.Resume();
    replater->Update(9999);
    EXPECT_EQ(board.GetPlatesLeft(), 0u);
    replater->Update(10000);
    EXPECT_EQ(board.GetPlatesLeft(), 1u);
}

TEST_F(TimedBallTest, BadBallMakerTurnsAColourNeighbour)
{
    // Set before Load so that the maker's period starts at 2000 and its first action falls at
    // 7000.
    clock.Set(2000);
    Load('n');
    const core::ptr<zk::Ball> maker = board.GetBall(1, 1);
    // The ball to be turned is locked first, to show that the turned ball comes out unlocked.
    board.GetBall(2, 0)->SetLocked(true);
    // The forced draws 2 and 0 pick (2, 0) from the maker at (1, 1).
    core::Random::Instance()->Force({2, 0});
    maker->Update(6999);
    EXPECT_EQ(board.GetPlatesLeft(), 0u) << "the period starts when the maker gets its board";
    maker->Update(7000);
    EXPECT_EQ(BallRows(board), (Rows{"11n", "1n1", "111"}));
    // Acting also put a plate on the maker's own cell.
    EXPECT_EQ(PlateRows(board), (Rows{"000", "010", "000"}));
    const core::ptr<zk::Ball> made = board.GetBall(2, 0);
    EXPECT_FALSE(made->IsLocked());
    EXPECT_EQ(made->GetX(), 2);
    core::Random::Instance()->Force({2, 0});
    // The new maker was made at 7000: 12000 is one period on and brings nothing, and 17000 is two
    // periods on.
    made->Update(12000);
    EXPECT_EQ(board.GetPlatesLeft(), 1u) << "its first action comes two periods later";
    made->Update(17000);
    // From (2, 0) the same draws pick no cell of the board, so only the new maker's own cell gets
    // a plate.
    EXPECT_EQ(PlateRows(board), (Rows{"001", "010", "000"}));
    EXPECT_EQ(BallRows(board), (Rows{"11n", "1n1", "111"})) << "a draw outside the board";
}

TEST_F(TimedBallTest, FallingBadBallMakerStartsItsPeriodAgain)
{
    clock.Set(0);
    zk::Board column(1, 2);
    // A 1 by 2 column with the maker on top and the lower cell empty, so the maker falls.
    column.SetLevel(MakeLevel(MapText({{"1", "1"}, {"0"}, {"0"}, {"n", "0"}})));
    clock.Set(4000);
    // At 4000 the fall is committed, landing the maker at (0, 1) and restarting its period there:
    // 5000 and 8999 bring nothing, and 9000 does.
    column.CommitMoves();
    const core::ptr<zk::Ball> maker = column.GetBall(0, 1);
    ASSERT_TRUE(maker);
    maker->Update(5000);
    maker->Update(8999);
    EXPECT_EQ(column.GetPlatesLeft(), 0u);
    maker->Update(9000);
    EXPECT_EQ(column.GetPlatesLeft(), 1u);
}

TEST_F(TimedBallTest, BadBallMakerSparesEverythingButColours)
{
    clock.Set(0);
    board.SetCellSize({10, 10});
    board.SetLevel(MakeLevel(MapText({{"111", "111", "111"},
                                      {"000", "000", "000"},
                                      {"000", "000", "000"},
                                      {"ae0", "an0", "000"}})));
    const core::ptr<zk::Ball> maker = board.GetBall(1, 1);
    // Ten forced draws serve the five actions from 5000 to 25000. The maker's neighbours are bad
    // balls, a row remover and empty cells, so no ball is turned.
    core::Random::Instance()->Force({0, 0, 1, 0, 0, 1, 2, 2, 1, 1});
    for (std::uint32_t now = 5000; now <= 25000; now += 5000)
    {
        maker->Update(now);
    }
    // Empty cells show as '.', and every ball is unchanged; only the maker's cell has gained
    // plates.
    EXPECT_EQ(BallRows(board), (Rows{"ae.", "an.", "..."}));
    EXPECT_EQ(PlateRows(board), (Rows{"000", "030", "000"}));
}

} // namespace
