/*
 * Tests that a progress_button built from the same markup as a button draws and clicks exactly
 * like it. The only difference is in Update: it runs no on_update and does not advance a timed
 * state change. Draw flattens the renderer log and each draw's kind, texture pointer, alpha and
 * translation into strings, so two passes compare as vectors. The recording script engine is
 * installed for the fixture's lifetime and notes each Eval.
 */
#include "vyr/gui/ProgressButton.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "tests/support/GameClock.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{

using guitest::Build;
using math::Rect;
using Strings = std::vector<std::string>;

// Shared attributes, opened and closed by the caller's tag. The "moved" state shifts x from 10 to
// 60, and the handlers evaluate "tick" and "click".
const std::string kButton = R"( x="10" y="20" w="100" h="30" style="gui/look/button.xml"
    text="257" default="gui/widgets/normal.png" switch2="300">
    <states><state name="moved" x="60" y="20" w="100" h="30"/></states>
    <handlers><handler name="on_update" code="tick"/><handler name="on_click" code="click"/>
    </handlers>)";

class ProgressButtonTest : public guitest::DrawTest
{
protected:
    // Everything one pass asks of the renderer, with each draw's place,
    // picture and alpha.
    Strings Draw(gui::Window& button)
    {
        renderer.Forget();
        button.Draw();
        Strings pass = renderer.log;
        for (const auto& draw : renderer.draws)
        {
            std::ostringstream entry;
            // The texture is printed as a pointer, so two entries match only when both widgets use
            // the same texture objects.
            entry << draw.kind << " " << draw.texture << " " << draw.modulation.a << " "
                  << draw.world.m[0][3] << "," << draw.world.m[1][3];
            pass.push_back(entry.str());
        }
        return pass;
    }

    testsupport::GameClock clock{1000};
    testsupport::RecordingScriptEngine engine;
    // Members are built in declaration order, so engine exists before it is installed. Destruction
    // runs in reverse, so it is uninstalled before engine goes away.
    guitest::ScopedScriptEngine installed{engine};
};

TEST_F(ProgressButtonTest, ItDrawsAndClicksAsAButton)
{
    const auto button = Build("<button" + kButton + "</button>");
    const auto twin = Build("<progress_button" + kButton + "</progress_button>");
    ASSERT_TRUE(button && twin);
    // Each pair sends the event at (20, 25), inside the 10 to 110 by 20 to 50 box, to both
    // widgets, then advances the clock by the wait.
    const std::pair<std::uint32_t, std::uint32_t> steps[] = {
        {gui::Event::ENTER, 0},       {gui::Event::MOVE, 150},      {gui::Event::MOVE, 200},
        {gui::Event::BUTTON_DOWN, 0}, {gui::Event::BUTTON_UP, 100}, {gui::Event::LEAVE, 75},
        {gui::Event::MOVE, 75},       {gui::Event::MOVE, 100},
    };
    for (const auto& [event, wait] : steps)
    {
        SCOPED_TRACE(event);
        for (gui::Window* window : {button.Get(), twin.Get()})
        {
            window->HandleEvent(gui::Event(event, 0, math::Point(20, 25)));
        }
        clock.Advance(wait);
        EXPECT_EQ(Draw(*twin), Draw(*button));
    }
    // One press and release per widget gives one click each.
    EXPECT_EQ(engine.calls, (Strings{"Eval(click)", "Eval(click)"}));
}

// No "on_update", and a timed change of state stays where it began; a change
// at once applies.
TEST_F(ProgressButtonTest, ItsUpdateDoesNothing)
{
    const auto button = Build("<button" + kButton + "</button>");
    const auto twin = Build("<progress_button" + kButton + "</progress_button>");
    ASSERT_TRUE(button && twin);
    // Halfway through a 500 change, the button's x has moved from 10 to 35. The twin stays where
    // it began.
    button->SetState("moved", 500);
    twin->SetState("moved", 500);
    const Rect began = twin->GetRect();
    clock.Advance(250);
    button->Update();
    twin->Update();
    // Only the button ran its "tick" handler.
    EXPECT_EQ(engine.calls, (Strings{"Eval(tick)"}));
    EXPECT_EQ(button->GetRect(), Rect(35, 20, 135, 50));
    EXPECT_EQ(twin->GetRect(), began);

    // A change with time 0 applies at once: the twin is at 60 to 160.
    twin->SetState("default", 0);
    twin->SetState("moved", 0);
    EXPECT_EQ(twin->GetRect(), Rect(60, 20, 160, 50));
}

} // namespace
