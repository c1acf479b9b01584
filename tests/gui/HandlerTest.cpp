/*
 * Tests how a window's named handlers run: inline code against a script function, how a fired
 * value reaches each, which element forms set them, when on_init runs, and the same paths in the
 * real interpreter. Most tests use a recording engine, so each engine request appears as a text
 * such as "Eval(code)" or "Call(f, 0)".
 */
#include "tests/gui/GuiTestSupport.h"
#include "vyr/gui/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

using guitest::GuiTest;
using guitest::RecordingEngineTest;
using Strings = std::vector<std::string>;

class HandlerTest : public RecordingEngineTest
{
protected:
    gui::Window window{"w", math::Rect(0.0f, 0.0f, 10.0f, 10.0f)};
};

TEST_F(HandlerTest, EachFormRunsCodeOrCallsTheFunction)
{
    using Fire = std::function<void(gui::Window&)>;
    struct Case
    {
        const char* name;
        Fire fire;
        Strings withCode;
        Strings withFunction;
    };
    // With code, a value is first published as the global "$value" and then the code is evaluated.
    // With a function, the value is passed as the one argument, and firing with no value passes 0.
    const Case cases[] = {
        {"no value", [](gui::Window& w) { w.FireHandler("on_x"); }, {"Eval(code)"}, {"Call(f, 0)"}},
        {"float",
         [](gui::Window& w) { w.FireHandler("on_x", 0.5f); },
         {"SetGlobal($value, 0.500000)", "Eval(code)"},
         {"Call(f, 0.500000)"}},
        {"integer",
         [](gui::Window& w) { w.FireHandler("on_x", std::int32_t{-3}); },
         {"SetGlobal($value, -3)", "Eval(code)"},
         {"Call(f, -3)"}},
        {"text",
         [](gui::Window& w) { w.FireHandler("on_x", std::string("abc")); },
         {"SetGlobal($value, 'abc')", "Eval(code)"},
         {"Call(f, 'abc')"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui::Window withCode("code", math::Rect());
        withCode.SetHandler("on_x", "code");
        gui::Window withFunction("function", math::Rect());
        withFunction.SetHandlerFunction("on_x", "f");
        gui::Window withBoth("both", math::Rect());
        withBoth.SetHandler("on_x", "code");
        withBoth.SetHandlerFunction("on_x", "f");

        engine.calls.clear();
        c.fire(withCode);
        EXPECT_EQ(engine.calls, c.withCode);
        engine.calls.clear();
        c.fire(withFunction);
        EXPECT_EQ(engine.calls, c.withFunction);
        engine.calls.clear();
        c.fire(withBoth);
        // A window holding both forms evaluates only the code.
        EXPECT_EQ(engine.calls, c.withCode) << "code runs in preference to the function";
    }
}

TEST_F(HandlerTest, UnknownOrEmptyHandlerRunsNothing)
{
    window.SetHandler("on_click", "code");
    window.SetHandler("on_empty", "");
    window.FireHandler("on_update");
    // Names match case-sensitively, so "On_click" does not reach "on_click".
    window.FireHandler("On_click");
    window.FireHandler("on_empty");
    // Empty code runs nothing, and it publishes no "$value" either.
    window.FireHandler("on_empty", 1.0f);
    window.FireHandler("on_missing", std::string("text"));
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(HandlerTest, ElementsGiveCodeFunctionOrText)
{
    TiXmlDocument document;
    // A "code" attribute beats both "function" and the element's text, which is evaluated only
    // when neither attribute is given. For a name given twice, the code wins in either order.
    document.Parse("<probe id='p'><handlers>"
                   "  <handler name='by_code' code='code' function='ignored'>text</handler>"
                   "  <handler name='by_function' function='f'>ignored</handler>"
                   "  <handler name='by_text'>text</handler>"
                   "  <handler name='function_then_code' function='f'/>"
                   "  <handler name='function_then_code' code='code'/>"
                   "  <handler name='code_then_function' code='code'/>"
                   "  <handler name='code_then_function' function='f'/>"
                   "  <handler name='empty'/>"
                   "  <handler code='nameless'/>"
                   "  <other name='other' code='other'/>"
                   "</handlers></probe>");
    guitest::Probe read(document.RootElement());
    const std::pair<const char*, Strings> cases[] = {
        {"by_code", {"Eval(code)"}},
        {"by_function", {"Call(f, 0)"}},
        {"by_text", {"Eval(text)"}},
        {"function_then_code", {"Eval(code)"}},
        {"code_then_function", {"Eval(code)"}},
        {"empty", {}},
        {"other", {}},
        {"", {}},
    };
    for (const auto& [name, expected] : cases)
    {
        SCOPED_TRACE(name);
        engine.calls.clear();
        read.FireHandler(name);
        EXPECT_EQ(engine.calls, expected);
    }
}

TEST_F(HandlerTest, OnInitRunsOnceTheWindowPartIsRead)
{
    guitest::Build("<container id='c' x='1' y='2' w='3' h='4'>"
                   "<handlers><handler name='on_init' code='init'/></handlers>"
                   "<recorder id='child'><handlers><handler name='on_init' code='child init'/>"
                   "</handlers></recorder>"
                   "</container>");
    // The container's own on_init runs before the child's.
    EXPECT_EQ(engine.calls, (Strings{"Eval(init)", "Eval(child init)"}))
        << "the container's own on_init runs before its children exist";
}

TEST_F(HandlerTest, WindowBuiltInCodeRunsNoHandler)
{
    gui::Window built("w", math::Rect());
    built.SetHandler("on_init", "init");
    // Setting on_init on a window built in code does not run it.
    EXPECT_TRUE(engine.calls.empty());
}

// The real interpreter: handler code runs, a value reaches "$value" and
// stays there, an empty text arrives as nil.
TEST_F(GuiTest, HandlersRunInTheInterpreter)
{
    gui::Window window("w", math::Rect());
    // Resets "$value" so the checks below start from nil, and defines the function the "on_pick"
    // handler calls.
    script::Engine::Instance()->Eval("$value = nil; def note(v); $noted = v.inspect; end");
    window.SetHandler("on_change", "$seen = $value.inspect");
    window.SetHandlerFunction("on_pick", "note");

    window.FireHandler("on_change", std::string("abc"));
    EXPECT_EQ(Global("$seen"), "\"abc\"");
    window.FireHandler("on_change", std::string());
    // An empty text arrives in the script as nil, not as an empty string.
    EXPECT_EQ(Global("$seen"), "nil");
    window.FireHandler("on_change", 2.5f);
    EXPECT_EQ(Global("$seen"), "2.5");
    window.FireHandler("on_pick", std::int32_t{7});
    EXPECT_EQ(Global("$noted"), "7");
    window.FireHandler("on_pick");
    // A function handler fired with no value receives 0.
    EXPECT_EQ(Global("$noted"), "0");
    // The function calls leave "$value" untouched, so it still holds the float from the last code
    // handler.
    EXPECT_EQ(Global("$value"), "2.5") << "kept until the next value handler with code";
}

} // namespace
