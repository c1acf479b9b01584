/*
 * Drives the GUI's script bindings for screens and windows through the interpreter. Each step runs
 * as script code whose inspected value is compared, and then the root's children, window flags or
 * script globals are checked. Unknown paths and missing files are expected to return nil and
 * change nothing. A file name that is not text must give exactly one logged interpreter error.
 */
#include "vyr/gui/ScriptFunctions.h"

#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using guitest::GuiTest;
using Strings = std::vector<std::string>;

class ScriptFunctionsTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Clears the globals the screen files write, so load counts and $popped belong to this
        // test only.
        script::Engine::Instance()->Eval("$first_loads = $second_loads = $popped = nil");
    }

    // What the code returns, as the interpreter shows it.
    static std::string Run(const std::string& code)
    {
        // The parentheses let the code be several statements joined by semicolons before .inspect,
        // so nil comes back as the text "nil" and a string comes back in quotes.
        return script::Engine::Instance()->Eval("(" + code + ").inspect")->ToString();
    }
};

// One step of a script session: the code, what it returns, and the root's
// children afterwards.
struct Step
{
    const char* code;
    const char* result;
    Strings children;
};

TEST_F(ScriptFunctionsTest, ScreenFunctionsChangeTheTree)
{
    // The second gui_pop and the second gui_pop2 run with nothing saved and must change nothing;
    // loading a missing file after gui_clear leaves the root empty.
    const Step steps[] = {
        {"gui_load('gui/first.xml')", "nil", {"status", "panel"}},
        {"gui_load_nc('gui/second.xml')", "nil", {"second", "status", "panel"}},
        {"gui_push", "nil", {"second", "status", "panel"}},
        {"gui_load('gui/scene.xml')", "nil", {"scene"}},
        {"gui_pop", "nil", {"second", "status", "panel"}},
        {"gui_pop", "nil", {"second", "status", "panel"}},
        {"gui_push2", "nil", {"second", "status", "panel"}},
        {"gui_load('gui/scene.xml')", "nil", {"scene"}},
        {"gui_pop2", "nil", {"second", "status", "panel"}},
        {"gui_pop2", "nil", {"second", "status", "panel"}},
        {"gui_clear", "nil", {}},
        {"gui_load('gui/no_such_screen.xml')", "nil", {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.code);
        EXPECT_EQ(Run(step.code), step.result);
        EXPECT_EQ(ChildIds(*root), step.children);
    }
    // Each file loads twice: once by its own call and once when the first gui_pop reloads what
    // gui_push noted, since gui_pop2 brings windows back without loading.
    EXPECT_EQ(Global("$first_loads"), "2");
    EXPECT_EQ(Global("$second_loads"), "2");
}

// One step of a script session on the test screen: the code and the flags of
// the windows "menu" and "menu/play" afterwards.
struct FlagStep
{
    const char* code;
    bool menuVisible;
    bool playVisible;
    bool playEnabled;
};

TEST_F(ScriptFunctionsTest, WindowFunctionsChangeOneFlagOfTheWindowAtThePath)
{
    root->Load("gui/script_screen.xml", true);
    // Holding the windows lets their flags be read directly after each script call.
    const core::ptr<gui::Window> menu = root->FindChild("menu");
    const core::ptr<gui::Window> play = root->FindChild("menu/play");
    log.Clear();
    // Each flag changes alone: hiding menu leaves play's own visible flag set, and paths naming no
    // window change nothing.
    const FlagStep steps[] = {
        {"window_hide('menu/play')", true, false, true},
        {"window_show('menu/play')", true, true, true},
        {"window_hide('menu'); window_show('menu/play')", false, true, true},
        {"window_disable('menu/play')", false, true, false},
        {"window_enable('menu/play')", false, true, true},
        {"window_hide('menu/none'); window_disable('none/play')", false, true, true},
    };
    for (const FlagStep& step : steps)
    {
        SCOPED_TRACE(step.code);
        EXPECT_EQ(Run(step.code), "nil");
        EXPECT_EQ(menu->IsVisible(), step.menuVisible);
        EXPECT_EQ(play->IsVisible(), step.playVisible);
        EXPECT_EQ(play->IsEnabled(), step.playEnabled);
    }
    // No step touched menu's enabled flag or menu/quit, so these show that the functions reach
    // just the window at the path.
    EXPECT_TRUE(menu->IsEnabled());
    EXPECT_TRUE(root->FindChild("menu/quit")->IsVisible());

    // Setting a handler on a missing path also returns nil, and the empty log after firing play's
    // on_click shows that neither call logged anything.
    EXPECT_EQ(Run("window_set_handler_code('menu/play', 'on_click', '$clicked = :play')"), "nil");
    EXPECT_EQ(Run("window_set_handler_code('menu/none', 'on_click', '$clicked = :none')"), "nil");
    play->FireHandler("on_click");
    EXPECT_EQ(Global("$clicked"), "play");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScriptFunctionsTest, PushTwoKeepsTheVeryWindows)
{
    root->Load("gui/first.xml", true);
    const core::ptr<gui::Window> panel = root->FindChild("panel");
    EXPECT_EQ(Run("gui_push2; gui_load('gui/scene.xml'); gui_pop2; $popped"), "\"first\"");
    EXPECT_EQ(root->FindChild("panel"), panel);
    // Only one load took place: gui_pop2 restores the saved windows without loading first.xml
    // again.
    EXPECT_EQ(Global("$first_loads"), "1");
}

TEST_F(ScriptFunctionsTest, FileNameThatIsNoTextIsOneLoggedError)
{
    root->Load("gui/scene.xml", true);
    log.Clear();
    script::Engine::Instance()->Eval("gui_load(nil)");
    // The conversion error is caught and logged as one line, and the root keeps the scene loaded
    // before.
    EXPECT_EQ(log.Lines(), Strings{"EngineRuby: no implicit conversion of nil into String"});
    EXPECT_EQ(ChildIds(*root), Strings{"scene"});
}

} // namespace
