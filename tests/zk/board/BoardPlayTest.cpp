/*
 * Tests play on a Board: clicks and hovers that find groups, locked balls, tokens, falling and
 * refill timing, the time limit, the win bonus countdown, pausing, slides and powerup click modes.
 * Most tests load a small map through PlayTest's Load, click with ClickAt, advance the shared
 * clock before Update, and compare BallRows, PlateRows and the recorded effect names. WinTest
 * builds a level won at 5 s, and CountDown gathers the bonus portions paid by timed updates.
 * SlideTest starts a swap of two balls for the slide tests.
 */
#include "tests/zk/board/BoardTestSupport.h"
#include "vyr/core/Context.h"
#include "zk/powerups/PowerupSet.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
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
using Effects = std::vector<std::string>;

class BoardPlayTest : public zktest::PlayTest
{
protected:
    // Reads a value the board publishes in the shared context as a float.
    static float Context(const char* key) { return core::Context::Instance()->Get(key).AsFloat(); }
};

// Colour 1 along the top, plates under two of them; no spawn cells.
const std::string threeInARow = MapText(
    {{"111", "111", "111"}, {"000", "000", "000"}, {"120", "000", "001"}, {"111", "232", "323"}});

TEST_F(BoardPlayTest, GroupOfThreeIsRemoved)
{
    zktest::Settings("fall_delay = 300");
    zk::Board& b = Load(3, 3, threeInARow);
    // The three 1s along the top become ghosts ('*'). Plate 1 at (0,0) goes to 0 and plate 2 at
    // (1,0) drops to 1. Score is 30 for three balls.
    ClickAt(1, 0);
    EXPECT_EQ(BallRows(b), (Rows{"***", "232", "323"}));
    EXPECT_EQ(PlateRows(b), (Rows{"010", "000", "001"}));
    EXPECT_EQ(b.GetScore(), 30u);
    // Two plates are left: one at (1, 0) and one at (2, 2).
    EXPECT_EQ(b.GetPlatesLeft(), 2u);
    // Order: one all_ball_remove at the first cell, then each cell's plate effect before its ball
    // effect, then the plates summary, the wow and the score popup.
    EXPECT_EQ(effects.Take(),
              (Effects{"all_ball_remove0@0,0", "remove_plate0@0,0", "remove_ball0@0,0",
                       "remove_plate1@1,0", "remove_ball0@1,0", "remove_ball0@2,0",
                       "remove_plates@0,0", "wow3@1,0", "score@1,0:30"}));
    EXPECT_EQ(b.GetMarkedCount(), 0);
    EXPECT_FALSE(b.IsLevelOver());

    // Expected: the ghost is still alive at 1300 but not at 1301, which the test ties to
    // fall_delay.
    EXPECT_TRUE(b.GetBall(0, 0)->IsAlive(1300));
    EXPECT_FALSE(b.GetBall(0, 0)->IsAlive(1301)) << "ghosts live for fall_delay";
}

TEST_F(BoardPlayTest, SmallGroupsGiveNoResult)
{
    zk::Board& b =
        Load(3, 3, MapText({{"111", "111", "111"}, {"0"}, {"0"}, {"112", "233", "323"}}));
    // The pair of 1s at (0,0) is too small, and (0,2) stands alone. Both times noresult is
    // reported at 0,0.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{0, 2}})
    {
        ClickAt(x, y);
        EXPECT_EQ(effects.Take(),
                  (Effects{"noresult@0,0", "wow3@" + std::to_string(x) + "," + std::to_string(y)}));
    }
    EXPECT_EQ(BallRows(b), (Rows{"112", "233", "323"}));
    EXPECT_EQ(b.GetScore(), 0u);
    EXPECT_NE(b.GetLastClickTime(), 0u) << "a click that does not count is still a click";

    // HandleClick with false leaves the group marked, which shows the pair of two was found.
    b.Hover(At(0, 0));
    b.HandleClick(At(0, 0), false);
    EXPECT_EQ(b.GetMarkedCount(), 2) << "the pair is marked, but too small";
}

