/*
 * Tests the embedded Ruby engine taken from the script test support: evaluation, values made from
 * C++ and read back, globals, calls to top-level functions and garbage collection. The failing
 * cases expect one log line that starts with "EngineRuby: " and a nil result. Methods and globals
 * defined by one Eval stay visible to the next. EvaluateBrokenCode is registered as a functor so
 * that a script can call back into C++, which then evaluates failing code while the outer script
 * is running.
 */
#include "vyr/script/EngineRuby.h"

#include "tests/script/ScriptTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/core/FunctorRegistry.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using scripttest::Evaluate;

// Evaluates code that fails, from inside a script function.
struct EvaluateBrokenCode : core::Functor
{
    // Goes through the engine singleton, so this Eval runs while the calling script's Eval is
    // still in progress.
    void Call() override { script::Engine::Instance()->Eval("raise 'inner'"); }
};

class EngineRubyTest : public testing::Test
{
protected:
    // A reference to the engine that the script test support installs.
    script::EngineRuby& engine = scripttest::InstalledEngine();
    testsupport::LogCapture log;
};

TEST_F(EngineRubyTest, EvaluatesCodeAndKeepsScriptState)
{
    EXPECT_EQ(engine.Eval("6 * 7")->ToInt(), 42);
    engine.Eval("def twice(x); x * 2; end; $kept = 'state'");
    EXPECT_EQ(engine.Eval("twice(21)")->ToInt(), 42);
    EXPECT_EQ(engine.Eval("$kept")->ToString(), "state");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EngineRubyTest, EmptyCodeGivesNilWithoutMessage)
{
    // Empty code gives nil, whose ToString is empty and whose ToBool is true.
    const core::ptr<script::IValue> result = engine.Eval("");
    EXPECT_EQ(result->ToString(), "");
    EXPECT_TRUE(result->ToBool());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EngineRubyTest, ErrorsBecomeOneLogLineAndNil)
{
    struct Case
    {
        const char* code;
        const char* message;
    };
    // The cases are a parse error and a message with a newline, which the log joins with a space.
    // Then come a NameError, exit and throw, which are not StandardError, and an exception whose
    // to_s raises, logged with a fixed text.
    const Case cases[] = {
        {"def (", "syntax error"},
        {"raise 'first line\nsecond line'", "first line second line"},
        {"no_such_name", "undefined local variable or method"},
        {"exit 3", "exit"},
        {"throw :nowhere", "uncaught throw"},
        {"class Broken < StandardError; def to_s; raise 'again'; end; end; raise Broken",
         "exception without a message"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        log.Clear();
        const core::ptr<script::IValue> result = engine.Eval(c.code);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ToString(), "");
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines().front();
        // rfind from position 0 checks that the line starts with the prefix.
        EXPECT_EQ(line.rfind("EngineRuby: ", 0), 0u);
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    // After all these failures, $! is nil, so no exception is left pending in the interpreter.
    EXPECT_EQ(Evaluate("$!.inspect"), "nil");
}

TEST_F(EngineRubyTest, ErrorInNestedEvaluationLeavesOuterCodeRunning)
{
    core::FunctorRegistry::Instance()->Register("evaluate_broken_code",
                                                core::ptr<core::Functor>(new EvaluateBrokenCode()));
    // Only the inner error is logged, and the outer script goes on to set $after.
    engine.Eval("$after = nil; call_functor('evaluate_broken_code'); $after = 'reached'");
    EXPECT_EQ(Evaluate("$after"), "reached");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front(), "EngineRuby: inner");
}

TEST_F(EngineRubyTest, ValuesReadBackByTheirKind)
{
    const core::ptr<script::IValue> empty = engine.CreateValue(std::string());
    EXPECT_EQ(empty->ToString(), "");
    EXPECT_TRUE(empty->ToBool()) << "the empty text is nil, and nil is true";

    const core::ptr<script::IValue> text = engine.CreateValue(std::string("abc"));
    EXPECT_EQ(text->ToString(), "abc");
    // Text is not parsed as a number, so ToFloat gives 0.
    EXPECT_EQ(text->ToFloat(), 0.0f);

    const core::ptr<script::IValue> five = engine.CreateValue(5);
    EXPECT_EQ(five->ToInt(), 5);
    EXPECT_EQ(five->ToFloat(), 5.0f);
    EXPECT_TRUE(five->ToBool());
    // ToString gives text only for strings; numbers and symbols read back as empty.
    EXPECT_EQ(five->ToString(), "");
    // Zero reads as false through ToBool, although 0 is true in Ruby itself.
    EXPECT_FALSE(engine.CreateValue(0)->ToBool());
    EXPECT_EQ(engine.CreateValue(-7)->ToInt(), -7);

    const core::ptr<script::IValue> half = engine.CreateValue(2.5f);
    EXPECT_EQ(half->ToFloat(), 2.5f);
    EXPECT_EQ(half->ToString(), "");

    EXPECT_FALSE(engine.Eval("false")->ToBool());
    // Embedded NUL bytes are kept, so the string's length is 3.
    EXPECT_EQ(engine.Eval("\"a\\0b\"")->ToString(), std::string("a\0b", 3));
    EXPECT_EQ(engine.Eval(":symbol")->ToString(), "");
    // '12' is a string, so ToFloat still gives 0.
    EXPECT_EQ(engine.Eval("'12'")->ToFloat(), 0.0f);
}

