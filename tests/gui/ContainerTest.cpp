/*
 * Tests how a container passes pointer, button and key events to its children and manages hover,
 * tooltips and capture. The fixture builds a screen container at 100,40 holding recorders a and b
 * and a nested container box, which holds inner. a, box and inner have tooltips. The recorders
 * write their events, and the traced engine writes handler code, into one shared trace. Events go
 * in with screen coordinates and reach each child in its own frame, while the shown tooltip and
 * the capture are read back from the root. The last test loads a screen file to check that a
 * handler which replaces the screen stops further routing.
 */
#include "vyr/gui/Container.h"

#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using guitest::Build;
using guitest::Recorder;
using Strings = std::vector<std::string>;

// A container at 100,40 with two recorders side by side, "a" with a tooltip,
// and a nested container "box" holding "inner", each child with enter and
// leave handlers that the recording engine notes.
class ContainerTest : public guitest::RecordingEngineTest
{
protected:
    void SetUp() override
    {
        RecordingEngineTest::SetUp();
        // The root spans 800 by 600, which holds the screen at 100,40 to 400,340.
        root->SetRect(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
        // Children without x or y sit at the parent's 0,0. On screen, a spans x 100 to 150, b 160
        // to 210 and box 220 to 320, all from y 40; inner spans 230 to 250 by 50 to 70.
        screen = Build(R"(<container id="screen" x="100" y="40" w="300" h="300">
            <recorder id="a" w="50" h="50">
              <handlers>
                <handler name="on_mouse_enter" code="enter a"/>
                <handler name="on_mouse_leave" code="leave a"/>
              </handlers>
              <tooltip id="tip_a" w="10" h="10"/>
            </recorder>
            <recorder id="b" x="60" w="50" h="50">
              <handlers>
                <handler name="on_mouse_enter" code="enter b"/>
                <handler name="on_mouse_leave" code="leave b"/>
              </handlers>
            </recorder>
            <container id="box" x="120" w="100" h="100">
              <handlers><handler name="on_mouse_enter" code="enter box"/></handlers>
              <tooltip id="tip_box"/>
              <recorder id="inner" x="10" y="10" w="20" h="20">
                <handlers><handler name="on_mouse_leave" code="leave inner"/></handlers>
                <tooltip id="tip_inner"/>
              </recorder>
            </container>
          </container>)");
        // Handler code and records in one trace.
        engine.calls.clear();
    }

    // The pointer at a screen point, as the root passes it on.
    void MoveTo(float x, float y)
    {
        const math::Point point(x, y);
        // Position and pointer are the same point because the screen container is where routing
        // starts.
        screen->HandleEvent(gui::Event(gui::Event::MOVE, point, point));
    }

    std::string TooltipShown() const
    {
        const core::ptr<gui::Window>& shown = root->GetShownTooltip();
        // An empty id stands for no tooltip shown, as the walk below expects.
        return shown ? shown->GetId() : "";
    }

    core::ptr<gui::Window> screen;
};

class PointerPathTest : public ContainerTest
{
protected:
    guitest::TracedScriptEngine traced;
    // Installed after the fixture's setup, so Eval lines join the recorder trace between the
    // records.
    guitest::ScopedScriptEngine installed{traced};
};

TEST_F(PointerPathTest, EnterAndLeaveFollowThePointerFromWindowToWindow)
{
    // 110,45 and 120,50 fall in a, 170,45 in b, 235,55 in both box and inner, and 390,300 in no
    // child.
    MoveTo(110, 45);
    MoveTo(120, 50);
    MoveTo(170, 45);
    MoveTo(235, 55);
    MoveTo(390, 300);
    // Each leave record and its handler come before the next window's enter. box runs its enter
    // handler but writes no record of its own and has no leave handler, so only inner's leave
    // appears at the end.
    EXPECT_EQ(Recorder::Trace(), (Strings{
                                     "a ENTER",
                                     "Eval(enter a)",
                                     "a MOVE 10,5 pointer 110,45",
                                     "a MOVE 20,10 pointer 120,50",
                                     "a LEAVE",
                                     "Eval(leave a)",
                                     "b ENTER",
                                     "Eval(enter b)",
                                     "b MOVE 70,5 pointer 170,45",
                                     "b LEAVE",
                                     "Eval(leave b)",
                                     "Eval(enter box)",
                                     "inner ENTER",
                                     "inner MOVE 15,15 pointer 235,55",
                                     "inner LEAVE",
                                     "Eval(leave inner)",
                                 }));
}

TEST_F(ContainerTest, InnermostTooltipIsShownAndHiddenAgain)
{
    // 170,45 is over b, which has no tooltip. 225,45 is in box but left of inner, so tip_box
    // shows. Returning there from inner shows nothing rather than tip_box again.
    const std::pair<math::Point, const char*> path[] = {
        {{110.0f, 45.0f}, "tip_a"},     {{170.0f, 45.0f}, ""}, {{225.0f, 45.0f}, "tip_box"},
        {{235.0f, 55.0f}, "tip_inner"}, {{225.0f, 45.0f}, ""}, {{110.0f, 45.0f}, "tip_a"},
        {{395.0f, 335.0f}, ""},
    };
    for (const auto& [point, tooltip] : path)
    {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        MoveTo(point.x, point.y);
        EXPECT_EQ(TooltipShown(), tooltip);
    }
    // After the walk ends over the empty part of the screen, the root shows nothing and the screen
    // keeps no tooltip member.
    EXPECT_EQ(root->GetShownTooltip(), core::ptr<gui::Window>());
    EXPECT_EQ(screen->GetTooltip(), core::ptr<gui::Window>());
}

TEST_F(ContainerTest, TooltipIsPlacedAtTheScreenPointer)
{
    MoveTo(110, 45);
    // The 10 by 10 tooltip gets its corner at the screen pointer 110,45, not at a's local 10,5.
    EXPECT_EQ(root->GetShownTooltip()->GetRect(), math::Rect(110.0f, 45.0f, 120.0f, 55.0f));
}

TEST_F(ContainerTest, DisabledChildShowsItsDisabledTooltip)
{
    // The parent is placed at 0,0 and gets events directly, so 5,5 falls inside off's 50 by 50.
    const core::ptr<gui::Window> parent =
        Build("<container w='100' h='100'><recorder id='off' w='50' h='50'>"
              "<tooltip id='on_tip'/><disabled_tooltip id='off_tip'/></recorder></container>");
    parent->FindChild("off")->SetEnabled(false);
    parent->HandleEvent(gui::Event(gui::Event::MOVE, math::Point(5, 5), math::Point(5, 5)));
    // A disabled child shows its disabled_tooltip rather than its tooltip.
    EXPECT_EQ(TooltipShown(), "off_tip");
    parent->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(5, 5)));
    EXPECT_EQ(Recorder::Trace(),
              (Strings{"off ENTER", "off MOVE 5,5 pointer 5,5", "off BUTTON_DOWN 0 at 5,5"}))
        << "a disabled child with a disabled tooltip takes every record";
}