TEST_F(BoardPlayTest, LockedBallsJoinAndCarryTheGroup)
{
    zk::Board& b = Load(
        3, 3,
        MapText(
            {{"111", "111", "111"}, {"0"}, {"0"}, {"111", "232", "323"}, {"010", "000", "000"}}));
    // The locked ball at (1,0) joins the group but is only unlocked, so only two balls score,
    // giving 20.
    ClickAt(0, 0);
    EXPECT_EQ(BallRows(b), (Rows{"*1*", "232", "323"}));
    EXPECT_EQ(LockRows(b), (Rows{"...", "...", "..."})) << "the locked ball is only unlocked";
    EXPECT_EQ(b.GetScore(), 20u);
    EXPECT_EQ(effects.Take(), (Effects{"all_ball_remove0@0,0", "remove_ball0@0,0", "unlock@1,0",
                                       "remove_ball0@2,0", "wow3@0,0", "score@0,0:20"}));
}

TEST_F(BoardPlayTest, ClickedLockedBallIsNotSearched)
{
    zk::Board& b = Load(
        3, 3,
        MapText(
            {{"111", "111", "111"}, {"0"}, {"0"}, {"111", "232", "323"}, {"100", "000", "000"}}));
    // A locked clicked ball starts no search, so nothing is removed and the lock stays.
    ClickAt(0, 0);
    EXPECT_EQ(BallRows(b), (Rows{"111", "232", "323"}));
    EXPECT_EQ(LockRows(b)[0], "L..");
    EXPECT_EQ(effects.Take(), (Effects{"noresult@0,0", "wow3@0,0"}));
}

TEST_F(BoardPlayTest, TokensAreCollectedByAClick)
{
    zk::Board& b = Load(2, 1, MapText({{"11"}, {"00"}, {"00"}}));
    // Tokens are put by hand on an empty two-cell board; their worths 5 and 10 add to 15.
    b.PutBall(0, 0, core::ptr<zk::Ball>(new zk::Token({}, {10, 10}, 5)));
    b.PutBall(1, 0, core::ptr<zk::Ball>(new zk::Token({}, {10, 10}, 10)));
    effects.Take();
    ClickAt(0, 0);
    ClickAt(1, 0);
    EXPECT_EQ(b.GetCollectedTokens(), 15u);
    EXPECT_EQ(BallRows(b), (Rows{".."}));
    EXPECT_EQ(effects.Take(),
              (Effects{"remove_token5@0,0", "wow3@0,0", "remove_token10@1,0", "wow3@1,0"}))
        << "no noresult after a collected token";
}

TEST_F(BoardPlayTest, HoverPreviewsWithoutTakingTokens)
{
    zk::Board& b = Load(4, 1, MapText({{"1111"}, {"0000"}, {"0000"}, {"1110"}}));
    b.PutBall(3, 0, core::ptr<zk::Ball>(new zk::Token({}, {10, 10}, 1)));
    // Hovering (1,0) previews the group of three 1s. The token at (3,0) is outside it.
    b.Hover(At(1, 0));
    EXPECT_TRUE(b.GetBall(0, 0)->IsHighlighted());
    EXPECT_TRUE(b.GetBall(1, 0)->IsMouseOver());
    EXPECT_EQ(b.GetMarkedCount(), 0) << "the preview clears its marks";
    // Hovering the token clears the group highlight but leaves (1,0) marked as under the pointer.
    b.Hover(At(3, 0));
    EXPECT_FALSE(b.GetBall(0, 0)->IsHighlighted());
    EXPECT_TRUE(b.GetBall(1, 0)->IsMouseOver()) << "hovering a token keeps the hover state";
    EXPECT_EQ(b.GetCollectedTokens(), 0u);
    // A point far off the board clears the hover.
    b.Hover(At(9, 9));
    EXPECT_FALSE(b.GetBall(1, 0)->IsMouseOver());
    EXPECT_TRUE(effects.Take().empty());
}

TEST_F(BoardPlayTest, HitSearchFollowsTheLastHover)
{
    zk::Board& b = Load(6, 1, MapText({{"111111"}, {"000000"}, {"000000"}, {"222111"}}));
    // Without a Hover first, the click searches around the old pointer place, so only wow3 at 0,0
    // is reported.
    b.Click(At(4, 0));
    EXPECT_EQ(BallRows(b)[0], "222111") << "the search window is still at the pointer's old place";
    EXPECT_EQ(effects.Take(), (Effects{"wow3@0,0"}));
    b.Hover(At(4, 0));
    b.Click(At(4, 0));
    EXPECT_EQ(BallRows(b)[0], "222***");
}

