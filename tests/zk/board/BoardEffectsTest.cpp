/*
 * Tests a Board's visual effects: plate highlights at two thresholds, the light wave across
 * anti-diagonals, random animations and drawing with offsets and lock marks. BoardEffectsTest
 * extends PlayTest with GiveSprites, which replaces each ball with a copy whose sprite has
 * default, lightwave and random animations. Animation can then report which one a ball shows. Time
 * moves through the fixture's clock followed by Update, and forced random draws pick the cells a
 * random animation tries.
 */
#include "tests/support/RecordingRender.h"
#include "tests/support/ScratchFiles.h"
#include "tests/zk/board/BoardTestSupport.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/Render.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using zktest::CellRows;
using zktest::MapText;
using zktest::Rows;

// Balls whose sprites have the animations the idle animations show.
class BoardEffectsTest : public zktest::PlayTest
{
protected:
    // Gives every ball of the board a sprite of its own with the animations.
    void GiveSprites()
    {
        // One prototype sprite comes from a scratch XML file, and each ball gets its own Clone, so
        // animations on one ball do not show on another.
        const core::ptr<game::Sprite> prototype(new game::Sprite(files.Write(
            "<sprite w='10' h='10'><animation name='default' default='1'><frame/></animation>"
            "<animation name='lightwave'><frame/></animation>"
            "<animation name='random'><frame/></animation></sprite>")));
        for (int y = 0; y < static_cast<int>(board->GetHeight()); ++y)
        {
            for (int x = 0; x < static_cast<int>(board->GetWidth()); ++x)
            {
                if (const core::ptr<zk::Ball> ball = board->GetBall(x, y))
                {
                    // The copy keeps the old ball's cell size and value. Its lock state is set
                    // after PutBall places it.
                    const core::ptr<zk::Ball> copy(
                        new zk::Ball(prototype->Clone(), ball->GetCellSize(), ball->GetValue()));
                    board->PutBall(x, y, copy);
                    copy->SetLocked(ball->IsLocked());
                }
            }
        }
    }

    testsupport::ScratchFiles files;
};

// The animation a ball's sprite shows.
std::string Animation(const zk::Board& board, int x, int y)
{
    const core::ptr<zk::Ball> ball = board.GetBall(x, y);
    const auto& current = ball->GetSprite()->GetCurrent();
    // An empty name stands for a sprite with no current animation.
    return current ? current->GetName() : std::string();
}

// 'h' where a cell shows a highlight.
Rows HighlightRows(const zk::Board& board)
{
    // CellRows calls the lambda once per cell and builds one string per row.
    return CellRows(board, [&](int x, int y) { return board.GetHighlight(x, y) ? 'h' : '.'; });
}

// A full board of 22 x 16 plain balls without groups, one plate in a
// corner; locked balls draw nothing at random while the board steps.
std::string FullBoard(bool locked = false)
{
    const Rows exists(16, std::string(22, '1'));
    Rows balls(16);
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 22; ++x)
        {
            // Colour '1' + (x + y) % 3 always differs from the cell to the right and the cell
            // below. For example (0,0) is '1', while (1,0) and (0,1) are '2'. No two neighbours
            // match.
            balls[y] += static_cast<char>('1' + (x + y) % 3);
        }
    }
    Rows plates(16, std::string(22, '0'));
    // The single plate at (21, 15) keeps the level from being won while the effects run.
    plates[15][21] = '1';
    // The second layer "0" gives no spawn cells. The fifth layer locks every existing cell when
    // locked is set; otherwise it locks only... no cell, since "0" marks nothing.
    return MapText({exists, {"0"}, plates, balls, {locked ? exists : Rows{"0"}}});
}

