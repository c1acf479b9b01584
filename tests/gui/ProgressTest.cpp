/*
 * Checks the progress bar widget by building it from markup, writing its value into the shared
 * context under its value key, and reading back either the shown fraction or the draws a recording
 * renderer collects in one pass. Tests set the value before or after building, then step the
 * fixture's game clock and call Update to move the easing. A draw list holds the back tile, the
 * front texture and the shadow tile, or just the effect's image when the bar carries an effect
 * instead of tiles.
 */
#include "vyr/gui/Progress.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "tests/support/GameClock.h"
#include "vyr/core/Context.h"
#include "vyr/effects/ImageEffect.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using math::Rect;

// The front tile takes only the left half of its texture (source width 0.5), which the cropping
// test halves again.
const std::string kTiles = R"(<back texture="gui/widgets/normal.png"/>
    <front texture="gui/widgets/pressed.png"><rect x="0" y="0" w="0.5" h="1"/></front>
    <shadow texture="gui/widgets/shadow.png"/>)";

class ProgressTest : public guitest::DrawTest
{
protected:
    static void SetUpTestSuite()
    {
        DrawTest::SetUpTestSuite();
        // Registered once for the suite so that an effect element inside a bar can be built in the
        // edge test.
        effects::ImageEffect::Register();
    }

    // A bar bound to the key, placed as given, with the three tiles.
    core::ptr<gui::Window> Bar(const std::string& key, const std::string& attributes,
                               const std::string& children = kTiles)
    {
        return Build(R"(<progress value_key=")" + key + R"(" )" + attributes + ">" + children +
                     "</progress>");
    }

    static void Set(const std::string& key, const Value& value)
    {
        // The bar reads its value from the context singleton by key, so each test uses its own key
        // to keep values from carrying over between tests.
        core::Context::Instance()->Set(key, value);
    }

    static float Shown(const core::ptr<gui::Window>& bar)
    {
        // The static_cast relies on the window having been built from a progress element; it reads
        // the eased fraction, not the stored value.
        return static_cast<const gui::Progress&>(*bar).GetShown();
    }

    // The draws of one pass.
    std::vector<testsupport::RecordingRender::Draw> Draw(gui::Window& bar)
    {
        renderer.Forget();
        bar.Draw();
        return renderer.draws;
    }

    testsupport::GameClock clock{1000};
};

TEST_F(ProgressTest, TheFrontCoversTheClampedFractionAndNeedsAValueAboveZero)
{
    struct Case
    {
        float value;
        float right;
    };
    // Right edges follow left + fraction * width on the 10..110 bar: 0.25 gives 10 + 25 = 35, 1.5
    // is clamped to 1 and gives 110, and 0 or -0.2 leave only the back.
    const Case cases[] = {{1.5f, 110}, {1.0f, 110}, {0.25f, 35}, {0.0f, 0}, {-0.2f, 0}};
    const auto bar = Bar("progress_test.clamp", R"(x="10" y="20" w="100" h="10")");
    ASSERT_TRUE(bar);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        Set("progress_test.clamp", Value(c.value));
        const auto draws = Draw(*bar);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws[0].kind, "DrawTile");
        EXPECT_EQ(draws[0].rect, Rect(10, 20, 110, 30)) << "the back";
        if (c.right == 0)
        {
            EXPECT_EQ(draws.size(), 1u);
            continue;
        }
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[1].kind, "DrawTexture");
        EXPECT_EQ(draws[1].rect, Rect(10, 20, c.right, 30));
        EXPECT_EQ(draws[2].rect, Rect(10, 20, c.right, 30)) << "the shadow";
    }
}

// The front's picture is cut where the bar is, not squeezed: from the left
// of a wide bar, from the bottom of a tall one; equal sides count as wide.
TEST_F(ProgressTest, TheFrontPictureIsCroppedToTheFraction)
{
    struct Case
    {
        std::string place;
        Rect front;
        Rect source;
    };
    // At 0.5 a 100x100 bar fills its left half and takes half of the front's 0.5-wide source,
    // 0.25; a 100x101 bar fills its lower half, 50.5 to 101, keeping the full 0.5 source width but
    // only its lower half.
    const Case cases[] = {
        {R"(x="0" y="0" w="100" h="100")", Rect(0, 0, 50, 100), Rect(0, 0, 0.25f, 1)},
        {R"(x="0" y="0" w="100" h="101")", Rect(0, 50.5f, 100, 101), Rect(0, 0.5f, 0.5f, 1)},
    };
    Set("progress_test.crop", Value(0.5f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.place);
        const auto bar = Bar("progress_test.crop", c.place);
        ASSERT_TRUE(bar);
        const auto draws = Draw(*bar);
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[1].rect, c.front);
        EXPECT_EQ(draws[1].source, c.source);
    }
}