TEST_F(BoardPlayTest, BoardStepsWhenMoreThan50msHavePassed)
{
    // A single column with one ball at the top and no spawn cells.
    zk::Board& b = Load(1, 3, MapText({{"1", "1", "1"}, {"0"}, {"0"}, {"1"}}));
    clock.Advance(50);
    b.Update();
    EXPECT_EQ(BallRows(b), (Rows{"1", ".", "."}));
    // After 50 ms the board has not stepped, and the ball is drawn a full 10-unit cell down.
    EXPECT_EQ(b.GetBall(0, 0)->GetDrawOffset(), (math::Point{0, 10})) << "slid all the way";
    clock.Advance(1);
    b.Update();
    EXPECT_EQ(BallRows(b), (Rows{".", "1", "."}));
    EXPECT_EQ(b.GetBall(0, 1)->GetDrawOffset(), (math::Point{0, 0}));
    clock.Advance(25);
    b.Update();
    // After 25 ms of a 50 ms step, the offset is half a cell, 5.
    EXPECT_EQ(b.GetBall(0, 1)->GetDrawOffset(), (math::Point{0, 5}));
}

TEST_F(BoardPlayTest, GhostsExpireThenTheBoardRefills)
{
    zktest::Settings("fall_delay = 300");
    zk::Board& b =
        Load(3, 3,
             MapText({{"111", "111", "111"}, {"111", "000", "000"}, {"0"}, {"000", "111", "232"}}));
    // Clicking (1,1) removes the row of three 1s, leaving ghosts above "232".
    ClickAt(1, 1);
    EXPECT_EQ(BallRows(b), (Rows{"...", "***", "232"}));
    for (int step = 0; step < 5; ++step)
    {
        clock.Advance(51);
        b.Update();
    }
    // Five steps of 51 ms make 255 ms, still under fall_delay 300. The sixth, at 306 ms, clears
    // the ghosts.
    EXPECT_EQ(BallRows(b), (Rows{"...", "***", "232"})) << "alive at 255 ms";
    clock.Advance(51);
    b.Update();
    EXPECT_EQ(BallRows(b)[1], "...");
    for (int step = 0; step < 4; ++step)
    {
        clock.Advance(51);
        b.Update();
    }
    // Four more steps let balls from the top spawn row fall into row 1.
    EXPECT_EQ(BallRows(b)[1], "111");
}

TEST_F(BoardPlayTest, LevelIsLostOneMillisecondPastTheLimit)
{
    // A 1-second limit on a 1×1 board with a plate and no ball, so the level cannot be won.
    zk::Board& b = Load(1, 1, "1;0;1", {{"time_limit", "1"}});
    clock.Advance(1000);
    b.Update();
    EXPECT_FALSE(b.IsLevelOver());
    EXPECT_EQ(b.GetTimeLeft(), 0u);
    EXPECT_FLOAT_EQ(Context("game_time_progress"), 0.0f);
    clock.Advance(1);
    b.Update();
    EXPECT_TRUE(b.IsLevelOver());
    EXPECT_FALSE(b.IsWon());
    EXPECT_EQ(b.GetTimeLeft(), 0u) << "no time is left past the limit";

    // Cleaning and rechecking after a loss does not turn it into a win. The clock also stays at
    // 1001 ms.
    b.CleanLevel();
    b.CheckLevelState();
    clock.Advance(500);
    b.Update();
    EXPECT_FALSE(b.IsWon()) << "a lost level stays lost";
    EXPECT_EQ(b.GetElapsed(), 1001u);
    EXPECT_FLOAT_EQ(Context("game_time_progress"), 0.0f);
    EXPECT_EQ(b.GetScore(), 0u);
}

TEST_F(BoardPlayTest, PauseFreezesOnlyTheClock)
{
    zk::Board& b = Load(3, 3, threeInARow);
    clock.Advance(1000);
    b.Update();
    EXPECT_EQ(core::Context::Instance()->Get("game_time").AsUInt32(), 1000u);
    // Pausing twice is undone by one Resume.
    b.Pause();
    b.Pause();
    clock.Advance(1000);
    b.Update();
    EXPECT_EQ(core::Context::Instance()->Get("game_time").AsUInt32(), 1000u);
    ClickAt(1, 0);
    EXPECT_EQ(b.GetScore(), 30u) << "clicks still act while paused";
    b.Resume();
    clock.Advance(500);
    b.Update();
    EXPECT_EQ(b.GetElapsed(), 1500u);
    // The expected progress, 1 - 1500/100000, reflects the 100000 ms limit this load has.
    EXPECT_FLOAT_EQ(Context("game_time_progress"), 1.0f - 1500.0f / 100000.0f);
}

