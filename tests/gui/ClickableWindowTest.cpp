/*
 * Tests the clickable window's normal, hover and pressed state machine and the checkable window
 * built on it. Hooked wraps either class and writes each hook call into the shared recorder trace,
 * together with its point and the state it sees. The traced engine writes each evaluated handler
 * into that same trace, so one list shows hooks and handler code interleaved. Clickable tests
 * place the window in a container at 100,40 and send screen points, which the hooks receive in the
 * window's own frame. Checkable tests send events straight to the window and check the context key
 * sound_on.
 */
#include "vyr/gui/ClickableWindow.h"

#include "tests/gui/GuiTestSupport.h"
#include "vyr/core/Context.h"
#include "vyr/gui/CheckableWindow.h"
#include "vyr/gui/Container.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

// One list for the hooks of the windows below and the handler code the
// engine is given, in the order they ran.
Strings& Trace()
{
    // The trace is returned by reference, so callers can clear or append to it; it outlives each
    // test, which is why SetUp clears it.
    return guitest::Recorder::Trace();
}

std::string Print(const math::Point& point)
{
    // Coordinates are cut to int, so 15.0 prints as 15.
    return std::to_string(static_cast<int>(point.x)) + "," +
           std::to_string(static_cast<int>(point.y));
}

// A clickable window that notes its hooks, with the state each one sees.
template <class Base> class Hooked : public Base
{
public:
    using Base::Base;

protected:
    // The point is recorded first, then the base runs, so the on_click handler's Eval follows this
    // entry.
    void OnClick(const math::Point& point) override
    {
        Trace().push_back("OnClick " + Print(point));
        Base::OnClick(point);
    }
    void OnMouseDown(const math::Point& point, const gui::Event& event) override
    {
        // Unlike OnClick this hook does not forward to the base; it only records the local point
        // and the button code.
        Trace().push_back("OnMouseDown " + Print(point) + " button " + std::to_string(event.code));
    }
    void OnMouseUp(const math::Point& point) override
    {
        Trace().push_back("OnMouseUp " + Print(point));
    }
    void OnStateChange() override
    {
        // GetClickState still returns the state being left here: going NORMAL to HOVER records
        // "from 0", HOVER to PRESSED "from 1", and PRESSED to HOVER "from 2".
        Trace().push_back("OnStateChange from " + std::to_string(this->GetClickState()));
    }
};

class ClickableWindowTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Without clearing, entries from earlier tests would stay in the shared trace.
        Trace().clear();
    }

    // A container at 100,40 holding the window at 10,10-60,60 in it.
    void Place(const core::ptr<gui::Window>& window)
    {
        // Every placed window runs "click" on click, which the traced engine records as
        // Eval(click).
        window->SetHandler("on_click", "click");
        // Screen point 120,60 is 20,20 in the container and 10,10 in the window, as the traces
        // below show.
        screen.AddChild(window);
    }
    void Move(float x, float y)
    {
        // MOVE carries a position and the pointer; at the screen's level both are the same point.
        screen.HandleEvent(gui::Event(gui::Event::MOVE, math::Point(x, y), math::Point(x, y)));
    }
    void Button(std::uint32_t type, std::int32_t button, float x, float y)
    {
        // Only button 0 presses and clicks; other codes reach OnMouseDown alone.
        screen.HandleEvent(gui::Event(type, button, math::Point(x, y)));
    }
    void Press(float x, float y) { Button(gui::Event::BUTTON_DOWN, 0, x, y); }
    void Release(float x, float y) { Button(gui::Event::BUTTON_UP, 0, x, y); }

    guitest::TracedScriptEngine engine;
    guitest::ScopedScriptEngine installed{engine};
    // Rect takes two corners, so the container spans 100,40 to 400,340, that is 300 by 300.
    gui::Container screen{"screen", math::Rect(100.0f, 40.0f, 400.0f, 340.0f)};
};

using Clickable = Hooked<gui::ClickableWindow>;

