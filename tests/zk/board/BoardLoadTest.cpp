/*
 * Tests how Board::SetLevel turns map layers, level options and bonuses into cells, balls, locks,
 * plates, tokens, a time limit and generator weights. BoardLoadTest owns a 4×3 board with 10×10
 * cells. Draw reseeds and forces the random source, then asks the board's generator for one ball
 * per forced draw. AppearedKinds drains the board's queue of appeared balls. The fixture's log
 * lets tests count load messages, and the last tests check what a reset without a level keeps.
 */
#include "tests/zk/board/BoardTestSupport.h"
#include "vyr/core/Context.h"
#include "vyr/io/XmlCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using zktest::BallRows;
using zktest::LockRows;
using zktest::MakeLevel;
using zktest::MapText;
using zktest::PlateRows;
using zktest::Rows;

class BoardLoadTest : public zktest::BoardTest
{
protected:
    // The cell size is set before any level is loaded, so balls are created with 10×10 cells.
    BoardLoadTest() { board.SetCellSize({10, 10}); }

    // The values of random balls drawn with these forced draws.
    std::vector<std::uint32_t> Draw(std::initializer_list<int> draws)
    {
        // Reseeding before forcing makes each call independent of earlier draws. A missing ball is
        // recorded as 0.
        core::Random::Instance()->Seed(1);
        core::Random::Instance()->Force(draws);
        std::vector<std::uint32_t> values;
        for (std::size_t i = 0; i < draws.size(); ++i)
        {
            const core::ptr<zk::Ball> ball = board.GetGenerator().CreateRandomBall();
            values.push_back(ball ? ball->GetValue() : 0);
        }
        return values;
    }

    std::vector<std::string> AppearedKinds()
    {
        std::vector<std::string> kinds;
        // Pops until the queue returns a null ball; locked balls get an 'L' suffix.
        while (const core::ptr<zk::Ball> ball = board.PopAppearedBall())
        {
            kinds.push_back(zktest::BallChar(*ball) + std::string(ball->IsLocked() ? "L" : ""));
        }
        return kinds;
    }

    zk::Board board{4, 3};
};

TEST_F(BoardLoadTest, MapLayersGiveCellsPlatesBallsAndLocks)
{
    // Cell (0,0) does not exist, so its ball shows as '#'. The characters '9' and 'z' give no
    // ball, and the plate 'x' reads as 0. The short lock row "1" locks only (0, 2).
    core::ptr<Level> level = MakeLevel(MapText({{"0111", "1111", "1111"},
                                                {"0100", "0000", "0000"},
                                                {"3000", "1203", "000x"},
                                                {"00a0", "9z3q", "1111"},
                                                {"0010", "0011", "1"}}),
                                       {{"time_limit", "90"}});
    // Id 6 is published in the context as level_id 7.
    level->SetId(6);
    board.SetLevel(level);
    EXPECT_EQ(BallRows(board), (Rows{"#.a.", "..3q", "1111"}));
    EXPECT_EQ(LockRows(board), (Rows{"..L.", "..LL", "L..."}));
    EXPECT_EQ(PlateRows(board), (Rows{"3000", "1203", "0000"}));
    EXPECT_FALSE(board.GetCell(0, 0).exists);
    EXPECT_TRUE(board.GetCell(1, 0).spawn);
    EXPECT_FALSE(board.GetCell(2, 0).spawn);
    // The plates add up to 3 + 1 + 2 + 3 = 9, counting the 3 on the missing cell (0,0).
    EXPECT_EQ(board.GetPlatesTotal(), 9u) << "plates of missing cells count";
    EXPECT_EQ(board.GetPlatesLeft(), 9u);
    // A time_limit of 90 seconds is stored as 90000 ms.
    EXPECT_EQ(board.GetTimeLimit(), 90000u);
    EXPECT_EQ(core::Context::Instance()->Get("level_id").AsInt32(), 7);
    // The specials 'a' and 'q' come first. The locked balls follow at (0,2), (2,0), (2,1) and
    // (3,1), so 'a' appears twice.
    EXPECT_EQ(AppearedKinds(), (std::vector<std::string>{"aL", "qL", "1L", "aL", "3L", "qL"}))
        << "specials in map order, then every locked ball";
    EXPECT_EQ(log.Count("creating preplaced ball 9"), 1) << "logged though it gives no ball";
    EXPECT_EQ(log.Count("creating preplaced ball a"), 1);
    EXPECT_TRUE(board.GetBall(2, 0)->IsPlaced());
    EXPECT_EQ(board.GetBall(3, 1)->GetX(), 3);
    EXPECT_EQ(board.GetBall(3, 1)->GetY(), 1);
}