class WinTest : public BoardPlayTest
{
protected:
    // Ten seconds; one plated ball in a group of three, cleared at 5 s.
    zk::Board& Win()
    {
        // One plate under the middle of three 1s. Clearing them at 5000 ms of a 10000 ms limit
        // wins.
        zk::Board& b =
            Load(3, 1, MapText({{"111"}, {"000"}, {"010"}, {"111"}}), {{"time_limit", "10"}});
        clock.Advance(5000);
        b.Update();
        effects.Take();
        ClickAt(1, 0);
        effects.Take();
        return b;
    }

    // Updates every `period` ms up to `until` ms after the win; the portions
    // paid.
    Effects CountDown(zk::Board& b, std::uint32_t period, std::uint32_t until)
    {
        Effects portions;
        // Updates at 0, period, 2·period and so on up to until, advancing the clock after each
        // one.
        for (std::uint32_t time = 0; time <= until; time += period)
        {
            b.Update();
            for (const std::string& effect : effects.Take())
            {
                // Keeps only effects whose names start with bonus_score.
                if (effect.rfind("bonus_score", 0) == 0)
                {
                    portions.push_back(effect);
                }
            }
            clock.Advance(period);
        }
        return portions;
    }
};

TEST_F(WinTest, HalfTheTimeLeftPaysFiveThousandInPortions)
{
    zktest::Settings("bonus_animation_length = 2000\nbonus_animation_emissions_count = 10");
    zk::Board& b = Win();
    EXPECT_TRUE(b.IsWon());
    // 5000 ms left give a bonus of 5000, paid in 10 portions of 500.
    EXPECT_EQ(b.GetTimeBonus(), 5000u);
    b.Update();
    EXPECT_EQ(b.GetScore(), 30u + 500u) << "the first portion at once";
    // 5000 ms left of 10000 makes the progress 0.5.
    EXPECT_FLOAT_EQ(Context("game_time_progress"), 0.5f);
    // The portion paid by the Update above is still untaken, so it is among the ten counted here.
    const Effects portions = CountDown(b, 201, 2600);
    EXPECT_EQ(portions, Effects(10, "bonus_score@0,0:500")) << "then one every 201 ms";
    EXPECT_EQ(b.GetScore(), 30u + 5000u);
    EXPECT_FLOAT_EQ(Context("game_time_progress"), 0.0f);
    EXPECT_EQ(b.GetElapsed(), 5000u) << "the clock stays frozen";
}

TEST_F(WinTest, ReenteredWinPaysAgain)
{
    zktest::Settings("bonus_animation_length = 2000\nbonus_animation_emissions_count = 10");
    zk::Board& b = Win();
    CountDown(b, 201, 2600);
    // Checking the level state again on a won board starts another full countdown, another 5000.
    b.CheckLevelState();
    EXPECT_EQ(CountDown(b, 201, 2600).size(), 10u);
    EXPECT_EQ(b.GetScore(), 30u + 10000u);
}

TEST_F(WinTest, CountDownWithoutPortionsOrLengthPaysNothing)
{
    // Zero emissions or zero length pay nothing, and progress must still come out finite and not
    // negative.
    for (const char* settings :
         {"bonus_animation_length = 2000\nbonus_animation_emissions_count = 0",
          "bonus_animation_length = 0\nbonus_animation_emissions_count = 10"})
    {
        zktest::Settings(settings);
        zk::Board& b = Win();
        EXPECT_TRUE(CountDown(b, 100, 3000).empty()) << settings;
        EXPECT_EQ(b.GetScore(), 30u);
        EXPECT_TRUE(std::isfinite(Context("game_time_progress")));
        EXPECT_GE(Context("game_time_progress"), 0.0f);
    }
}

