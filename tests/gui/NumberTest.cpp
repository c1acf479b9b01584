/*
 * Tests gui::Number, which rolls the unsigned number it shows toward a target over a roll time and
 * sizes its box to the drawn text. The target comes from the bound context key or from the value
 * attribute. The fixture's Draw runs one pass and returns GetShown, and the test clock is advanced
 * between passes to drive the roll. Values go through the context singleton, so every case uses
 * its own key.
 */
#include "vyr/gui/Number.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "tests/support/GameClock.h"
#include "vyr/core/Context.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{

using guitest::Build;
using math::Rect;

// Each glyph of the digits font is 10 wide and 12 high.
const std::string kFont = R"(font="gui/look/digits.xml")";

class NumberTest : public guitest::DrawTest
{
protected:
    // Draws the number and gives the value it shows.
    std::uint32_t Draw(gui::Window& number)
    {
        renderer.Forget();
        number.Draw();
        EXPECT_EQ(renderer.WorldDepth(), 0);
        // Read after the pass, so it gives the value as of this draw; the tests see the roll move
        // only across draws.
        return static_cast<const gui::Number&>(number).GetShown();
    }

    static void Set(const std::string& key, const Value& value)
    {
        core::Context::Instance()->Set(key, value);
    }

    // The test clock starts at 1000 and moves only when a test advances it.
    testsupport::GameClock clock{1000};
};

TEST_F(NumberTest, ItRollsToTheBoundValueOverTheRollTime)
{
    Set("number_test.score", Value(250));
    const auto number =
        Build(R"(<number x="10" y="20" value_key="number_test.score" )" + kFont + "/>");
    ASSERT_TRUE(number);
    // The first frame shows 0, one glyph, so the box is 10 wide and 12 high: Rect(10, 20, 20, 32).
    EXPECT_EQ(Draw(*number), 0u);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(number->GetRect(), Rect(10, 20, 20, 32));
    clock.Advance(500);
    // Halfway through the roll, 500 of 1000, shows 125 of 250. Its three glyphs make the box 30
    // wide, from 10 to 40.
    EXPECT_EQ(Draw(*number), 125u);
    EXPECT_EQ(number->GetRect(), Rect(10, 20, 40, 32));
    clock.Advance(500);
    EXPECT_EQ(Draw(*number), 250u);
    const auto* built = renderer.draws.at(0).buffer;
    clock.Advance(16);
    EXPECT_EQ(Draw(*number), 250u);
    // Once settled, the same vertex buffer is drawn again.
    EXPECT_EQ(renderer.draws.at(0).buffer, built) << "settled: nothing is built again";
    const auto log = renderer.log;
    // Draw clears the log each pass, so this counts the filter change in the last pass alone:
    // exactly one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "SetFilter 1"), 1);
}

