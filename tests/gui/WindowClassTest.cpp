/*
 * Checks the script classes Window and RootWindow, whose objects wrap windows held by core::ptr,
 * so a window a script holds outlives its screen until the collector frees the object. The tests
 * cover ids, visibility and enabled flags, handlers, loading children, lookup by path, focus,
 * properties by name, state changes, misuse, and collection under stress. Each test starts on
 * gui/first.xml with panel held in $panel and an empty log. Run evaluates code and returns its
 * inspect text. Tests that check a release scrub the stack before running the collector.
 */
#include "vyr/gui/WindowClass.h"

#include "tests/gui/GuiTestSupport.h"
#include "vyr/core/Property.h"
#include "vyr/input/Keyboard.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using guitest::GuiTest;
using Strings = std::vector<std::string>;

// Overwrites the stack below the caller, so that no stale copy of a script
// object left there by earlier calls keeps the object from the collector,
// which also scans the machine stack.
[[gnu::noinline]] void ScrubStack()
{
    // The area is large and volatile, so the compiler keeps each write and the zeroing reaches
    // below the frames of earlier calls.
    volatile char area[64 * 1024];
    for (volatile char& byte : area)
    {
        byte = 0;
    }
}

// A window with the property "caption".
class Captioned : public gui::Window
{
public:
    Captioned() : Window("captioned", math::Rect(0, 0, 10, 10))
    {
        // Registers "caption" with its getter and setter, so scripts reach it through get and set.
        m_properties.Add("caption", std::make_unique<core::Property<Captioned>>(
                                        this, &Captioned::GetCaption, &Captioned::SetCaption));
    }

    Value GetCaption() const { return Value(m_caption); }
    // Any value is kept as its text.
    void SetCaption(const Value& caption) { m_caption = caption.ToString(); }

private:
    std::string m_caption;
};

class WindowClassTest : public GuiTest
{
protected:
    static void SetUpTestSuite()
    {
        GuiTest::SetUpTestSuite();
        // The classes must exist before any test wraps a window or runs code that names them.
        Window::InitRuby();
    }

    // The first screen, with its window "panel" held by the script global
    // $panel.
    void SetUp() override
    {
        GuiTest::SetUp();
        root->Load("gui/first.xml", true);
        // The global keeps a script reference to panel, which
        // HeldWindowOutlivesItsScreenUntilCollected relies on.
        HoldInGlobal("$panel", root->GetChildren().Find("panel"));
        log.Clear();
    }

    static void HoldInGlobal(const char* global, const core::ptr<gui::Window>& window)
    {
        rb_gv_set(global, Window::ToRuby(window));
    }

    // What the code returns, as the interpreter shows it.
    static std::string Run(const std::string& code)
    {
        // The parentheses let code with several statements, such as "a; b", inspect its last
        // value. A call that raises gives an empty string, as MisuseIsOneLoggedError expects.
        return script::Engine::Instance()->Eval("(" + code + ").inspect")->ToString();
    }
};

TEST_F(WindowClassTest, DefinesBothClassesAndLogsEachStep)
{
    // A second call, after the suite's, still logs each of the four steps.
    Window::InitRuby();
    EXPECT_EQ(log.Lines(),
              (Strings{"Window::InitRuby start", "Window::InitRuby Window class creation ok",
                       "Window::InitRuby RootWindow class creation ok", "Window::InitRuby done"}));
    EXPECT_EQ(Global("Window.superclass"), "Object");
    EXPECT_EQ(Global("RootWindow.superclass"), "Window");
}

TEST_F(WindowClassTest, MethodsActOnTheHeldWindow)
{
    const core::ptr<gui::Window> panel = root->GetChildren().Find("panel");
    // Only true counts as true for the flags: 1, nil and the text 'yes' all switch them off.
    // set_handler stores code that FireHandler runs after the loop, and load_childs adds the
    // file's windows to panel.
    const struct
    {
        const char* code;
        const char* result;
        bool visible;
        bool enabled;
    } cases[] = {
        {"$panel.id", "\"panel\"", true, true},
        {"$panel.id.encoding", "#<Encoding:ASCII-8BIT>", true, true},
        {"$panel.visible?", "true", true, true},
        {"$panel.visible = 1; $panel.visible?", "false", false, true},
        {"$panel.visible = true; $panel.visible?", "true", true, true},
        {"$panel.visible = nil; $panel.visible?", "false", false, true},
        {"$panel.visible = true; $panel.enabled = 'yes'; $panel.enabled?", "false", true, false},
        {"$panel.enabled = true; $panel.enabled?", "true", true, true},
        {"$panel.set_handler('on_test', '$handled = :code')", "nil", true, true},
        {"$panel.load_childs('gui/second.xml')", "nil", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Run(c.code), c.result);
        EXPECT_EQ(panel->IsVisible(), c.visible);
        EXPECT_EQ(panel->IsEnabled(), c.enabled);
    }
    panel->FireHandler("on_test");
    EXPECT_EQ(Global("$handled"), "code");
    // The loaded child second comes before panel's own child inner.
    EXPECT_EQ(ChildIds(*panel), (Strings{"second", "inner"}));
}