TEST_F(ProgressTest, ChangesEaseOverTheAnimationTime)
{
    Set("progress_test.ease", Value(0.0f));
    const auto bar = Bar("progress_test.ease", R"(w="100" h="10" animation_time="500")");
    ASSERT_TRUE(bar);
    Set("progress_test.ease", Value(1.0f));
    // Update sees the new target, but no time has passed, so the shown fraction is still 0.
    bar->Update();
    EXPECT_EQ(Shown(bar), 0.0f);
    clock.Advance(250);
    bar->Update();
    // 250 of 500 is halfway and the easing is linear, so 0 to 1 shows 0.5 and the front ends at x
    // = 50.
    EXPECT_FLOAT_EQ(Shown(bar), 0.5f);
    EXPECT_EQ(Draw(*bar)[1].rect, Rect(0, 0, 50, 10));
    // 520 in total passes the 500 of the animation, and the shown value stops on the target.
    clock.Advance(270);
    bar->Update();
    EXPECT_EQ(Shown(bar), 1.0f) << "a late frame ends on the target";

    Set("progress_test.ease", Value(0.8f));
    clock.Advance(100);
    bar->Update();
    const float easing = Shown(bar);
    EXPECT_LT(easing, 1.0f);
    // 0.805 differs from 0.8 by 0.005, so the easing keeps its old target and start and the shown
    // value keeps falling toward 0.8.
    Set("progress_test.ease", Value(0.805f));
    clock.Advance(100);
    bar->Update();
    EXPECT_LT(Shown(bar), easing) << "a change of 0.01 or less goes on to the old target";

    Set("progress_test.ease", Value(0.3f));
    // A larger change restarts the easing from what is shown now over a full 500, so after 250 it
    // sits halfway between restart and 0.3.
    const float restart = Shown(bar);
    clock.Advance(250);
    bar->Update();
    EXPECT_FLOAT_EQ(Shown(bar), restart + (0.3f - restart) * 0.5f);

    Set("progress_test.ease", Value(0.0f));
    // Drawing the front follows the stored value, already 0, while the shown fraction is still
    // easing down.
    EXPECT_EQ(Draw(*bar).size(), 1u) << "the front goes at once, the easing goes on";
    EXPECT_GT(Shown(bar), 0.0f);
}

TEST_F(ProgressTest, ShortAnimationTimesShowAtOnceAndALoadedValueEasesFromZero)
{
    // No attribute, a time of 2 and an unparsable time all make the shown fraction equal the value
    // at once, without any Update.
    for (const std::string time : {"", R"(animation_time="2")", R"(animation_time="slow")"})
    {
        SCOPED_TRACE(time);
        const auto bar = Bar("progress_test.short", R"(w="100" h="10" )" + time);
        ASSERT_TRUE(bar);
        Set("progress_test.short", Value(0.7f));
        EXPECT_FLOAT_EQ(Shown(bar), 0.7f);
        Set("progress_test.short", Value(0.0f));
    }

    Set("progress_test.loaded", Value(0.6f));
    const auto bar = Bar("progress_test.loaded", R"(w="100" h="10" animation_time="300")");
    ASSERT_TRUE(bar);
    // The key held 0.6 before the bar existed, yet the bar starts from 0 and eases over 300: 0.3
    // after 150, 0.6 after 300.
    EXPECT_EQ(Shown(bar), 0.0f);
    clock.Advance(150);
    bar->Update();
    EXPECT_FLOAT_EQ(Shown(bar), 0.3f);
    clock.Advance(150);
    bar->Update();
    EXPECT_FLOAT_EQ(Shown(bar), 0.6f);
}

// The effect stands on the right edge of the fill at mid-height, or on its
// top edge at mid-width, and follows it.
TEST_F(ProgressTest, TheEffectRidesTheEdgeOfTheFill)
{
    const std::string effect = R"(<effect><image w="4" h="4"/></effect>)";
    struct Case
    {
        std::string place;
        Rect before;
        Rect after;
    };
    // A 4x4 image centred on the fill edge: at 0.25 the wide bar's edge is x = 35 at mid-height
    // 25, giving 33,23,37,27; the tall bar fills upward from 120, so its edge is y = 95 at
    // mid-width 15; 0.75 moves them to x = 85 and y = 45.
    const Case cases[] = {
        {R"(x="10" y="20" w="100" h="10")", Rect(33, 23, 37, 27), Rect(83, 23, 87, 27)},
        {R"(x="10" y="20" w="10" h="100")", Rect(13, 93, 17, 97), Rect(13, 43, 17, 47)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.place);
        Set("progress_test.edge", Value(0.25f));
        const auto bar = Bar("progress_test.edge", c.place, effect);
        ASSERT_TRUE(bar);
        bar->Update();
        auto draws = Draw(*bar);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].rect, c.before);
        Set("progress_test.edge", Value(0.75f));
        bar->Update();
        draws = Draw(*bar);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].rect, c.after);
    }
}

// Without "value_key" the value reads 0; the bar draws at any level of
// detail, and its update runs no handler.
TEST_F(ProgressTest, AnUnboundBarShowsOnlyItsBack)
{
    testsupport::RecordingScriptEngine engine;
    guitest::ScopedScriptEngine installed{engine};
    const auto bar =
        Build(R"(<progress w="100" h="10" max_lod="3">)" + kTiles +
              R"(<handlers><handler name="on_update" code="tick"/></handlers></progress>)");
    ASSERT_TRUE(bar);
    // kTiles gives a front and a shadow, yet with no key the value is 0 and only the back is
    // drawn.
    EXPECT_EQ(Draw(*bar).size(), 1u);
    bar->Update();
    EXPECT_TRUE(engine.calls.empty());
}

} // namespace