TEST_F(BoardEffectsTest, HighlightsFollowThePlatesAtTheThresholds)
{
    zktest::Settings("highlight_threshold = 4\nhighlight2_threshold = 2");
    zk::Board& b =
        Load(4, 2, MapText({{"1111", "1111"}, {"0"}, {"1101", "0001"}, {"1112", "2323"}}));
    b.CheckLevelState();
    EXPECT_FALSE(b.AreHighlightsShown()) << "4 plated cells are not below 4";

    // Three plated cells are left, which is below 4, so the first kind of highlight shows on each
    // of them.
    b.RemoveBall(3, 0, true);
    b.CheckLevelState();
    EXPECT_TRUE(b.AreHighlightsShown());
    EXPECT_EQ(HighlightRows(b), (Rows{"hh..", "...h"}));
    // With 10-unit cells, the highlight of cell (3, 1) sits at left 30 and top 10.
    const core::ptr<game::Sprite> first = b.GetHighlight(3, 1);
    EXPECT_EQ(first->left, 30.0f);
    EXPECT_EQ(first->top, 10.0f);

    b.RemoveBall(0, 0, true);
    b.CheckLevelState();
    EXPECT_EQ(HighlightRows(b), (Rows{".h..", "...h"}));
    EXPECT_EQ(b.GetHighlight(3, 1), first) << "kept while the kind stays";

    // One plated cell is now below the second threshold of 2. Two cells were not below it, which
    // is why the previous step kept the first kind.
    b.RemoveBall(1, 0, true);
    b.CheckLevelState();
    EXPECT_EQ(HighlightRows(b), (Rows{"....", "...h"}));
    EXPECT_NE(b.GetHighlight(3, 1), first) << "a new copy of the second kind";
    EXPECT_EQ(b.GetHighlight(3, 1)->left, 30.0f);

    b.RemoveBall(3, 1, true);
    b.CheckLevelState();
    EXPECT_TRUE(b.IsWon());
    EXPECT_FALSE(b.AreHighlightsShown());
}

TEST_F(BoardEffectsTest, NoHighlightThresholdShowsNone)
{
    // Without highlight_threshold settings, removing a plated ball never shows highlights.
    zk::Board& b = Load(2, 1, MapText({{"11"}, {"0"}, {"11"}, {"12"}}));
    b.RemoveBall(0, 0, true);
    b.CheckLevelState();
    EXPECT_FALSE(b.AreHighlightsShown());
    EXPECT_FALSE(b.GetHighlight(1, 0));
}

TEST_F(BoardEffectsTest, LightWaveLightsEveryOtherAntiDiagonalOneStepAtATime)
{
    // A zero threshold lets the wave start on the first Update, and each step then takes 100 ms.
    zktest::Settings("lightwave_step_time = 100\nlightwave_period = 500\nlightwave_threshold = 0");
    zk::Board& b = Load(22, 16, FullBoard());
    GiveSprites();
    clock.Advance(10);
    b.Update();
    ASSERT_TRUE(b.IsLightwaveRunning());
    // Step 0 lights the anti-diagonal x + y = 0, so (0,0) is lit while (1,1), with x + y = 2, is
    // not yet.
    EXPECT_EQ(Animation(b, 0, 0), "lightwave");
    EXPECT_EQ(Animation(b, 1, 1), "default");

    clock.Advance(100);
    b.Update();
    clock.Advance(100);
    b.Update();
    EXPECT_EQ(b.GetLightwaveStep(), 2u);
    // At step 2 the lit anti-diagonal is x + y = 4, which takes in (3, 1) and (0, 4).
    EXPECT_EQ(Animation(b, 3, 1), "lightwave");
    EXPECT_EQ(Animation(b, 0, 4), "lightwave");
    EXPECT_EQ(Animation(b, 2, 1), "default") << "odd anti-diagonals stay dark";

    // These twenty further steps bring the count to 22, the board's width.
    for (int step = 3; step <= 22; ++step)
    {
        clock.Advance(100);
        b.Update();
    }
    EXPECT_FALSE(b.IsLightwaveRunning()) << "ends with the step that reaches the width";
    EXPECT_EQ(Animation(b, 21, 9), "lightwave");
    EXPECT_EQ(Animation(b, 21, 10), "default") << "x + y = 31 is never lit";
}