TEST_F(ContainerTest, LeaveFromTheParentForgetsTheHoveredChild)
{
    MoveTo(110, 45);
    Recorder::Trace().clear();
    // LEAVE on the container is passed to the hovered child a and hides the shown tooltip.
    screen->HandleEvent(gui::Event(gui::Event::LEAVE));
    EXPECT_EQ(Recorder::Trace(), Strings{"a LEAVE"});
    EXPECT_EQ(TooltipShown(), "");
    EXPECT_EQ(screen->GetTooltip()->GetId(), "tip_a") << "its own tooltip member stays";
    screen->HandleEvent(gui::Event(gui::Event::KEY_DOWN, 13));
    EXPECT_EQ(Recorder::Trace(), Strings{"a LEAVE"}) << "no child is hovered";
}

TEST_F(ContainerTest, ButtonsAndKeysGoToTheHoveredChild)
{
    // No move has happened yet, so no child is hovered and the press at a's position reaches no
    // one.
    screen->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(110, 45)));
    EXPECT_TRUE(Recorder::Trace().empty()) << "buttons are not hit-tested";

    MoveTo(235, 55);
    Recorder::Trace().clear();
    // Button points are converted to inner's frame, 235,55 to 15,15 and 236,56 to 16,16. The ENTER
    // sent at the end is not passed on.
    screen->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 1, math::Point(235, 55)));
    screen->HandleEvent(gui::Event(gui::Event::BUTTON_UP, 1, math::Point(236, 56)));
    screen->HandleEvent(gui::Event(gui::Event::KEY_DOWN, 65));
    screen->HandleEvent(gui::Event(gui::Event::CHAR, 'x'));
    screen->HandleEvent(gui::Event(gui::Event::KEY_UP, 65));
    screen->HandleEvent(gui::Event(gui::Event::ENTER));
    EXPECT_EQ(Recorder::Trace(),
              (Strings{"inner BUTTON_DOWN 1 at 15,15", "inner BUTTON_UP 1 at 16,16",
                       "inner KEY_DOWN 65", "inner CHAR x", "inner KEY_UP 65"}));
}