TEST_F(BoardPlayTest, NoTimeLimitGivesDefinedValues)
{
    // Empty options give no time limit: progress stays 0 and a win earns no time bonus.
    zk::Board& b = Load(3, 1, MapText({{"111"}, {"000"}, {"010"}, {"111"}}), {});
    b.Update();
    EXPECT_FLOAT_EQ(Context("game_time_progress"), 0.0f);
    EXPECT_FALSE(b.IsLevelOver());
    ClickAt(1, 0);
    EXPECT_TRUE(b.IsWon());
    EXPECT_EQ(b.GetTimeBonus(), 0u);
    b.Update();
    EXPECT_FLOAT_EQ(Context("game_time_progress"), 0.0f);

    // With no time limit, an unwinnable 1×1 board is lost after 1 ms.
    zk::Board& c = Load(1, 1, "1;0;1", {});
    clock.Advance(1);
    c.Update();
    EXPECT_TRUE(c.IsLevelOver());
    EXPECT_FALSE(c.IsWon());
}

TEST_F(BoardPlayTest, DegenerateCellsAndFarPointersFindNoCrash)
{
    zk::Board& b = Load(3, 3, threeInARow);
    // Huge, negative and NaN pointers, and (25,25) inside cell (2,2), are hovered and clicked;
    // then a zero cell size is tried.
    for (const math::Point point : {math::Point{1e30f, 1e30f}, math::Point{-1e30f, -1e30f},
                                    math::Point{NAN, NAN}, math::Point{25, 25}})
    {
        b.Hover(point);
        b.Click(point);
    }
    b.SetCellSize({0, 0});
    b.Hover({0, 0});
    b.Click({0, 0});
    EXPECT_EQ(b.GetMarkedCount(), 0);
}

TEST_F(BoardPlayTest, ProgressNeedsATargetScore)
{
    zk::Board& b = Load(3, 3, threeInARow);
    ClickAt(1, 0);
    EXPECT_EQ(b.GetProgress(), 0.0f);
    // With colours 1 and a target of 120, the score of 30 gives progress 0.25. Without a target,
    // progress stays 0.
    zk::Board& c = Load(3, 3, threeInARow, {{"colors", "1"}, {"target_score", "120"}});
    ClickAt(1, 0);
    EXPECT_FLOAT_EQ(c.GetProgress(), 0.25f);
}

TEST_F(BoardPlayTest, RemovingOneCellTwiceScoresTwice)
{
    zk::Board& b = Load(3, 3, MapText({{"111", "111", "111"}, {"0"}, {"300"}, {"123"}}));
    // Each removal scores 10 and takes one plate, so 3 plates drop to 1. The empty cell (2,2)
    // scores nothing.
    b.RemoveBall(0, 0, false);
    b.RemoveBall(0, 0, false);
    EXPECT_EQ(b.GetScore(), 20u);
    EXPECT_EQ(b.GetCell(0, 0).plates, 1);
    EXPECT_EQ(b.GetPlatesLeft(), 1u);
    b.RemoveBall(2, 2, false);
    EXPECT_EQ(b.GetScore(), 20u) << "an empty cell";
}

TEST_F(BoardPlayTest, MarkedCellsAreAllRemoved)
{
    zk::Board& b =
        Load(3, 3, MapText({{"111", "111", "111"}, {"0"}, {"0"}, {"123", "231", "312"}}));
    b.PutBall(1, 1, core::ptr<zk::Ball>(new zk::Token({}, {10, 10}, 1)));
    b.MarkCell(0, 0);
    b.MarkCell(2, 1);
    b.MarkCell(1, 1);
    // Marking (1,1) twice still counts once, giving 3 marks. The token there survives
    // RemoveMarked, so only two balls score 20.
    b.MarkCell(1, 1);
    EXPECT_EQ(b.GetMarkedCount(), 3);
    b.RemoveMarked();
    EXPECT_EQ(BallRows(b), (Rows{"*23", "2$*", "312"})) << "a marked token stays";
    EXPECT_EQ(b.GetMarkedCount(), 0);
    EXPECT_FALSE(b.IsMarked(1, 1));
    EXPECT_EQ(b.GetScore(), 20u);
}

class SlideTest : public BoardPlayTest
{
protected:
    // Swaps the balls of (0, 0) and (0, 1) by a slide.
    zk::Board& StartSwap()
    {
        zk::Board& b = Load(3, 2, MapText({{"111", "111"}, {"0"}, {"0"}, {"111", "232"}}));
        const core::ptr<zk::Ball> top = b.GetBall(0, 0);
        const core::ptr<zk::Ball> bottom = b.GetBall(0, 1);
        // Targets are set before StartSlide, so each ball knows the cell it lands in.
        top->SetTarget(0, 1);
        bottom->SetTarget(0, 0);
        b.StartSlide({top, bottom});
        return b;
    }
};