TEST_F(BoardEffectsTest, LightWaveWaitsForTheStepTimeThePeriodAndTheLastClick)
{
    struct Case
    {
        const char* settings;
        bool starts;
    };
    // Each case loads a fresh board and updates once after 1 ms. Zero step time and period, a
    // period of 2000 or a threshold of 2000 keep the wave stopped, while 1000 for both lets it
    // start.
    const Case cases[] = {
        {"lightwave_step_time = 0\nlightwave_period = 0\nlightwave_threshold = 0", false},
        {"lightwave_step_time = 10\nlightwave_period = 2000\nlightwave_threshold = 0", false},
        {"lightwave_step_time = 10\nlightwave_period = 0\nlightwave_threshold = 2000", false},
        {"lightwave_step_time = 10\nlightwave_period = 1000\nlightwave_threshold = 1000", true},
    };
    for (const Case& c : cases)
    {
        zktest::Settings(c.settings);
        zk::Board& b = Load(22, 16, FullBoard());
        clock.Advance(1);
        b.Update();
        EXPECT_EQ(b.IsLightwaveRunning(), c.starts) << c.settings;
    }
}

TEST_F(BoardEffectsTest, RandomAnimationPlaysOncePerPeriodOnABallFoundInElevenDraws)
{
    zktest::Settings("random_animations_period = 1000");
    // Every ball is locked, so forced draws decide alone which ball plays.
    zk::Board& b = Load(22, 16, FullBoard(true));
    GiveSprites();
    // The forced pair picks the cell (5, 7).
    core::Random::Instance()->Force({5, 7});
    clock.Set(6000);
    b.Update();
    EXPECT_EQ(Animation(b, 5, 7), "random");
    core::Random::Instance()->Force({9, 9});
    // Exactly one period (1000 ms) after the last animation is not enough. The next millisecond
    // is.
    clock.Set(7000);
    b.Update();
    EXPECT_EQ(Animation(b, 9, 9), "default") << "not more than the period since the last";
    clock.Set(7001);
    b.Update();
    EXPECT_EQ(Animation(b, 9, 9), "random");
}

TEST_F(BoardEffectsTest, RandomAnimationOnAnEmptyBoardGivesUpAfterElevenDraws)
{
    // Four by four cells with no ball layer, so every cell starts empty.
    zk::Board& b = Load(4, 4, MapText({{"1111", "1111", "1111", "1111"}, {"0"}, {"1"}}));
    // Twenty-two zeros make eleven draws of the empty cell (0, 0). The trailing 3, 3 would only be
    // read by a twelfth draw.
    core::Random::Instance()->Force(
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3});
    // The ball is put after the draws are forced, at the cell only the unmade draw would reach.
    b.PutBallFromChar(3, 3, '1');
    GiveSprites();
    b.PlayRandomAnimation();
    EXPECT_EQ(Animation(b, 3, 3), "default") << "the twelfth draw is never made";
}

TEST_F(BoardEffectsTest, DrawShowsEachBallAtItsOffsetThenItsLockMark)
{
    testsupport::RecordingRender renderer;
    // The recording renderer collects every draw call; the global implementation is reset at the
    // end so other tests do not draw into it.
    render::Render::Instance()->SetImplementation(&renderer);
    // The fifth layer "01" locks the second ball only.
    zk::Board& b = Load(2, 1, MapText({{"11"}, {"0"}, {"00"}, {"12"}, {"01"}}));
    GiveSprites();
    b.GetBall(0, 0)->SetDrawOffset({0, 5});
    b.Draw();
    std::vector<math::Rect> tiles;
    for (const auto& draw : renderer.draws)
    {
        if (draw.kind == "DrawTile")
        {
            tiles.push_back(draw.rect);
        }
    }
    // Three tiles are drawn. The first ball's rect is moved 5 down by its offset. The second ball
    // and its lock mark share the same rect.
    EXPECT_EQ(tiles, (std::vector<math::Rect>{{0, 5, 10, 15}, {10, 0, 20, 10}, {10, 0, 20, 10}}))
        << "the first ball slid down by its offset, the second with the lock over it";
    EXPECT_EQ(b.GetBall(0, 0)->GetSprite()->top, 0.0f) << "the sprite goes back to its cell";
    render::Render::Instance()->SetImplementation(nullptr);
}

} // namespace
