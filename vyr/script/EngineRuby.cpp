/*
 * Runs the embedded Ruby interpreter behind the script engine interface. The interpreter starts
 * once per process, and each engine defines the global functions and then every registered
 * definer. Every global access and call goes through rb_protect with its arguments packed into a
 * request struct, so an exception is logged by LogError and turned into nil.
 */
#include "vyr/script/EngineRuby.h"

#include "vyr/core/Log.h"
#include "vyr/script/GlobalFunctions.h"
#include "vyr/script/RubyArguments.h"
#include "vyr/script/ValueRuby.h"

#include <algorithm>
#include <ruby.h>
#include <vector>

namespace script
{
namespace
{

std::vector<EngineRuby::Definer>& Definers()
{
    // A function-local static, built on first use, so it exists whenever AddDefiner is first
    // called.
    static std::vector<EngineRuby::Definer> definers;
    return definers;
}

// Set by the first engine and never cleared; from then on AddDefiner runs new definers at once.
bool g_engineMade = false;

void StartInterpreter()
{
    static bool started = false;
    if (started)
    {
        return;
    }
    started = true;
    ruby_init();
    // The options load the part of the core library written in Ruby itself
    // (GC.start among it); gems and RUBYOPT stay out and the empty program
    // never runs.
    char program[] = "velmora";
    char disable[] = "--disable=all";
    char inlineCode[] = "-e";
    char empty[] = "";
    char* arguments[] = {program, disable, inlineCode, empty, nullptr};
    ruby_options(4, arguments);
}

VALUE RawOf(const core::ptr<IValue>& value)
{
    const auto* ruby = dynamic_cast<const ValueRuby*>(value.Get());
    return ruby ? ruby->GetRaw() : Qnil;
}

core::ptr<IValue> Wrap(VALUE raw)
{
    return core::ptr<IValue>(new ValueRuby(raw));
}

VALUE MessageOf(VALUE error)
{
    return rb_obj_as_string(error);
}

// The exception's message on one line: line breaks become blanks.
std::string OneLine(const std::string& text)
{
    // The text a, CR, LF, b, LF becomes "a b": a break adds one blank only after a character that
    // is not a blank, and trailing blanks are removed.
    std::string line;
    for (const char c : text)
    {
        const bool lineBreak = c == '\n' || c == '\r';
        if (!lineBreak)
        {
            line += c;
        }
        else if (!line.empty() && line.back() != ' ')
        {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ')
    {
        line.pop_back();
    }
    return line;
}

// Logs the exception that ended a protected operation and forgets it.
void LogError()
{
    ForgetFramesJumpedOver();
    const VALUE error = rb_errinfo();
    // Cleared at once so the exception is not left pending after it is logged.
    rb_set_errinfo(Qnil);
    int state = 0;
    const VALUE message = rb_protect(MessageOf, error, &state);
    std::string text = "exception without a message";
    // If turning the exception into text raises as well, that second exception is cleared too and
    // the default text is logged; a message that is not a String also keeps the default.
    if (state != 0)
    {
        rb_set_errinfo(Qnil);
    }
    else if (RB_TYPE_P(message, T_STRING))
    {
        text.assign(RSTRING_PTR(message), RSTRING_LEN(message));
    }
    core::Log::Instance()->Printf("EngineRuby: %s", OneLine(text).c_str());
}

// Runs operation(request) protected; nil after a logged error.
VALUE RunProtected(VALUE (*operation)(VALUE), const void* request)
{
    int state = 0;
    // The request pointer travels through rb_protect as a VALUE and is cast back by the operation.
    const VALUE result = rb_protect(operation, reinterpret_cast<VALUE>(request), &state);
    if (state != 0)
    {
        LogError();
        return Qnil;
    }
    return result;
}

struct GlobalRequest
{
    const char* name;
    VALUE value;
};

VALUE SetGlobalVariable(VALUE request)
{
    const auto* global = reinterpret_cast<const GlobalRequest*>(request);
    return rb_gv_set(global->name, global->value);
}

VALUE GetGlobalVariable(VALUE request)
{
    return rb_gv_get(reinterpret_cast<const GlobalRequest*>(request)->name);
}

struct CallRequest
{
    const char* function;
    VALUE argument;
};

VALUE CallFunction(VALUE request)
{
    const auto* call = reinterpret_cast<const CallRequest*>(request);
    const VALUE receiver = rb_gv_get("Kernel");
    return rb_funcallv(receiver, rb_intern(call->function), 1, &call->argument);
}

} // namespace

void EngineRuby::AddDefiner(Definer definer)
{
    std::vector<Definer>& definers = Definers();
    // Adding the same definer twice is ignored.
    if (std::find(definers.begin(), definers.end(), definer) != definers.end())
    {
        return;
    }
    definers.push_back(definer);
    if (g_engineMade)
    {
        definer();
    }
}

EngineRuby::EngineRuby()
{
    StartInterpreter();
    // Set once an interpreter exists, so definers added from here on run at once.
    g_engineMade = true;
    DefineGlobalFunctions();
    for (const Definer definer : Definers())
    {
        definer();
    }
}

core::ptr<IValue> EngineRuby::CreateValue(const std::string& text)
{
    return core::ptr<IValue>(new ValueRuby(text));
}

core::ptr<IValue> EngineRuby::CreateValue(int number)
{
    return core::ptr<IValue>(new ValueRuby(number));
}

core::ptr<IValue> EngineRuby::CreateValue(float number)
{
    return core::ptr<IValue>(new ValueRuby(number));
}

void EngineRuby::SetGlobal(const std::string& name, const core::ptr<IValue>& value)
{
    const GlobalRequest request{name.c_str(), RawOf(value)};
    // The assignment's result is dropped; a failure shows only in the log.
    RunProtected(SetGlobalVariable, &request);
}

core::ptr<IValue> EngineRuby::GetGlobal(const std::string& name)
{
    const GlobalRequest request{name.c_str(), Qnil};
    // Wrap always makes a value, so a failed read yields a value holding nil rather than an empty
    // pointer.
    return Wrap(RunProtected(GetGlobalVariable, &request));
}

core::ptr<IValue> EngineRuby::Eval(const std::string& code)
{
    // The handler that holds the code may be destroyed by the code itself.
    const std::string text = code;
    int state = 0;
    VALUE result = rb_eval_string_protect(text.c_str(), &state);
    if (state != 0)
    {
        LogError();
        result = Qnil;
    }
    return Wrap(result);
}

core::ptr<IValue> EngineRuby::Call(const std::string& function, const core::ptr<IValue>& argument)
{
    const std::string name = function;
    // As in Eval, the name is copied before the call runs; an argument that is empty or not a Ruby
    // value is passed as nil through RawOf.
    const CallRequest request{name.c_str(), RawOf(argument)};
    return Wrap(RunProtected(CallFunction, &request));
}

void EngineRuby::RunGC()
{
    core::Log::Instance()->Write("EngineRuby: RunGC called");
    // Goes through Eval, so a failing collection is logged like any script error.
    Eval("GC.start");
}

} // namespace script