TEST_F(SlideTest, BallsSlideThenLand)
{
    zk::Board& b = StartSwap();
    clock.Advance(100);
    b.Update();
    // After 100 ms the top ball is drawn 2 of its 10 units toward its target, but the rows are
    // unchanged.
    EXPECT_EQ(b.GetBall(0, 0)->GetDrawOffset(), (math::Point{0, 2}));
    EXPECT_EQ(BallRows(b), (Rows{"111", "232"}));
    clock.Advance(400);
    b.Update();
    EXPECT_FALSE(b.IsSliding());
    // By 500 ms the swap has landed and both balls are resting in their new cells.
    EXPECT_EQ(BallRows(b), (Rows{"211", "132"}));
    EXPECT_TRUE(b.GetBall(0, 0)->IsResting());
}

TEST_F(SlideTest, ClickFinishesTheSlideFirst)
{
    zk::Board& b = StartSwap();
    clock.Advance(100);
    b.Update();
    // The click ends the slide first, so it sees the swapped rows, where the 1s at (1,0) and (2,0)
    // are only a pair.
    ClickAt(1, 0);
    EXPECT_FALSE(b.IsSliding());
    EXPECT_EQ(BallRows(b), (Rows{"211", "132"})) << "the pair left is too small";
    clock.Advance(500);
    b.Update();
    EXPECT_EQ(BallRows(b), (Rows{"211", "132"}));
}

TEST_F(SlideTest, ResetDropsTheSlide)
{
    zk::Board& b = StartSwap();
    // Reset drops the slide without moving the balls, so later updates leave the rows as loaded.
    b.Reset();
    EXPECT_FALSE(b.IsSliding());
    clock.Advance(600);
    b.Update();
    EXPECT_EQ(BallRows(b), (Rows{"111", "232"}));
}

TEST_F(SlideTest, PuttingABallFinishesTheSlide)
{
    zk::Board& b = StartSwap();
    // Putting a ball ends the slide first, so the swap lands and the '3' is then placed at (2,1).
    b.PutBallFromChar(2, 1, '3');
    EXPECT_FALSE(b.IsSliding());
    EXPECT_EQ(BallRows(b), (Rows{"211", "133"}));
}

TEST_F(BoardPlayTest, ArmedPowerupSetsTheClickMode)
{
    zk::Board& b = Load(3, 3, threeInARow);
    EXPECT_TRUE(log.Contains("POWERUPS: "));
    // Each selected powerup name maps to a click mode, read after a hover; rnd_bombs shares
    // Recolor, and an empty name gives Plain.
    const std::vector<std::pair<std::string, zk::Board::ClickMode>> armed = {
        {"remove_row", zk::Board::ClickMode::RemoveRow},
        {"remove_col", zk::Board::ClickMode::RemoveColumn},
        {"remove_block", zk::Board::ClickMode::RemoveBlock},
        {"remove_color", zk::Board::ClickMode::RemoveColor},
        {"recolor", zk::Board::ClickMode::Recolor},
        {"rnd_bombs", zk::Board::ClickMode::Recolor},
        {"reshuffle", zk::Board::ClickMode::Reshuffle},
        {"", zk::Board::ClickMode::Plain},
    };
    for (const auto& [name, mode] : armed)
    {
        PowerupSet::Instance()->Select(name);
        b.Hover(At(1, 0));
        EXPECT_EQ(b.GetClickMode(), mode) << name << ": a name of no mode keeps the last";
    }
    PowerupSet::Instance()->Select("recolor");
    // Reset clears the selected powerup.
    b.Reset();
    EXPECT_EQ(PowerupSet::Instance()->GetSelected(), "") << "a new game disarms";
}

TEST_F(BoardPlayTest, BallsTradingCellsCommitOnce)
{
    zk::Board& b = Load(2, 1, MapText({{"11"}, {"00"}, {"00"}, {"12"}}));
    // Each ball targets the other's cell, and CommitMoves must swap them once rather than have one
    // overwrite the other.
    b.GetBall(0, 0)->SetTarget(1, 0);
    b.GetBall(1, 0)->SetTarget(0, 0);
    b.CommitMoves();
    EXPECT_EQ(BallRows(b), (Rows{"21"}));
    EXPECT_TRUE(b.GetBall(0, 0)->IsResting());
    EXPECT_TRUE(b.GetBall(1, 0)->IsResting());
}

} // namespace