TEST_F(BoardLoadTest, ThreeLayersPlaceNoBalls)
{
    board.SetLevel(MakeLevel(
        MapText({{"1111", "1111", "1111"}, {"0000", "0000", "0000"}, {"0000", "0000", "0000"}})));
    EXPECT_EQ(BallRows(board), (Rows{"....", "....", "...."}));
    EXPECT_EQ(board.GetTimeLimit(), 0u) << "no time_limit option";
    for (const std::string& line : log.Lines())
    {
        // rfind with position 0 tests only for the prefix.
        EXPECT_EQ(line.rfind("creating preplaced ball", 0), std::string::npos) << line;
    }
}

TEST_F(BoardLoadTest, TokensQueueByWorth)
{
    board.SetLevel(
        MakeLevel("", {{"tokens_count", "2"}, {"tokens5_count", "1"}, {"tokens10_count", "0"}}));
    EXPECT_EQ(board.GetTokensTotal(), 3u);
    zk::TokenQueue queue = board.GetTokenQueue();
    std::vector<std::uint32_t> worths;
    while (!queue.IsEmpty())
    {
        worths.push_back(queue.PopFront());
    }
    EXPECT_EQ(worths, (std::vector<std::uint32_t>{1, 1, 5}));
}

TEST_F(BoardLoadTest, HugeTokenCountsCostNoMemory)
{
    board.SetLevel(MakeLevel("", {{"tokens_count", "4294967295"},
                                  {"tokens5_count", "4294967295"},
                                  {"tokens10_count", "4294967295"}}));
    // The total, 12884901885, needs more than 32 bits. The queue reports the same size.
    EXPECT_EQ(board.GetTokensTotal(), 3ull * 4294967295ull);
    EXPECT_EQ(board.GetTokenQueue().Size(), board.GetTokensTotal());
}

// One generator case: level options, bonuses, the forced draws, the values expected, and whether
// the load logs that it fell back to the colour count.
struct WeightCase
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<Bonus> bonuses;
    std::vector<int> draws;
    std::vector<std::uint32_t> values;
    bool fromColorsCount;
};

TEST_F(BoardLoadTest, GeneratorWeightsComeFromBonusesOrTheColourCount)
{
    // Expected draws: five colours give 1 at 0 and 5 at 499, and 500 gives 1 again. Twelve colours
    // stop at value 8. A remove_row of weight 10 beside five colours takes 500 and 509 as value
    // 12, unless it has a delay of 2. One colour with remove_color2 gives 3 at 150.
    const std::vector<WeightCase> cases = {
        {"colour bonuses decide, colors unread",
         {{"colors", "5"}},
         {Bonus("c_0", 5, 0), Bonus("c_2", 1, 9)},
         {0, 99, 100, 199},
         {1, 1, 3, 3},
         false},
        {"colors without colour bonuses", {{"colors", "5"}}, {}, {0, 499, 500}, {1, 5, 1}, true},
        {"colors above 8", {{"colors", "12"}}, {}, {799}, {8}, true},
        {"no colour at all", {}, {}, {0}, {0}, true},
        {"a special kind beside five colours",
         {{"colors", "5"}},
         {Bonus("remove_row", 10, 0)},
         {499, 500, 509},
         {5, 12, 12},
         true},
        {"a delayed special kind never comes",
         {{"colors", "5"}},
         {Bonus("remove_row", 10, 2)},
         {500},
         {1},
         true},
        {"colour removers of one colour",
         {{"colors", "1"}},
         {Bonus("remove_color2", 100, 0)},
         {150},
         {3},
         true},
    };
    for (const WeightCase& weights : cases)
    {
        // Each case builds its level by hand so options and bonuses can be set one by one.
        core::ptr<Level> level(new Level);
        for (const auto& [name, value] : weights.options)
        {
            level->Set(name, Value(value));
        }
        for (const Bonus& bonus : weights.bonuses)
        {
            level->SetBonus(bonus.GetName(), bonus);
        }
        // The log is cleared before each load, so the colour-count message is checked for this
        // case alone.
        log.Clear();
        board.SetLevel(level);
        std::vector<std::uint32_t> values;
        for (const int draw : weights.draws)
        {
            // Draw reseeds before each draw, so each draw value is read alone.
            values.push_back(Draw({draw}).front());
        }
        EXPECT_EQ(values, weights.values) << weights.name;
        EXPECT_EQ(log.Contains("LOADING FROM COLORS COUNT"), weights.fromColorsCount)
            << weights.name;
    }
}