TEST_F(ContainerTest, ChildThatCapturesOnPressGetsTheMouse)
{
    // The screen is laid out in the root's 800 by 600 area before a screen rect is read.
    screen->Layout(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
    auto* inner = dynamic_cast<Recorder*>(screen->FindChild("box/inner").Get());
    inner->SetCaptureOnPress(true);
    MoveTo(235, 55);
    screen->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 2, math::Point(235, 55)));
    EXPECT_EQ(root->GetCapture(), screen->FindChild("box/inner"));
    // inner's screen rect 230,50 to 250,70 is its 10,10 offset inside box at 120,0, inside the
    // screen at 100,40.
    EXPECT_EQ(root->GetCapture()->GetScreenRect(), math::Rect(230.0f, 50.0f, 250.0f, 70.0f));
    root->ReleaseCapture();
    EXPECT_FALSE(root->GetCapture());

    screen->HandleEvent(gui::Event(gui::Event::BUTTON_UP, 2, math::Point(235, 55)));
    EXPECT_FALSE(root->GetCapture()) << "only a press captures";
}

TEST_F(ContainerTest, ClipUnlessTheAttributeSaysOtherwise)
{
    // clip absent or yes keeps clipping; false, no and the capitalised True turn it off.
    const std::pair<const char*, bool> cases[] = {
        {"", true},           {"clip='false'", false}, {"clip='no'", false},
        {"clip='yes'", true}, {"clip='True'", false},
    };
    for (const auto& [attribute, clips] : cases)
    {
        SCOPED_TRACE(attribute);
        const core::ptr<gui::Window> window = Build(std::string("<container ") + attribute + "/>");
        EXPECT_EQ(window->IsClipping(), clips);
    }
}

// The real interpreter: "a" loads another screen when the pointer leaves it.
class ScreenChangeTest : public guitest::GuiTest
{
};

TEST_F(ScreenChangeTest, HandlerThatReplacesTheScreenEndsTheRouting)
{
    root->SetRect(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
    root->Load("gui/leave_loads.xml", true);
    // The global is cleared so the check below can see only what b's enter handler would set.
    script::Engine::Instance()->Eval("$b_entered = nil");
    const auto move = [this](float x, float y)
    { root->HandleEvent(gui::Event(gui::Event::MOVE, math::Point(x, y), math::Point(x, y))); };
    move(10, 10);
    Recorder::Trace().clear();
    // a's LEAVE is the only record of this move; b, under the pointer at 70,10, gets no record and
    // no handler.
    move(70, 10);
    EXPECT_EQ(Recorder::Trace(), Strings{"a LEAVE"});
    EXPECT_EQ(Global("$b_entered"), "") << "b left the tree before it was entered";
    // The root now holds only the loaded screen's window, second.
    EXPECT_EQ(ChildIds(*root), Strings{"second"});
}

} // namespace