TEST_F(EngineRubyTest, ValueOutlivesCollections)
{
    const core::ptr<script::IValue> kept = engine.CreateValue(std::string("kept through GC"));
    // Makes garbage and forces collections, so the check shows that the object behind kept is not
    // reclaimed while kept holds it.
    engine.Eval("200.times { Array.new(1000) { |i| i.to_s } }; GC.start; GC.start");
    EXPECT_EQ(kept->ToString(), "kept through GC");
}

TEST_F(EngineRubyTest, TextValuesSurviveCollectionsAtEveryAllocation)
{
    engine.Eval("def keep(value); $kept_values << value; end; $kept_values = []");
    // GC.stress makes Ruby collect at every allocation. Any text made by CreateValue that is not
    // kept reachable through SetGlobal or Call would then be lost.
    engine.Eval("GC.stress = true");
    for (int round = 0; round < 20; ++round)
    {
        const std::string text = "value " + std::to_string(round);
        engine.SetGlobal("$value", engine.CreateValue(text));
        engine.Eval("$kept_values << $value.dup");
        engine.Call("keep", engine.CreateValue(text + " called"));
    }
    engine.Eval("GC.stress = false");
    // Each of the 20 rounds adds two strings: one through $value.dup and one through keep.
    EXPECT_EQ(Evaluate("$kept_values.size"), "40");
    EXPECT_EQ(Evaluate("$kept_values.last"), "value 19 called");
    // Every kept string has the binary encoding, as does the text from CreateValue and its copies.
    EXPECT_EQ(Evaluate("$kept_values.map(&:encoding).uniq.inspect"), "[#<Encoding:ASCII-8BIT>]");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EngineRubyTest, GlobalsTakeTheirNameWithOrWithoutDollar)
{
    // The leading $ is optional on both set and get, and a global never set reads as nil, that is
    // empty text.
    engine.SetGlobal("$value", engine.CreateValue(std::string("first")));
    EXPECT_EQ(engine.GetGlobal("value")->ToString(), "first");
    engine.SetGlobal("value", engine.CreateValue(9));
    EXPECT_EQ(engine.GetGlobal("$value")->ToInt(), 9);
    EXPECT_EQ(engine.GetGlobal("never_set_anywhere")->ToString(), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EngineRubyTest, GlobalWhoseSetterRaisesIsLogged)
{
    // $! accepts only exceptions, so assigning text raises inside Ruby, and the engine logs it.
    engine.SetGlobal("$!", engine.CreateValue(std::string("not an exception")));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().rfind("EngineRuby: ", 0), 0u);
}

TEST_F(EngineRubyTest, CallsTopLevelFunctionWithItsArgument)
{
    engine.Eval("def remember(value); $remembered = value; 'done'; end");
    // The argument 0 arrives as the Ruby integer 0, as inspect shows.
    const core::ptr<script::IValue> result = engine.Call("remember", engine.CreateValue(0));
    EXPECT_EQ(result->ToString(), "done");
    EXPECT_EQ(Evaluate("$remembered.inspect"), "0");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EngineRubyTest, FailedCallIsLoggedAndGivesNil)
{
    engine.Eval("def refuse(value); raise ArgumentError, 'refused'; end");
    // A function that raises and a name with no function are each logged once and give nil.
    const char* functions[] = {"refuse", "no_function_of_this_name"};
    for (const char* function : functions)
    {
        SCOPED_TRACE(function);
        log.Clear();
        EXPECT_EQ(engine.Call(function, engine.CreateValue(1))->ToString(), "");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines().front().rfind("EngineRuby: ", 0), 0u);
    }
}

TEST_F(EngineRubyTest, RunGCLogsAndCollects)
{
    // RunGC is expected to log exactly one line.
    engine.RunGC();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"EngineRuby: RunGC called"});
}

} // namespace
