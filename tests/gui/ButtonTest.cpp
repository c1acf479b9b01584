/*
 * Checks what a Button built from XML draws in each state. It uses DrawTest's recording renderer,
 * a game clock the test advances, and a script engine that records calls. Draw turns one pass of
 * recorded draws into short strings: each texture is named by its file, with the alpha in force.
 * Tests then compare whole sequences. Send delivers events, placing press and release inside the
 * button.
 */
#include "vyr/gui/Button.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "tests/support/GameClock.h"
#include "vyr/gui/StyleRegistry.h"
#include "vyr/render/TextureManager.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{

using guitest::Build;
using math::Rect;
using Strings = std::vector<std::string>;

// The button's own tiles, one texture each.
const std::string kLooks = R"(default="gui/widgets/normal.png" active="gui/widgets/hover.png"
    pressed="gui/widgets/pressed.png" shadow="gui/widgets/shadow.png")";

// The name of the texture a draw used, by the files of kLooks.
std::string TextureName(const void* texture)
{
    // Asks the texture manager for each known file and compares pointers. A texture matching none
    // of them is "other", and a null one is "none".
    for (const char* name : {"normal", "hover", "pressed", "disabled", "shadow"})
    {
        const auto loaded =
            render::TextureManager::Instance()->Get("gui/widgets/" + std::string(name) + ".png");
        if (loaded.Get() == texture)
        {
            return name;
        }
    }
    return texture ? "other" : "none";
}

class ButtonTest : public guitest::DrawTest
{
protected:
    // One pass over the button: each draw as "<texture> <alpha in force>",
    // "text" for the caption.
    Strings Draw(gui::Window& button)
    {
        // Forget empties the record, so only this pass's draws are listed.
        renderer.Forget();
        button.Draw();
        Strings drawn;
        for (const auto& draw : renderer.draws)
        {
            if (draw.kind == "DrawVertexBuffer")
            {
                drawn.push_back("text");
                continue;
            }
            std::ostringstream entry;
            entry << TextureName(draw.texture) << " " << draw.modulation.a;
            drawn.push_back(entry.str());
        }
        EXPECT_EQ(renderer.ColorDepth(), 0);
        EXPECT_EQ(renderer.WorldDepth(), 0);
        return drawn;
    }

    static void Send(gui::Window& button, std::uint32_t type)
    {
        // Press and release carry a point inside the buttons built here; the other events carry
        // none.
        const math::Point inside(20, 25);
        button.HandleEvent(type == gui::Event::BUTTON_DOWN || type == gui::Event::BUTTON_UP
                               ? gui::Event(type, 0, inside)
                               : gui::Event(type));
    }

    // Tests advance this clock to move fades along.
    testsupport::GameClock clock{1000};
    testsupport::RecordingScriptEngine engine;
    // Installs the recording engine for the fixture's lifetime, so on_click code is recorded
    // rather than run.
    guitest::ScopedScriptEngine installed{engine};
};

TEST_F(ButtonTest, EachClickStateShowsItsTileOverTheShadow)
{
    const auto button = Build(R"(<button x="10" y="20" w="100" h="30" )" + kLooks + "/>");
    ASSERT_TRUE(button);
    struct Step
    {
        std::uint32_t event;
        std::string tile;
    };
    // Without switch times each change shows its new tile at once.
    const Step steps[] = {
        {gui::Event::ENTER, "hover 1"},         {gui::Event::BUTTON_DOWN, "pressed 1"},
        {gui::Event::BUTTON_UP, "hover 1"},     {gui::Event::LEAVE, "normal 1"},
        {gui::Event::BUTTON_DOWN, "pressed 1"}, {gui::Event::LEAVE, "normal 1"},
    };
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "normal 1"}));
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.event);
        Send(*button, step.event);
        EXPECT_EQ(Draw(*button), (Strings{"shadow 1", step.tile}));
        // Every draw, the shadow included, fills the button's rect from 10, 20 to 110, 50.
        for (const auto& draw : renderer.draws)
        {
            EXPECT_EQ(draw.rect, Rect(10, 20, 110, 50));
        }
    }
}