// Each step waits, then may set the value, then draws.
TEST_F(NumberTest, RollsChangeCourseAndNeverPassTheirTarget)
{
    // Each step advances the clock by wait, then sets value if present, then expects shown.
    struct Step
    {
        std::uint32_t wait;
        std::optional<std::uint32_t> value;
        std::uint32_t shown;
    };
    struct Case
    {
        const char* name;
        std::uint32_t start;
        std::vector<Step> steps;
    };
    // down: from 100 to 40, 500 in gives 70, 999 gives 41, 1000 gives 40 and it holds there.
    // retarget: from 30 toward 50, a fresh 1000 roll gives 40 then 50. stop: a target equal to the
    // shown value stays put.
    const Case cases[] = {
        {"down", 100, {{0, 40, 100}, {500, {}, 70}, {499, {}, 41}, {1, {}, 40}, {5000, {}, 40}}},
        {"retarget", 0, {{0, 100, 0}, {300, {}, 30}, {0, 50, 30}, {500, {}, 40}, {500, {}, 50}}},
        {"stop", 0, {{0, 100, 0}, {300, {}, 30}, {0, 30, 30}, {500, {}, 30}}},
        {"unchanged", 0, {{0, 0, 0}, {500, {}, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("number_test.") + c.name;
        Set(key, Value(c.start));
        const auto number = Build(R"(<number value_key=")" + key + R"(" )" + kFont + "/>");
        ASSERT_TRUE(number);
        // The first pass starts a roll from 0 and the second, 1000 later, finishes it, so every
        // case begins settled at start.
        clock.Advance(1000);
        Draw(*number);
        clock.Advance(1000);
        ASSERT_EQ(Draw(*number), c.start);
        for (const Step& step : c.steps)
        {
            clock.Advance(step.wait);
            if (step.value)
            {
                Set(key, Value(*step.value));
            }
            EXPECT_EQ(Draw(*number), step.shown) << "after " << step.wait;
        }
    }
}

// A roll time of 0 shows the value at once; a negative value shows as 0.
TEST_F(NumberTest, ARollTimeOfZeroJumpsAndANegativeValueShowsZero)
{
    Set("number_test.jump", Value(77));
    // roto_time="0" skips the roll: each new value shows on the next draw.
    const auto jump =
        Build(R"(<number value_key="number_test.jump" roto_time="0" )" + kFont + "/>");
    ASSERT_TRUE(jump);
    EXPECT_EQ(Draw(*jump), 77u);
    Set("number_test.jump", Value(20));
    EXPECT_EQ(Draw(*jump), 20u);

    // -5 shows as 0 with one glyph, 10 wide, on every frame.
    Set("number_test.negative", Value(-5));
    const auto negative = Build(R"(<number value_key="number_test.negative" )" + kFont + "/>");
    ASSERT_TRUE(negative);
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ(Draw(*negative), 0u);
        EXPECT_EQ(negative->GetRect().Width(), 10.0f) << "the text 0";
        clock.Advance(600);
    }
}

// "value" is the starting value: unbound, the link keeps it; bound, it
// overwrites the key when the screen loads.
TEST_F(NumberTest, TheValueAttributeStartsTheNumber)
{
    // An unbound value rolls from 0 to 7 over the default 1000.
    const auto unbound = Build(R"(<number value="7" )" + kFont + "/>");
    ASSERT_TRUE(unbound);
    EXPECT_EQ(Draw(*unbound), 0u);
    clock.Advance(1000);
    EXPECT_EQ(Draw(*unbound), 7u);

    Set("number_test.loaded", Value(9));
    // value="0" overwrites the stored 9 when the screen loads, as the next line checks.
    const auto bound = Build(R"(<number value="0" value_key="number_test.loaded" )" + kFont + "/>");
    ASSERT_TRUE(bound);
    EXPECT_EQ(core::Context::Instance()->Get("number_test.loaded").AsUInt32(), 0u);
    EXPECT_EQ(Draw(*bound), 0u);

    // With neither a value nor a key the number shows 0.
    const auto none = Build("<number " + kFont + "/>");
    ASSERT_TRUE(none);
    EXPECT_EQ(Draw(*none), 0u);
}

TEST_F(NumberTest, TheTextIsPlacedAgainstTheLeftEdgeByAlignment)
{
    struct Case
    {
        std::string align;
        Rect rect;
    };
    // "257" is 30 wide from x=400. right gives 370 to 400 and center gives 385 to 415. "Right" is
    // not matched and places the text at 400 to 430. The given w and h are dropped for the text's
    // 30 by 12.
    const Case cases[] = {
        {R"(align="right")", Rect(370, 50, 400, 62)},
        {R"(align="center")", Rect(385, 50, 415, 62)},
        {R"(align="Right")", Rect(400, 50, 430, 62)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        const auto number =
            Build(R"(<number x="400" y="50" w="300" h="90" value="257" roto_time="0" )" + kFont +
                  " " + c.align + "/>");
        ASSERT_TRUE(number);
        Draw(*number);
        EXPECT_EQ(number->GetRect(), c.rect);
        const math::Matrix& world = renderer.draws.at(0).world;
        // The text is placed by the world translation at the box's top-left corner.
        EXPECT_EQ(math::Point(world.m[0][3], world.m[1][3]), math::Point(c.rect.left, c.rect.top));
    }
}

// Without a usable font it rolls all the same and draws nothing; outside
// its level of detail it draws.
TEST_F(NumberTest, WhatItDrawsWithoutAFontAndOutsideItsLevelOfDetail)
{
    const auto fontless = Build(R"(<number x="1" y="2" w="3" h="4" value="5"
        font="gui/look/nowhere.xml"/>)");
    ASSERT_TRUE(fontless);
    clock.Advance(100);
    Draw(*fontless);
    // Without a font the pass makes no renderer call at all, yet the box keeps its given width and
    // height.
    EXPECT_TRUE(renderer.log.empty());
    EXPECT_EQ(fontless->GetRect(), Rect(1, 2, 4, 6));

    // max_lod="2" still yields one draw.
    const auto hidden = Build(R"(<number value="5" max_lod="2" )" + kFont + "/>");
    ASSERT_TRUE(hidden);
    Draw(*hidden);
    EXPECT_EQ(renderer.draws.size(), 1u);
}

} // namespace