TEST_F(WindowClassTest, LookupByPathGivesNewObjects)
{
    root->Load("gui/script_screen.xml", true);
    log.Clear();
    // Only lookups through RootWindow log a line, and that line names the last element of the
    // path. Each lookup makes a new script object, so two results for one window are not equal?,
    // and a missing path gives nil.
    const struct
    {
        const char* code;
        const char* result;
        Strings logLines;
    } cases[] = {
        {"RootWindow.get_child('menu').id", "\"menu\"", {"rb_root_window_get_child  #menu"}},
        {"RootWindow.get_child('menu/play').id", "\"play\"", {"rb_root_window_get_child  #play"}},
        {"RootWindow.get_child('none')", "nil", {}},
        {"$menu = RootWindow.get_child('menu'); $menu.get_child('quit').id",
         "\"quit\"",
         {"rb_root_window_get_child  #menu"}},
        {"$menu.get_child('play').equal?($menu.get_child('play'))", "false", {}},
        {"$menu.get_child('none')", "nil", {}},
        {"$panel.get_child('inner').id", "\"inner\"", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        log.Clear();
        EXPECT_EQ(Run(c.code), c.result);
        EXPECT_EQ(log.Lines(), c.logLines);
    }
}

TEST_F(WindowClassTest, FocusGoesToTheWindowAtThePath)
{
    root->Load("gui/script_screen.xml", true);
    const gui::Window* play = root->FindChild("menu/play").Get();
    // A path with no window gives nil and leaves the focus where it was.
    EXPECT_EQ(Run("RootWindow.set_focus('menu/play')"), "nil");
    EXPECT_TRUE(root->HasFocus(play));
    EXPECT_EQ(Run("RootWindow.set_focus('menu/none')"), "nil");
    EXPECT_TRUE(root->HasFocus(play));
    // Loading an empty screen drops the focus before the next test.
    root->Load("gui/empty.xml", true);
}

TEST_F(WindowClassTest, WindowFocusedByAScriptOutlivesItsScreen)
{
    auto* keyboard = new guitest::FakeKeyboard();
    input::Keyboard::Instance()->SetImplementation(keyboard);
    root->Load("gui/script_screen.xml", true);
    Run("RootWindow.set_focus('menu/quit')");
    ScrubStack();
    script::Engine::Instance()->RunGC();
    log.Clear();
    // Once play has the focus, clearing the screen does not delete it.
    Run("RootWindow.set_focus('menu/play'); gui_clear");
    EXPECT_FALSE(log.Contains("DELETE Window #play"));
    // A key press and release then run through Update while play is focused and off the screen.
    keyboard->down = {65};
    root->Update();
    keyboard->down.clear();
    root->Update();

    // 'none' names no window. The reloaded screen's quit then takes the focus, and after
    // collection the old play is deleted.
    Run("RootWindow.set_focus('none'); gui_load('gui/script_screen.xml')");
    Run("RootWindow.set_focus('menu/quit')");
    ScrubStack();
    script::Engine::Instance()->RunGC();
    EXPECT_TRUE(log.Contains("DELETE Window #play")) << "released once another has the focus";
    input::Keyboard::Instance()->SetImplementation(nullptr);
}

// Freezing the class lasts for the process, so the test runs in a child.
TEST_F(WindowClassTest, FocusOnAFrozenRootRaisesAndKeepsNoReference)
{
    // The threadsafe style runs the child in a fresh process, so the freeze reaches no other test.
    // The exit code is 0 only when all three checks hold.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto focusOnFrozenRoot = [this]
    {
        root->Load("gui/script_screen.xml", true);
        const gui::Window* play = root->FindChild("menu/play").Get();
        Run("RootWindow.freeze");
        log.Clear();
        Run("RootWindow.set_focus('menu/play')");
        // The frozen class makes set_focus raise, giving exactly one logged line with that prefix.
        const bool raised = log.Lines().size() == 1 &&
                            log.Lines().front().rfind("EngineRuby: can't modify frozen", 0) == 0;
        const bool unchanged = !root->HasFocus(play);
        root->Load("gui/empty.xml", true);
        ScrubStack();
        script::Engine::Instance()->RunGC();
        // play is still deleted after its screen goes and collection runs, so the failed call kept
        // no reference.
        const bool released = log.Contains("DELETE Window #play");
        std::exit(raised && unchanged && released ? 0 : 1);
    };
    EXPECT_EXIT(focusOnFrozenRoot(), testing::ExitedWithCode(0), "");
}

TEST_F(WindowClassTest, PropertiesByName)
{
    root->AddChild(core::ptr<gui::Window>(new Captioned()));
    Run("$captioned = RootWindow.get_child('captioned')");
    EXPECT_EQ(Run("$captioned.get('caption')"), "\"\"");
    EXPECT_EQ(Run("$captioned.set('caption', 'Play')"), "nil");
    EXPECT_EQ(Run("$captioned.get('caption')"), "\"Play\"");
    // set ignores an unknown property name, and get reads it as an empty string; panel has no
    // caption and reads the same.
    EXPECT_EQ(Run("$captioned.set('colour', 'red'); $captioned.get('colour')"), "\"\"");
    EXPECT_EQ(Run("$panel.get('caption')"), "\"\"");
}

TEST_F(WindowClassTest, StatesSwitchOverTheGivenOrTheWindowsOwnTime)
{
    root->Load("gui/script_screen.xml", true);
    const core::ptr<gui::Window> menu = root->FindChild("menu");
    Run("$menu = RootWindow.get_child('menu')");
    const struct
    {
        const char* code;
        const char* state;
    } steps[] = {
        {"$menu.set_state('big', 0)", "big"},         {"$menu.set_state('default')", "big"},
        {"$menu.set_state('default', 0)", "default"}, {"RootWindow.set_state('big', 0)", "big"},
        {"RootWindow.set_state('default')", "big"},
    };
    // Time 0 switches at once. Without a time the window's own transition time applies, so the
    // current state is still big right after. RootWindow.set_state changes the menu's state as
    // well.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.code);
        EXPECT_EQ(Run(step.code), "nil");
        EXPECT_EQ(menu->GetCurrentState().name, step.state);
    }
}

