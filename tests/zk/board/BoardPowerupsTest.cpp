/*
 * Tests how a board spends power-ups armed from the player's set, and how it writes play
 * statistics. SetUp rebuilds the power-up table, the user list in a temporary folder and one
 * player whose profile lists every board power-up at count 0. Arm first runs Fill, which moves the
 * game clock one second on and updates the set, and then selects a name; ClickAt spends it on a
 * cell. The board's started effects pile up as "name@x,y" strings, so a test takes them before it
 * acts. StatisticsTest adds a settings folder of its own and a level with a known id, uid and
 * revision.
 */
#include "tests/support/FakeDevices.h"
#include "tests/support/FileSizeCap.h"
#include "tests/support/TempFolder.h"
#include "tests/zk/board/BoardTestSupport.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/game/UserList.h"
#include "vyr/platform/Platform.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

using zktest::BallRows;
using zktest::LockRows;
using zktest::MapText;
using zktest::Rows;
using Effects = std::vector<std::string>;

// A player who owns every board power-up, in a profile list of its own.
class BoardPowerupsTest : public zktest::PlayTest
{
protected:
    void SetUp() override
    {
        // Each singleton is destroyed before it is set up again, so nothing from an earlier test
        // carries over. PowerupSet is destroyed before Ann is added, so its next Instance call
        // comes after she is in the list.
        PowerupTable::Destroy();
        PowerupTable::Instance()->Load("zk/board_powerups.xml");
        game::UserList::Destroy();
        game::UserList::SetPath(m_folder.Base() + "users.dat");
        PowerupSet::Destroy();
        const core::ptr<game::User> user(new game::User("Ann"));
        // Every count after a colon is 0, which is why Arm has to Fill before it selects.
        user->Set("powerups", Value(std::string("remove_row:0;remove_col:0;remove_block:0;"
                                                "remove_color:0;recolor:0;reshuffle:0;"
                                                "remove_rb:0;rnd_bombs:0")));
        game::UserList::Instance()->AddUser(user);
    }
    void TearDown() override
    {
        // Clearing the path leaves the user list no longer pointing into this fixture's folder
        // once the test ends.
        PowerupSet::Destroy();
        PowerupTable::Destroy();
        game::UserList::Destroy();
        game::UserList::SetPath("");
    }

    // Fills every power-up, then arms the one named.
    void Arm(const std::string& name)
    {
        Fill();
        PowerupSet::Instance()->Select(name);
    }
    // A filling stage of no stated time lasts a second.
    void Fill()
    {
        // The game clock moves 1000 ms before the set is updated with the frame timer's Now, so a
        // one-second filling stage is complete.
        clock.Advance(1000);
        PowerupSet::Instance()->Update(core::FrameTimer::Instance()->Now());
    }
    // An empty string means nothing is armed; the tests compare against "" once a power-up has
    // been used.
    static std::string Armed() { return PowerupSet::Instance()->GetSelected(); }

    bool NoResult()
    {
        // Take drains the log, so a second call sees only effects started after this one.
        const Effects started = effects.Take();
        return std::find(started.begin(), started.end(), "noresult@0,0") != started.end();
    }

    testsupport::TempFolder m_folder;
};