// The new tile lies over the old one at full strength with an alpha growing
// over the fade time; a change in mid-fade starts from the state it was
// heading for.
TEST_F(ButtonTest, AChangeOfStateCrossFades)
{
    const auto button =
        Build(R"(<button w="100" h="30" switch1="200" switch2="300" )" + kLooks + "/>");
    ASSERT_TRUE(button);
    Send(*button, gui::Event::ENTER);
    // Entering fades in over switch2, 300 ms. After 150 ms the hover tile's alpha is 150/300 =
    // 0.5, and at 300 ms the normal tile is no longer drawn.
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "normal 1", "hover 0"}));
    clock.Advance(150);
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "normal 1", "hover 0.5"}));
    clock.Advance(150);
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "hover 1"}));
    // Past the end of the fade the alpha stays at 1.
    clock.Advance(1);
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "hover 1"}));

    Send(*button, gui::Event::LEAVE);
    // Leaving fades over switch1, 200 ms, so after 50 ms the alpha is 50/200 = 0.25.
    clock.Advance(50);
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "hover 1", "normal 0.25"}));
    Send(*button, gui::Event::ENTER);
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "normal 1", "hover 0"}));

    Send(*button, gui::Event::BUTTON_DOWN);
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "pressed 1"})) << "pressing does not fade";
}

TEST_F(ButtonTest, ADisabledButtonShowsItsDisabledTileAlone)
{
    const auto button = Build(R"(<button w="100" h="30" disabled="gui/widgets/disabled.png"
        style="gui/look/button.xml" text="257" )" +
                              kLooks + "/>");
    ASSERT_TRUE(button);
    const auto plain = Build(R"(<button w="100" h="30" text="257" )" + kLooks + "/>");
    ASSERT_TRUE(plain);
    // Without a disabled tile, a disabled button keeps its normal look.
    plain->SetEnabled(false);
    EXPECT_EQ(Draw(*plain), (Strings{"shadow 1", "normal 1"})) << "no disabled tile";

    // The style's base tile stands in for its missing disabled tile.
    button->SetEnabled(false);
    // Entering while disabled changes nothing that is drawn.
    Send(*button, gui::Event::ENTER);
    const Strings disabled = Draw(*button);
    ASSERT_EQ(disabled.size(), 2u) << "the shadow and the disabled tile, no caption";
    EXPECT_EQ(renderer.draws[1].texture,
              gui::StyleRegistry::Instance()->Get("gui/look/button.xml")->tile->GetTexture().Get());
    button->SetEnabled(true);
    // Once enabled again, the caption returns as the last draw.
    EXPECT_EQ(Draw(*button).back(), "text");
}

