#include "vyr/gui/WindowClass.h"

#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using guitest::GuiTest;
using Strings = std::vector<std::string>;

class WindowClassTest : public GuiTest
{
protected:
    static void SetUpTestSuite()
    {
        GuiTest::SetUpTestSuite();
        Window::InitRuby();
    }

    // The first screen, with its window "panel" held by the script global
    // $panel.
    void SetUp() override
    {
        GuiTest::SetUp();
        root->Load("gui/first.xml", true);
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
        return script::Engine::Instance()->Eval("(" + code + ").inspect")->ToString();
    }
};

TEST_F(WindowClassTest, DefinesBothClassesAndLogsEachStep)
{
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
    EXPECT_EQ(ChildIds(*panel), (Strings{"second", "inner"}));
}

TEST_F(WindowClassTest, ScriptsCannotMakeWindowObjects)
{
    const char* calls[] = {"Window.new", "RootWindow.new", "Window.allocate",
                           "Class.new(Window).new"};
    for (const char* call : calls)
    {
        SCOPED_TRACE(call);
        log.Clear();
        EXPECT_EQ(Run(call), "");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines().front().rfind("EngineRuby: ", 0), 0u) << log.Lines().front();
    }
}

TEST_F(WindowClassTest, WrongArgumentsAreOneLoggedError)
{
    const char* calls[] = {"$panel.load_childs(nil)", "$panel.set_handler('on_test', 5)",
                           "$panel.id(1)"};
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
    root->Clear();
    EXPECT_EQ(Run("$panel.id"), "\"panel\"");
    log.Clear();
    script::Engine::Instance()->Eval("$panel = nil");
    script::Engine::Instance()->RunGC();
    EXPECT_TRUE(log.Contains("Window rb_free #panel"));
    EXPECT_TRUE(log.Contains("DELETE Window #panel"));
}

} // namespace