TEST_F(BoardLoadTest, EveryBallSpriteIsLoadedOnce)
{
    std::vector<std::string> files;
    for (int color = 0; color < 8; ++color)
    {
        files.push_back("data/sprites/ball" + std::to_string(color) + ".xml");
        // Read anew on every request, so that each load shows in the log.
        io::XmlCache::Instance()->AddException(files.back());
    }
    io::XmlCache::Instance()->Clear();
    // With colours 0 and with colours 5, each of the eight ball sprites is loaded exactly once.
    for (const char* colors : {"0", "5"})
    {
        log.Clear();
        board.SetLevel(MakeLevel("", {{"colors", colors}}));
        for (const std::string& file : files)
        {
            EXPECT_EQ(log.Count("LOAD: " + file), 1) << file << ", colors " << colors;
        }
    }
}

TEST_F(BoardLoadTest, DelayedKindsStillComeFromTheMap)
{
    // The delay of 2 keeps remove_row out of random draws, yet the map's 'e' still places it.
    board.SetLevel(MakeLevel(MapText({{"1111", "1111", "1111"}, {"0000"}, {"0000"}, {"e"}}),
                             {{"colors", "5"}}, {Bonus("remove_row", 10, 2)}));
    EXPECT_EQ(BallRows(board)[0], "e...");
}

TEST_F(BoardLoadTest, TimeLimitTooLongForMillisecondsIsTheLongest)
{
    // 4294967 seconds is 4294967000 ms, which fits in 32 bits. 4294968 seconds would be 4294968000
    // and is clamped to 0xFFFFFFFF.
    const struct
    {
        const char* seconds;
        std::uint32_t milliseconds;
    } cases[] = {
        {"4294967", 4294967000u},
        {"4294968", 0xFFFFFFFFu},
        {"4294967295", 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        board.SetLevel(MakeLevel(MapText({{"1111", "1111", "1111"}, {"0000"}, {"0000"}}),
                                 {{"time_limit", c.seconds}}));
        EXPECT_EQ(board.GetTimeLimit(), c.milliseconds) << c.seconds;
    }
}

TEST_F(BoardLoadTest, ResetWithoutALevelKeepsCellsAndKinds)
{
    board.SetLevel(MakeLevel(MapText({{"1111", "1111", "1111"},
                                      {"1000", "0000", "0000"},
                                      {"0200", "0000", "0000"},
                                      {"0000", "0000", "1234"}}),
                             {{"time_limit", "60"}, {"colors", "1"}}));
    // level_id is set to 0 so the test can see whether the null level publishes one.
    core::Context::Instance()->Set("level_id", Value(0));
    log.Clear();
    // The plates go back to the loaded "0200" layer. The time limit becomes 30000 ms and the balls
    // are cleared.
    board.SetLevel(core::ptr<Level>());
    EXPECT_TRUE(log.Contains("No valid level found"));
    EXPECT_EQ(BallRows(board), (Rows{"....", "....", "...."}));
    EXPECT_EQ(board.GetScore(), 0u);
    EXPECT_EQ(board.GetTimeLimit(), 30000u);
    EXPECT_EQ(PlateRows(board), (Rows{"0200", "0000", "0000"}));
    EXPECT_EQ(board.GetPlatesLeft(), 2u);
    EXPECT_EQ(core::Context::Instance()->Get("level_id").AsInt32(), 0) << "not published";

    // With colours 1 and spawn only at (0,0), one refill drops a '1' there.
    board.FallAndRefill();
    EXPECT_EQ(BallRows(board), (Rows{"1...", "....", "...."})) << "the old kinds refill";
}

TEST_F(BoardLoadTest, NewBoardWithoutALevelCreatesNothing)
{
    // A board that never had a level creates no ball even after two refills, though its cells
    // exist.
    board.Reset();
    board.FallAndRefill();
    board.FallAndRefill();
    EXPECT_EQ(BallRows(board), (Rows{"....", "....", "...."}));
    EXPECT_TRUE(board.GetCell(3, 2).exists);
}

} // namespace