// The style's font brings its tiles, size, shadow, fade time and the caption,
// centred and moved by the state's adjustment, in the state's colour.
TEST_F(ButtonTest, TheCaptionStandsAtItsStyleOffset)
{
    const auto button = Build(
        R"(<button x="10" y="20" w="1" h="1" style="gui/look/button.xml" text="257" switch1="9"/>)");
    ASSERT_TRUE(button);
    // The style's size replaces the w and h of 1: 120 by 40 from 10, 20.
    EXPECT_EQ(button->GetRect(), Rect(10, 20, 130, 60));
    struct Step
    {
        std::uint32_t event;
        math::Point origin;
        std::string color;
    };
    // The caption origin is (56, 36) when not pressed and moves by (2, -2) when pressed. Its
    // colour follows the state.
    const Step steps[] = {
        {gui::Event::LEAVE, {56, 36}, "ff0000ff"},
        {gui::Event::ENTER, {56, 36}, "00ff00ff"},
        {gui::Event::BUTTON_DOWN, {58, 34}, "ff0000ff"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.event);
        Send(*button, step.event);
        // A second of game time ends any fade, since switch1 is 9, so the state's final look is
        // drawn.
        clock.Advance(1000);
        Draw(*button);
        ASSERT_FALSE(renderer.draws.empty());
        const auto& caption = renderer.draws.back();
        ASSERT_EQ(caption.kind, "DrawVertexBuffer");
        // The caption's origin is read from the translation column of its world matrix.
        EXPECT_EQ(math::Point(caption.world.m[0][3], caption.world.m[1][3]), step.origin);
        const auto* mesh = static_cast<const testsupport::MemoryVertexBuffer*>(caption.buffer);
        EXPECT_EQ(mesh->vertices[0].color.ToString(), step.color);
        EXPECT_EQ(mesh->GetCount(), 18u);
    }
    // The text filter must be set before the caption is drawn.
    const auto filter = std::find(renderer.log.begin(), renderer.log.end(), "SetFilter 1");
    EXPECT_LT(filter, std::find(renderer.log.begin(), renderer.log.end(), "DrawVertexBuffer"));
    // The first draw is the shadow, tinted with the style's shadow colour.
    EXPECT_EQ(renderer.draws[0].color.ToString(), "00000080") << "the style's shadow";
}

// A style without font leaves the element's tiles and rectangle; a caption
// needs both "text" and a style font; a picture that cannot be loaded shows
// nothing.
TEST_F(ButtonTest, WhatTheStyleAndTheElementGive)
{
    struct Case
    {
        std::string xml;
        Rect rect;
        Strings drawn;
    };
    // In the third case the style turns position 1, 2 into the rect 1, 2 to 121, 42. Its first
    // draw has no texture, and its tile is none of the kLooks files.
    const Case cases[] = {
        {R"(style="gui/widgets/tiled.xml" text="257" )" + kLooks,
         Rect(1, 2, 4, 6),
         {"shadow 1", "normal 1"}},
        {R"(text="257" )" + kLooks, Rect(1, 2, 4, 6), {"shadow 1", "normal 1"}},
        {R"(style="gui/look/button.xml" )", Rect(1, 2, 121, 42), {"none 1", "other 1"}},
        {R"(default="gui/widgets/missing.png" shadow="gui/widgets/shadow.png")",
         Rect(1, 2, 4, 6),
         {"shadow 1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const auto button = Build(R"(<button x="1" y="2" w="3" h="4" )" + c.xml + "/>");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->GetRect(), c.rect);
        EXPECT_EQ(Draw(*button), c.drawn);
    }
}

TEST_F(ButtonTest, APressAndAReleaseRunOnClick)
{
    const auto button = Build(R"(<button w="100" h="30">
        <handlers><handler name="on_click" code="clicked"/></handlers></button>)");
    ASSERT_TRUE(button);
    Send(*button, gui::Event::ENTER);
    // A release with no press before it does not click.
    Send(*button, gui::Event::BUTTON_UP);
    EXPECT_TRUE(engine.calls.empty()) << "a release without a press";
    Send(*button, gui::Event::BUTTON_DOWN);
    Send(*button, gui::Event::BUTTON_UP);
    EXPECT_EQ(engine.calls, (Strings{"Eval(clicked)"}));
    Send(*button, gui::Event::BUTTON_DOWN);
    // Leaving between press and release cancels the click.
    Send(*button, gui::Event::LEAVE);
    Send(*button, gui::Event::BUTTON_UP);
    EXPECT_EQ(engine.calls.size(), 1u) << "released outside";
}

TEST_F(ButtonTest, OutsideItsLevelOfDetailItStillDraws)
{
    const auto button = Build(R"(<button w="100" h="30" max_lod="3" )" + kLooks + "/>");
    ASSERT_TRUE(button);
    EXPECT_EQ(Draw(*button), (Strings{"shadow 1", "normal 1"}));
}

} // namespace
