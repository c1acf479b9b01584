/*
 * Checks how the root window loads screens from gui files, keeps a stack of loaded files with
 * their handlers for Push and Pop, and releases windows on Clear. Results are read from the root's
 * child ids, the script globals the screens' handlers set, and the log. Later tests run handlers
 * that replace the screen or run a nested frame from inside Update, and check that the handling
 * window lives until its handler returns and that each key change is reported once.
 */
#include "vyr/gui/RootWindow.h"

#include "tests/gui/GuiTestSupport.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/input/Keyboard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using guitest::GuiTest;
using guitest::Probe;
using Strings = std::vector<std::string>;

class RootWindowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Handlers in the screens set these globals, so an empty result below means the handler
        // did not run in this test.
        script::Engine::Instance()->Eval("$first_loads = $second_loads = $escaped = $popped = nil");
        root->SetRect(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
    }
};

TEST_F(RootWindowTest, LoadBuildsTheScreenAndFiresOnLoad)
{
    root->Load("gui/first.xml", true);
    // The root takes its rectangle from the file, replacing the 800x600 set in SetUp.
    EXPECT_EQ(root->GetRect(), math::Rect(10.0f, 20.0f, 310.0f, 220.0f));
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(ChildIds(*root->GetChildren().Find("panel")), Strings{"inner"});
    EXPECT_EQ(Global("$first_loads"), "1");
    // A load raises the change flag; the scene switch test shows it cleared once the update
    // returns.
    EXPECT_TRUE(root->IsTreeChanged());
}

TEST_F(RootWindowTest, LoadWithoutClearingAddsWindowsAndReplacesHandlers)
{
    root->Load("gui/first.xml", true);
    root->Load("gui/second.xml", false);
    // Windows of a file loaded without clearing come ahead of those already there.
    EXPECT_EQ(ChildIds(*root), (Strings{"second", "status", "panel"}));
    EXPECT_EQ(root->GetRect(), math::Rect(10.0f, 20.0f, 310.0f, 220.0f))
        << "a file without a rectangle keeps the root's";
    root->FireHandler("on_esc");
    EXPECT_EQ(Global("$escaped"), "") << "the first file's handlers are gone";
    EXPECT_EQ(Global("$second_loads"), "1");

    root->Load("gui/first.xml", true);
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    root->FireHandler("on_esc");
    EXPECT_EQ(Global("$escaped"), "first");
}

TEST_F(RootWindowTest, FileThatDoesNotParseIsLoggedAndAddsNothing)
{
    root->Load("gui/first.xml", true);
    log.Clear();
    root->Load("gui/broken.xml", false);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "LOAD: gui/broken.xml");
    const std::string prefix = "Error loading gui: gui/broken.xml : ";
    // rfind at position 0 tests the prefix; the parser's message follows it and must not be empty.
    EXPECT_EQ(log.Lines()[1].rfind(prefix, 0), 0u) << log.Lines()[1];
    EXPECT_GT(log.Lines()[1].size(), prefix.size());
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    root->FireHandler("on_esc");
    EXPECT_EQ(Global("$escaped"), "first") << "the handlers stay";
}

TEST_F(RootWindowTest, MissingFileIsLoggedAndChangesNothingMore)
{
    root->Load("gui/first.xml", true);
    log.Clear();
    root->Load("gui/no_such_screen.xml", false);
    EXPECT_EQ(log.Lines(), (Strings{"LOAD: gui/no_such_screen.xml",
                                    "Error loading gui: gui/no_such_screen.xml : not found"}));
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(root->GetRect(), math::Rect(10.0f, 20.0f, 310.0f, 220.0f));
    root->FireHandler("on_esc");
    EXPECT_EQ(Global("$escaped"), "first") << "the handlers stay";

    // The count of 2 below is the first load's error plus the one from Pop loading the saved files
    // again.
    root->Push();
    root->Pop();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}))
        << "the missing file was noted among the loaded ones and is tried again";
    EXPECT_EQ(log.Count("Error loading gui: gui/no_such_screen.xml : not found"), 2);
}

TEST_F(RootWindowTest, IncludeTakesThePlaceOfInlineChildren)
{
    script::Engine::Instance()->Eval("$include_loaded_into = $include_handlers_read = nil");
    root->Load("gui/host.xml", true);
    const core::ptr<gui::Window> host = root->GetChildren().Find("host");
    ASSERT_TRUE(host);
    EXPECT_EQ(ChildIds(*host), Strings{"from_include"})
        << "neither the inline child nor the include's own filename";
    // The include's handler names the window it was loaded into.
    EXPECT_EQ(Global("$include_loaded_into"), "host");
    host->FireHandler("on_esc");
    EXPECT_EQ(Global("$include_handlers_read"), "") << "an include's handlers element is not read";
}

