#include "vyr/gui/Window.h"

#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

using guitest::GuiTest;
using Strings = std::vector<std::string>;

class WindowHandlerTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        script::Engine::Instance()->Eval(
            "$ran = nil; def note_argument(value); $ran = \"function #{value.inspect}\"; end");
    }

    gui::Window window{"w", math::Rect(0.0f, 0.0f, 10.0f, 10.0f)};
};

TEST_F(WindowHandlerTest, CodeIsEvaluated)
{
    window.SetHandler("on_click", "$ran = 'code'");
    window.FireHandler("on_click");
    EXPECT_EQ(Global("$ran"), "code");
}

TEST_F(WindowHandlerTest, FunctionIsCalledWithZero)
{
    window.SetHandlerFunction("on_click", "note_argument");
    window.FireHandler("on_click");
    EXPECT_EQ(Global("$ran"), "function 0");
}

TEST_F(WindowHandlerTest, CodeWinsOverFunctionWhateverTheOrder)
{
    gui::Window other("other", math::Rect());
    window.SetHandlerFunction("on_click", "note_argument");
    window.SetHandler("on_click", "$ran = 'code'");
    other.SetHandler("on_click", "$ran = 'code'");
    other.SetHandlerFunction("on_click", "note_argument");
    for (gui::Window* fired : {&window, &other})
    {
        script::Engine::Instance()->Eval("$ran = nil");
        fired->FireHandler("on_click");
        EXPECT_EQ(Global("$ran"), "code");
    }
}

TEST_F(WindowHandlerTest, UnknownNameDoesNothing)
{
    window.SetHandler("on_click", "$ran = 'code'");
    window.FireHandler("on_update");
    window.FireHandler("On_click");
    EXPECT_EQ(Global("$ran"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WindowHandlerTest, FailingHandlerIsLoggedAndLeavesTheWindow)
{
    window.SetHandler("on_click", "raise 'broken handler'");
    window.FireHandler("on_click");
    EXPECT_EQ(log.Lines(), Strings{"EngineRuby: broken handler"});
}

TEST_F(WindowHandlerTest, ReadsHandlersFromElements)
{
    TiXmlDocument document;
    document.Parse("<container id='c'><handlers>"
                   "  <handler name='by_function' function='note_argument'/>"
                   "  <handler name='by_text'>$ran = 'text'</handler>"
                   "  <handler name='both' function='note_argument'/>"
                   "  <handler name='both' code=\"$ran = 'code'\"/>"
                   "  <handler code=\"$ran = 'nameless'\"/>"
                   "  <handler name='empty'/>"
                   "</handlers></container>");
    const gui::Window read(document.RootElement());
    gui::Window& handlers = const_cast<gui::Window&>(read);
    const std::pair<const char*, const char*> cases[] = {
        {"by_function", "function 0"},
        {"by_text", "text"},
        {"both", "code"},
        {"empty", ""},
    };
    for (const auto& [name, expected] : cases)
    {
        SCOPED_TRACE(name);
        script::Engine::Instance()->Eval("$ran = nil");
        handlers.FireHandler(name);
        EXPECT_EQ(Global("$ran"), expected);
    }
}

TEST_F(WindowHandlerTest, OnInitRunsAtTheEndOfTheWindowPart)
{
    TiXmlDocument document;
    document.Parse("<container id='c' x='1' y='2' w='3' h='4'>"
                   "<handlers><handler name='on_init' code=\"$ran = 'init'\"/></handlers>"
                   "<container id='child'/>"
                   "</container>");
    const gui::Window plain(document.RootElement());
    EXPECT_EQ(Global("$ran"), "init");
    EXPECT_EQ(plain.GetId(), "c");
    EXPECT_EQ(plain.GetRect(), math::Rect(1.0f, 2.0f, 4.0f, 6.0f));
    EXPECT_TRUE(plain.GetChildren().IsEmpty()) << "a plain window creates no children";
    EXPECT_FALSE(plain.IsEnabled());
}

TEST_F(WindowHandlerTest, ScriptFunctionsDriveTheRoot)
{
    script::Engine::Instance()->Eval("$popped = nil; gui_load('gui/first.xml'); gui_push");
    script::Engine::Instance()->Eval("gui_load('gui/second.xml')");
    EXPECT_EQ(ChildIds(*root), Strings{"second"});
    EXPECT_EQ(scripttest::Evaluate("gui_pop.inspect"), "nil");
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(Global("$popped"), "first");
    log.Clear();
    script::Engine::Instance()->Eval("gui_load(42)");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().rfind("EngineRuby: ", 0), 0u);
}

} // namespace