core::ptr<gui::ClickableWindow> MakeClickable()
{
    // The hooked subclass is returned behind a base pointer, so tests use only ClickableWindow's
    // interface.
    return core::ptr<gui::ClickableWindow>(
        new Clickable("button", math::Rect(10.0f, 10.0f, 60.0f, 60.0f)));
}

TEST_F(ClickableWindowTest, LeftPressAndReleaseClick)
{
    const core::ptr<gui::ClickableWindow> button = MakeClickable();
    Place(button);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::NORMAL);

    Move(120, 60);
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::HOVER);
    Press(120, 60);
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::PRESSED);
    // Release at 125,65 is still inside, at local 15,15, and the click is reported at the release
    // point, not the press point.
    Release(125, 65);
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::HOVER);
    // The state change precedes the mouse-down hook. On release, the mouse-up hook, the return to
    // hover, the click hook and its handler follow in that order.
    EXPECT_EQ(Trace(),
              (Strings{"OnStateChange from 0", "OnStateChange from 1", "OnMouseDown 10,10 button 0",
                       "OnMouseUp 15,15", "OnStateChange from 2", "OnClick 15,15", "Eval(click)"}));
}

TEST_F(ClickableWindowTest, PressThatDragsOutAndBackGivesNoClick)
{
    const core::ptr<gui::ClickableWindow> button = MakeClickable();
    Place(button);
    Move(120, 60);
    Press(120, 60);
    // Dragging out while pressed drops the state to NORMAL, so the release outside clicks nothing.
    Move(300, 300);
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::NORMAL);
    Release(300, 300);
    Move(120, 60);
    Press(120, 60);
    // Leaving and coming back also loses the press: the return gives HOVER, not PRESSED, so the
    // release inside does not click.
    Move(300, 300);
    Move(120, 60);
    Release(120, 60);
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::HOVER);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Eval(click)"), 0);
    // The release still reaches OnMouseUp at local 10,10, with no click after it.
    EXPECT_EQ(Trace().back(), "OnMouseUp 10,10");
}

TEST_F(ClickableWindowTest, OtherButtonsOnlyReportTheirPress)
{
    const core::ptr<gui::ClickableWindow> button = MakeClickable();
    Place(button);
    Move(120, 60);
    // Clearing here leaves only the traces of the button events.
    Trace().clear();
    for (const std::int32_t other : {1, 2})
    {
        Button(gui::Event::BUTTON_DOWN, other, 120, 60);
        Button(gui::Event::BUTTON_UP, other, 120, 60);
    }
    // Buttons 1 and 2 reach OnMouseDown only: their releases record nothing and the state stays
    // HOVER.
    EXPECT_EQ(Trace(), (Strings{"OnMouseDown 10,10 button 1", "OnMouseDown 10,10 button 2"}));
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::HOVER);
}

TEST_F(ClickableWindowTest, EnterKeepsAPressAndDisabledStillClicks)
{
    const core::ptr<gui::ClickableWindow> button = MakeClickable();
    // With no container, the point is in the parent's frame: 20,20 against the window at 10,10 is
    // local 10,10.
    button->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(20, 20)));
    // ENTER after a press keeps PRESSED instead of switching to HOVER.
    button->HandleEvent(gui::Event(gui::Event::ENTER));
    EXPECT_EQ(button->GetClickState(), gui::ClickableWindow::PRESSED);
    // Disabling after the press does not stop the click on release.
    button->SetEnabled(false);
    button->SetHandler("on_click", "click");
    button->HandleEvent(gui::Event(gui::Event::BUTTON_UP, 0, math::Point(20, 20)));
    EXPECT_EQ(Trace().back(), "Eval(click)");
}

TEST_F(ClickableWindowTest, ReleaseWithoutPressOnlyReportsIt)
{
    const core::ptr<gui::ClickableWindow> button = MakeClickable();
    Place(button);
    Move(120, 60);
    Trace().clear();
    Release(120, 60);
    // A release with no press only reaches OnMouseUp: no state change and no click.
    EXPECT_EQ(Trace(), Strings{"OnMouseUp 10,10"});
}