TEST_F(RootWindowTest, IncludesThatLoopAreCutWhereTheyWouldRepeat)
{
    // loop_a includes loop_b and itself; loop_b includes loop_a again.
    root->Load("gui/loop_root.xml", true);
    const core::ptr<gui::Window> top = root->GetChildren().Find("top");
    ASSERT_TRUE(top);
    // a_self and b_host are the two places where loop_a would repeat; both stay empty and each
    // logs one includes-itself line.
    EXPECT_EQ(ChildIds(*top), (Strings{"a_self", "a_host"}));
    const core::ptr<gui::Window> bHost =
        top->GetChildren().Find("a_host")->GetChildren().Find("b_host");
    ASSERT_TRUE(bHost);
    EXPECT_TRUE(ChildIds(*bHost).empty());
    EXPECT_TRUE(ChildIds(*top->GetChildren().Find("a_self")).empty());
    const auto cuts = std::count(log.Lines().begin(), log.Lines().end(),
                                 "Error loading gui: gui/loop_a.xml : includes itself");
    EXPECT_EQ(cuts, 2);
}

TEST_F(RootWindowTest, PopRebuildsThePushedScreen)
{
    root->Load("gui/first.xml", true);
    const core::ptr<gui::Window> firstPanel = root->GetChildren().Find("panel");
    root->Push();
    root->Load("gui/second.xml", true);
    EXPECT_EQ(ChildIds(*root), Strings{"second"});

    root->Pop();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    // Pop loads the file again instead of restoring the old windows, so on_load runs a second time
    // and on_pop runs as well.
    EXPECT_NE(root->GetChildren().Find("panel"), firstPanel) << "built again from the file";
    EXPECT_EQ(Global("$first_loads"), "2");
    EXPECT_EQ(Global("$popped"), "first");
    root->FireHandler("on_esc");
    EXPECT_EQ(Global("$escaped"), "first");
}

TEST_F(RootWindowTest, PopRestoresTheHandlersSavedWithTheFiles)
{
    root->Load("gui/first.xml", true);
    root->Push();
    // Set after the first Push, this handler is not in the first saved entry, and the second Push
    // saves the handlers as second.xml's load replaced them.
    root->SetHandler("on_pop", "$popped = 'saved'");
    root->Load("gui/second.xml", false);
    root->Push();
    root->Load("gui/first.xml", true);

    root->Pop();
    EXPECT_EQ(ChildIds(*root), (Strings{"second", "status", "panel"}));
    EXPECT_EQ(Global("$popped"), "") << "the handlers saved second hold no on_pop";
    root->Pop();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(Global("$popped"), "first");
}

TEST_F(RootWindowTest, PopWithNothingPushedDoesNothing)
{
    root->Load("gui/first.xml", true);
    // With an empty stack Pop keeps the screen and runs no on_pop.
    root->Pop();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(Global("$popped"), "");
}

TEST_F(RootWindowTest, ClearReleasesEveryWindowAndCollects)
{
    root->Load("gui/first.xml", true);
    const core::ptr<gui::Window> kept = root->GetChildren().Find("panel");
    log.Clear();
    root->Clear();
    EXPECT_TRUE(root->GetChildren().IsEmpty());
    // The script collector runs before the children go; each child is logged with its reference
    // count, and only status, held by the list alone, is deleted, while panel, also held by kept,
    // is not.
    EXPECT_EQ(log.Lines(),
              (Strings{"EngineRuby: RunGC called", "WindowList:Clear delete child #status (1 refs)",
                       "DELETE Window #status", "WindowList:Clear delete child #panel (2 refs)"}));
    EXPECT_EQ(ChildIds(*kept), Strings{"inner"}) << "a window held elsewhere survives";
}

// Switches scenes the way the application does: loading screens, a frame of
// their own, then the scene's screen.
struct SceneSwitch : core::Functor
{
    void Call() override
    {
        gui::RootWindow* root = gui::RootWindow::Instance();
        // Records whether the window whose handler called this functor is alive before the
        // clearing load.
        switcherAliveInside = Probe::Alive().count("switcher") == 1;
        root->Load("gui/second.xml", true);
        // A frame between the two loads, as the application runs one for a loading screen.
        root->Update();
        // The clearing load has dropped switcher from the tree, yet it must still be alive while
        // its handler runs.
        switcherAliveAfterClear = Probe::Alive().count("switcher") == 1;
        if (finish)
        {
            root->Load("gui/scene.xml", true);
        }
    }