// Scripts cannot make Window objects; wrong arguments raise.
TEST_F(WindowClassTest, MisuseIsOneLoggedError)
{
    const char* calls[] = {"Window.new",
                           "RootWindow.new",
                           "Window.allocate",
                           "Class.new(Window).new",
                           "$panel.load_childs(nil)",
                           "$panel.set_handler('on_test', 5)",
                           "$panel.id(1)",
                           "$panel.set_state",
                           "$panel.set_state('big', 'soon')",
                           "$panel.set_state('big', 1, 2)",
                           "RootWindow.set_state(:big)",
                           "RootWindow.get_child(nil)"};
    // Each call gives an empty result and exactly one log line starting with "EngineRuby: ".
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        log.Clear();
        EXPECT_EQ(Run(call), "");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines().front().rfind("EngineRuby: ", 0), 0u) << log.Lines().front();
    }
}

TEST_F(WindowClassTest, HeldWindowOutlivesItsScreenUntilCollected)
{
    // gui_clear takes panel off the screen, yet $panel still answers with its id.
    EXPECT_EQ(Run("gui_clear; $panel.id"), "\"panel\"");
    EXPECT_FALSE(root->FindChild("panel"));
    log.Clear();
    // Dropping the last script reference and collecting frees the script object and deletes the
    // window.
    script::Engine::Instance()->Eval("$panel = nil");
    ScrubStack();
    script::Engine::Instance()->RunGC();
    EXPECT_TRUE(log.Contains("Window rb_free #panel"));
    EXPECT_TRUE(log.Contains("DELETE Window #panel"));
}

TEST_F(WindowClassTest, HandlersWithTextValuesSurviveCollectionsAtEveryAllocation)
{
    const core::ptr<gui::Window> panel = root->GetChildren().Find("panel");
    script::Engine::Instance()->Eval("$seen = []; def remember(value); $seen << value; end");
    panel->SetHandler("on_change", "$seen << $value; $last = RootWindow.get_child('panel')");
    panel->SetHandlerFunction("on_enter", "remember");
    // With stress on, the collector runs at each allocation, so the handler codes and the text
    // values passed to them must stay reachable throughout each call.
    script::Engine::Instance()->Eval("GC.stress = true");
    for (int round = 0; round < 10; ++round)
    {
        panel->FireHandler("on_change", "changed " + std::to_string(round));
        panel->FireHandler("on_enter", "entered " + std::to_string(round));
    }
    script::Engine::Instance()->Eval("GC.stress = false");
    // Ten rounds of two handlers give twenty entries, and the last comes from on_enter through
    // remember.
    EXPECT_EQ(Global("$seen.size"), "20");
    EXPECT_EQ(Global("$seen.last"), "entered 9");
    EXPECT_EQ(Global("$last.id"), "panel");
}

} // namespace