TEST_F(BoardPowerupsTest, EachModeCountsAndUsesThePowerupByItsRule)
{
    struct Case
    {
        const char* armed;
        char clicked; // the ball at (1, 1)
        bool used;
        bool noResult;
    };
    const Case cases[] = {
        {"remove_row", '1', true, false},    {"remove_col", 'a', true, false},
        {"remove_block", '1', true, false},  {"remove_color", '1', true, false},
        {"remove_color", 'a', false, false}, {"recolor", '1', true, false},
        {"recolor", 'e', false, true},       {"reshuffle", '1', true, false},
        {"reshuffle", 'a', false, true},
    };
    for (const Case& c : cases)
    {
        // A fresh 3x3 board for each case, with the clicked ball at (1,1) ringed by 2s and 3s.
        Load(3, 3,
             MapText({{"111", "111", "111"},
                      {"0"},
                      {"000", "000", "001"},
                      {"232", std::string("3") + c.clicked + "3", "232"}}));
        Arm(c.armed);
        // Drops the effects of loading and arming, so NoResult sees only those of the click.
        effects.Take();
        ClickAt(1, 1);
        // A used power-up clears the selection and returns the board to Plain click mode. An
        // unused one stays armed. Of these cases, only recolor on 'e' and reshuffle on 'a' start
        // the noresult effect.
        EXPECT_EQ(Armed(), c.used ? "" : c.armed) << c.armed << " on " << c.clicked;
        EXPECT_EQ(NoResult(), c.noResult) << c.armed << " on " << c.clicked;
        EXPECT_EQ(board->GetClickMode() == zk::Board::ClickMode::Plain, c.used) << c.armed;
    }
}

TEST_F(BoardPowerupsTest, NameOutsideTheModeTableKeepsThePreviousMode)
{
    zk::Board& b = Load(3, 1, MapText({{"111"}, {"0"}, {"001"}, {"232"}}));
    Arm("remove_col");
    b.Hover(At(1, 0));
    // rnd_bombs has no click mode of its own, so the column mode set by remove_col stays in force.
    // The click on (1,0) then turns the middle ball into a ghost ('*') and still clears the
    // selection.
    Arm("rnd_bombs");
    ClickAt(1, 0);
    EXPECT_EQ(BallRows(b), (Rows{"2*2"})) << "still the column mode";
    EXPECT_EQ(Armed(), "");
}

TEST_F(BoardPowerupsTest, RecolorKeepsLocksAndLeavesTokens)
{
    zk::Board& b = Load(4, 3,
                        MapText({{"1111", "1111", "1111"},
                                 {"0"},
                                 {"0000", "0000", "0001"},
                                 {"3e43", "5214", "6a73"},
                                 {"0000", "1000", "0000"}}));
    // The token at (2,0) lies inside the 3x3 square around the click. It stays '$' and starts no
    // recolor_cell effect, so only 8 of the square's 9 cells are counted below.
    b.PutBall(2, 0, core::ptr<zk::Ball>(new zk::Token({}, {10, 10}, 5)));
    Arm("recolor");
    effects.Take();
    ClickAt(1, 1);
    // Every ball in columns 0 to 2 takes colour 2 of the clicked ball, the locked one at (0,1)
    // included, which stays locked. Column 3 lies outside the square and is untouched.
    EXPECT_EQ(BallRows(b), (Rows{"22$3", "2224", "2223"}));
    EXPECT_EQ(LockRows(b), (Rows{"....", "L...", "...."}));
    const Effects started = effects.Take();
    EXPECT_EQ(started.front(), "recolor@1,1");
    EXPECT_EQ(std::count_if(started.begin(), started.end(),
                            [](const std::string& name)
                            { return name.starts_with("recolor_cell@"); }),
              8);
}

TEST_F(BoardPowerupsTest, RecolorVisitsTheSquareColumnByColumn)
{
    zk::Board& b =
        Load(3, 3,
             MapText({{"111", "111", "111"}, {"0"}, {"000", "000", "001"}, {"123", "456", "712"}}));
    effects.Take();
    // Radius 1 around (1,1) covers x and y from 0 to 2. Cells are visited with x outer and y
    // inner, after one recolor effect at the centre.
    b.RecolorArea(1, 1, 1);
    EXPECT_EQ(effects.Take(),
              (Effects{"recolor@1,1", "recolor_cell@0,0", "recolor_cell@0,1", "recolor_cell@0,2",
                       "recolor_cell@1,0", "recolor_cell@1,1", "recolor_cell@1,2",
                       "recolor_cell@2,0", "recolor_cell@2,1", "recolor_cell@2,2"}));
}