    bool finish = true;
    bool switcherAliveInside = false;
    bool switcherAliveAfterClear = false;
};

class SceneSwitchTest : public RootWindowTest, public testing::WithParamInterface<bool>
{
};

TEST_P(SceneSwitchTest, WindowWhoseHandlerSwitchesLivesUntilItReturns)
{
    // The registry holds the functor through core::ptr; the raw pointer is kept only to read its
    // flags after Update.
    auto* sceneSwitch = new SceneSwitch();
    sceneSwitch->finish = GetParam();
    core::FunctorRegistry::Instance()->Register("switch_scene",
                                                core::ptr<core::Functor>(sceneSwitch));
    script::Engine::Instance()->Eval("$behind_updated = $after_switcher_updated = nil");
    root->Load("gui/switch.xml", true);

    // During this update switcher's handler calls switch_scene, which loads screens and runs a
    // frame of its own.
    root->Update();

    EXPECT_TRUE(sceneSwitch->switcherAliveInside);
    EXPECT_TRUE(sceneSwitch->switcherAliveAfterClear) << "held while its handler runs";
    EXPECT_TRUE(Probe::Alive().empty()) << "released once the update returned";
    EXPECT_EQ(Global("$behind_updated"), "") << "the walk stops at the switch";
    EXPECT_EQ(Global("$after_switcher_updated"), "");
    EXPECT_EQ(ChildIds(*root), GetParam() ? Strings{"scene"} : Strings{"second"});
    EXPECT_FALSE(root->IsTreeChanged());
}

INSTANTIATE_TEST_SUITE_P(EndingWithOrWithoutLoad, SceneSwitchTest, testing::Bool());

TEST_F(RootWindowTest, KeyChangesAreReportedOnceAndEscapeRunsOnEsc)
{
    auto* keyboard = new guitest::FakeKeyboard();
    input::Keyboard::Instance()->SetImplementation(keyboard);
    root->Load("gui/first.xml", true);
    root->Update();
    log.Clear();

    // Escape (27) and 65 are held over two frames, and each is logged once, on the frame it goes
    // down.
    keyboard->down = {27, 65};
    root->Update();
    root->Update();
    EXPECT_EQ(log.Lines(), (Strings{"KEYDOWN 27", "KEYDOWN 65"}));
    EXPECT_EQ(Global("$escaped"), "") << "Escape acts when released";

    keyboard->down.clear();
    // The release frame runs on_esc; the frame after it, with nothing held, does not run it again.
    root->Update();
    EXPECT_EQ(Global("$escaped"), "first");
    script::Engine::Instance()->Eval("$escaped = nil");
    root->Update();
    EXPECT_EQ(Global("$escaped"), "");
    input::Keyboard::Instance()->SetImplementation(nullptr);
}

// Draws one frame of its own from inside a handler, as a scene switch does.
struct NestedFrame : core::Functor
{
    void Call() override
    {
        // The flag stops the nested Update from starting another nested frame if a handler calls
        // this functor again inside it.
        if (!inside)
        {
            inside = true;
            gui::RootWindow::Instance()->Update();
            inside = false;
        }
    }
    bool inside = false;
};

TEST_F(RootWindowTest, FrameDrawnInsideAHandlerDoesNotReportTheSameKeyAgain)
{
    auto* keyboard = new guitest::FakeKeyboard();
    input::Keyboard::Instance()->SetImplementation(keyboard);
    core::FunctorRegistry::Instance()->Register("nested_frame",
                                                core::ptr<core::Functor>(new NestedFrame()));
    root->Load("gui/first.xml", true);
    // on_esc counts its runs and runs a nested frame while the Escape release is being handled;
    // that frame must not see the release again, so the count stays at 1.
    root->SetHandler("on_esc", "$escapes = ($escapes || 0) + 1; call_functor('nested_frame')");
    script::Engine::Instance()->Eval("$escapes = nil");
    keyboard->down = {27};
    root->Update();
    keyboard->down.clear();
    root->Update();
    EXPECT_EQ(Global("$escapes"), "1");
    input::Keyboard::Instance()->SetImplementation(nullptr);
}

} // namespace