TEST_F(ClickableWindowTest, ClickableTagMakesAnEnabledClickableWindow)
{
    const core::ptr<gui::Window> window = guitest::Build("<clickable id='c' w='5' h='5'/>");
    ASSERT_TRUE(dynamic_cast<gui::ClickableWindow*>(window.Get()));
    EXPECT_TRUE(window->IsEnabled());
}

using Checkable = Hooked<gui::CheckableWindow>;

class CheckableWindowTest : public ClickableWindowTest
{
protected:
    // The on_check and on_uncheck code carries the id, so the trace shows which box ran.
    core::ptr<Checkable> MakeBound(const std::string& id)
    {
        TiXmlDocument document;
        document.Parse(("<checkbox id='" + id +
                        "' x='10' y='10' w='50' h='50' value_key='sound_on'>"
                        "<handlers><handler name='on_check' code='check " +
                        id +
                        "'/>"
                        "<handler name='on_uncheck' code='uncheck " +
                        id + "'/></handlers></checkbox>")
                           .c_str());
        return core::ptr<Checkable>(new Checkable(document.RootElement()));
    }

    void Click(gui::Window& window)
    {
        // The point is in the parent's frame; 20,20 against a window at 10,10 reaches the hooks as
        // 10,10.
        window.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(20, 20)));
        window.HandleEvent(gui::Event(gui::Event::BUTTON_UP, 0, math::Point(20, 20)));
    }

    static Value Key() { return core::Context::Instance()->Get("sound_on"); }
};

TEST_F(CheckableWindowTest, BoundWindowTogglesTheContextValue)
{
    // The string yes makes the box start checked, and the first click stores a BOOL in its place.
    core::Context::Instance()->Set("sound_on", Value(std::string("yes")));
    const core::ptr<Checkable> box = MakeBound("box");
    box->SetHandler("on_click", "click");
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(box->IsEnabled());

    Click(*box);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(Key().GetType(), Value::BOOL);
    EXPECT_FALSE(Key().AsBool());
    Click(*box);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(Key().AsBool());

    // The second click ends with the return to hover, the click hook and then on_check, which runs
    // before on_click's Eval.
    const Strings expectedTail = {"OnStateChange from 2", "OnClick 10,10", "Eval(check box)",
                                  "Eval(click)"};
    ASSERT_GE(Trace().size(), expectedTail.size());
    // Only the last four entries are compared, since the first click wrote its own before them.
    EXPECT_EQ(Strings(Trace().end() - 4, Trace().end()), expectedTail);
    // The first click fired on_uncheck exactly once.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Eval(uncheck box)"), 1);
}

TEST_F(CheckableWindowTest, UnboundWindowFlipsItsOwnValue)
{
    // Built without markup, the box has no value_key, keeps its own state and starts unchecked.
    Checkable box("free", math::Rect(10.0f, 10.0f, 60.0f, 60.0f));
    box.SetHandler("on_check", "check");
    box.SetHandler("on_uncheck", "uncheck");
    EXPECT_FALSE(box.IsChecked());
    EXPECT_TRUE(box.IsEnabled());
    for (const char* expected : {"Eval(check)", "Eval(uncheck)", "Eval(check)"})
    {
        Click(box);
        EXPECT_EQ(Trace().back(), expected);
    }
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(CheckableWindowTest, ClickTogglesFromTheKeyNotFromWhatIsShown)
{
    // Both boxes read false when built and start unchecked.
    core::Context::Instance()->Set("sound_on", Value(false));
    const core::ptr<Checkable> first = MakeBound("first");
    const core::ptr<Checkable> second = MakeBound("second");
    Click(*first);
    EXPECT_TRUE(Key().AsBool());
    EXPECT_FALSE(second->IsChecked()) << "keeps its old state until clicked";
    // second still shows unchecked but toggles from the stored true, so it fires uncheck and
    // stores false.
    Click(*second);
    EXPECT_EQ(Trace().back(), "Eval(uncheck second)");
    EXPECT_FALSE(Key().AsBool());
    EXPECT_FALSE(second->IsChecked());
    // first keeps its checked look although the key is false again.
    EXPECT_TRUE(first->IsChecked());
}

} // namespace