// Column 1 falls one cell into its empty bottom cell while a power-up or a
// placement puts resting balls into cells that falling balls are moving to:
// every ball stays on the board.
TEST_F(BoardPowerupsTest, BallsPutIntoCellsOfFallingBallsAreNeverLost)
{
    struct Case
    {
        const char* name;
        std::function<void(zk::Board&)> act;
    };
    const Case cases[] = {
        {"recolor",
         [this](zk::Board&)
         {
             Arm("recolor");
             ClickAt(1, 4);
         }},
        {"reshuffle",
         [this](zk::Board&)
         {
             Arm("reshuffle");
             ClickAt(1, 4);
         }},
        {"placement", [](zk::Board& b) { b.PutBallFromChar(1, 4, '3'); }},
    };
    // Counts every character other than '.', so ghosts and tokens count as balls.
    const auto count = [](const zk::Board& b)
    {
        int balls = 0;
        for (const std::string& row : BallRows(b))
        {
            balls += static_cast<int>(
                std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
        }
        return balls;
    };
    for (const Case& c : cases)
    {
        zk::Board& b =
            Load(3, 9,
                 MapText({{"111", "111", "111", "111", "111", "111", "111", "111", "111"},
                          {"0"},
                          {"0"},
                          {"212", "121", "212", "121", "212", "121", "212", "121", "202"}}));
        // Makes sure the fall is already under way before the action: the ball at (1,3) is moving
        // straight down.
        ASSERT_EQ(zktest::MoveRows(b)[3], ".v.") << c.name;
        c.act(b);
        // 40 steps of 51 ms give 2040 ms of board time for the fall and any slide to finish.
        for (int step = 0; step < 40; ++step)
        {
            StepBoard();
        }
        // 27 cells less the empty one at (1,8) give 26 balls. The empty top cell (1,0) shows that
        // column 1 landed one cell lower.
        EXPECT_EQ(count(b), 26) << c.name;
        EXPECT_EQ(BallRows(b)[0][1], '.') << c.name << ": the column came down";
    }
}

TEST_F(BoardPowerupsTest, RecolorAtACornerChangesOnlyCellsOnTheBoard)
{
    zk::Board& b = Load(3, 2, MapText({{"111", "111"}, {"0"}, {"000", "001"}, {"345", "678"}}));
    // The square from (-1,-1) to (1,1) is clipped to the board, so only (0,0), (1,0), (0,1) and
    // (1,1) take colour 3. Column 2 keeps its 5 and 8.
    b.RecolorArea(0, 0, 1);
    EXPECT_EQ(BallRows(b), (Rows{"335", "338"}));
}

TEST_F(BoardPowerupsTest, ReshuffleSortsUnlockedBallsByColourInScanOrder)
{
    // Colours 3, 1, 2, 1 around a locked 4.
    zk::Board& b = Load(5, 1, MapText({{"11111"}, {"0"}, {"00001"}, {"31421"}, {"00100"}}));
    Arm("reshuffle");
    ClickAt(1, 0);
    // The balls slide to their new cells. 500 ms on the clock and one Update are enough for them
    // all to land.
    EXPECT_TRUE(b.IsSliding());
    clock.Advance(500);
    b.Update();
    EXPECT_FALSE(b.IsSliding());
    // The unlocked cells 0, 1, 3 and 4 receive the sorted colours 1, 1, 2, 3, while the locked 4
    // stays in cell 2.
    EXPECT_EQ(BallRows(b), (Rows{"11423"}));
    EXPECT_EQ(LockRows(b), (Rows{"..L.."}));
}

TEST_F(BoardPowerupsTest, SecondReshuffleLandsTheFirstBeforeItScans)
{
    zk::Board& b = Load(5, 1, MapText({{"11111"}, {"0"}, {"00001"}, {"31221"}}));
    b.ReshuffleArea(2, 0, 3);
    // The second call arrives while the first slide is still running. Radius 3 at x = 2 covers the
    // whole row, so either pass sorts 31221 into 11223.
    b.ReshuffleArea(2, 0, 3);
    clock.Advance(500);
    b.Update();
    EXPECT_EQ(BallRows(b), (Rows{"11223"}));
    for (int x = 0; x < 5; ++x)
    {
        EXPECT_EQ(b.GetBall(x, 0)->GetX(), x);
        // Each ball's current and target x both equal its cell, so no target from the first pass
        // survives.
        EXPECT_EQ(b.GetBall(x, 0)->GetTargetX(), x) << "no stale target";
    }
}

TEST_F(BoardPowerupsTest, FunctorsOnAnEmptyBoardDoNothing)
{
    Load(3, 3, MapText({{"111", "111", "111"}, {"0"}, {"000", "000", "001"}}));
    effects.Take();
    // The functors are looked up by name in the registry. This board has no ball layer, so they
    // find nothing to act on.
    for (const char* name : {"remove_random_blocks", "insert_random_bombs"})
    {
        const core::ptr<core::Functor> functor = core::FunctorRegistry::Instance()->CreateOne(name);
        ASSERT_TRUE(functor) << name;
        functor->Call();
    }
    EXPECT_EQ(board->GetWaveCount(), 0u);
    EXPECT_TRUE(effects.Take().empty());

    // Once the board is gone, the registry returns no functor for the same name.
    board.reset();
    EXPECT_FALSE(core::FunctorRegistry::Instance()->CreateOne("remove_random_blocks"))
        << "a destroyed board is never called";
}

TEST_F(BoardPowerupsTest, FunctorsStartTheirWavesWithThePowerupsCount)
{
    zk::Board& b =
        Load(3, 3,
             MapText({{"111", "111", "111"}, {"0"}, {"000", "000", "001"}, {"232", "323", "232"}}));
    effects.Take();
    // Fill gives the power-ups their counts before the two waves start.
    Fill();
    b.RemoveRandomBlocks();
    b.InsertRandomBombs();
    EXPECT_EQ(b.GetWaveCount(), 2u);
    const Effects started = effects.Take();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(started[0].starts_with("remove_rbs@"));
    EXPECT_TRUE(started[1].starts_with("rnd_bombs@"));
    // Four 51 ms steps are enough for both waves to end.
    for (int step = 0; step < 4; ++step)
    {
        StepBoard();
    }
    EXPECT_EQ(b.GetWaveCount(), 0u);
    const Effects later = effects.Take();
    const auto removed =
        std::count_if(later.begin(), later.end(),
                      [](const std::string& name) { return name.starts_with("remove_rb@"); });
    const auto bombs =
        std::count_if(later.begin(), later.end(),
                      [](const std::string& name) { return name.starts_with("insert_bomb@"); });
    // Random is seeded to 1, yet the test only bounds the outcome: each wave hits at least one
    // target, there are at most 5 removals (a cell drawn twice still counts once) and at most 3
    // bombs.
    EXPECT_GE(removed, 1);
    EXPECT_LE(removed, 5) << "a cell drawn twice is one target";
    EXPECT_GE(bombs, 1);
    EXPECT_LE(bombs, 3);
}

// The statistics file in a settings folder of the test's own.
class StatisticsTest : public BoardPowerupsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first so that Ann exists; then the settings root points at this
        // fixture's folder.
        BoardPowerupsTest::SetUp();
        zktest::UseSettingsRoot(m_settings.Base());
    }

    std::string File() const { return m_settings.Base() + "Velmora/playing_stat.csv"; }
    std::string Content() const
    {
        // Binary mode keeps every "\r\n" exactly as written.
        std::ifstream file(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // A level of index 4, uid 17 and revision 2 on the board.
    zk::Board& LoadLevel()
    {
        // Unlike PlayTest::Load, this board gets no cell size and no effect observer. Only the
        // level's ids, map and time limit matter here.
        TiXmlDocument document;
        document.Parse("<level id='4' uid='17' revision='2'/>");
        core::ptr<Level> level(new Level);
        level->FromXml(document.RootElement(), nullptr);
        level->Set("map", Value(MapText({{"111"}, {"0"}, {"001"}, {"232"}})));
        level->Set("time_limit", Value(std::string("100")));
        board = std::make_unique<zk::Board>(3, 1);
        board->SetLevel(level);
        return *board;
    }

    testsupport::TempFolder m_settings;
};

// Each data line ends with ';' before "\r\n"; the header does not.
const std::string header = "username;level_id;level_uid;level_revision;score;play_time;win\r\n";

TEST_F(StatisticsTest, LinesFollowAHeaderWrittenOnce)
{
    zk::Board& b = LoadLevel();
    clock.Advance(30000);
    b.WriteStatistics();
    // 30000 ms of play on the clock give play_time 30000, with score 0 and win false.
    EXPECT_EQ(Content(), header + "Ann;4;17;2;0;30000;false;\r\n");
    b.Pause();
    clock.Advance(500);
    b.Resume();
    // The second write appends an identical line without another header, because the 500 ms pause
    // adds nothing to play_time.
    b.WriteStatistics();
    EXPECT_EQ(Content(), header + "Ann;4;17;2;0;30000;false;\r\n" + "Ann;4;17;2;0;30000;false;\r\n")
        << "pauses do not count";
}

TEST_F(StatisticsTest, EmptyFileGetsTheHeaderAndPausesBeyondThePlayGiveZero)
{
    // Creates the file empty before the level loads, so the header must still be written into it.
    std::ofstream(File()).flush();
    zk::Board& b = LoadLevel();
    b.Pause();
    clock.Advance(100);
    b.Resume();
    b.WriteStatistics();
    // The only clock time passes while paused, so play_time is 0.
    EXPECT_EQ(Content(), header + "Ann;4;17;2;0;0;false;\r\n");
}

// A line that does not fit the disk leaves the file as it was and is
// logged; the next line is written whole after it.
TEST_F(StatisticsTest, AFailedWriteLeavesNoCutLine)
{
    const std::string line = "Ann;4;17;2;0;30000;false;\r\n";
    // The first cap stops the write 10 bytes in, inside the header. The second stops it 3 bytes
    // into the second line.
    const struct
    {
        const char* name;
        std::string before;
        std::size_t cap;
    } cases[] = {
        {"cut in the header", "", 10},
        {"cut in the line", header + line, header.size() + line.size() + 3},
    };
    zk::Board& b = LoadLevel();
    clock.Advance(30000);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        if (!c.before.empty())
        {
            std::ofstream(File(), std::ios::binary) << c.before;
        }
        {
            // The cap holds only inside this block, so the retry below writes freely.
            const testsupport::FileSizeCap cap(c.cap);
            b.WriteStatistics();
        }
        EXPECT_EQ(Content(), c.before);
        EXPECT_TRUE(log.Contains("Can't save " + File() + ": File too large"));
        b.WriteStatistics();
        // With the header cut, the retry writes the header and the line. With the line cut, it
        // appends the line after the earlier content.
        EXPECT_EQ(Content(), (c.before.empty() ? header : c.before) + line);
    }
}

TEST_F(StatisticsTest, NoPlayerOrNoLevelWritesNothing)
{
    // This board never has a level, so its write creates no file.
    zk::Board unlevelled(3, 1);
    unlevelled.WriteStatistics();
    EXPECT_FALSE(std::filesystem::exists(File()));
    zk::Board& b = LoadLevel();
    game::UserList::Instance()->DeleteUser("Ann");
    b.WriteStatistics();
    EXPECT_FALSE(std::filesystem::exists(File()));
    // One log message covers both refusals.
    EXPECT_TRUE(log.Contains("No statistics written: no player or no level"));
}

} // namespace
