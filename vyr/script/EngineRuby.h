#pragma once

#include "vyr/script/IEngine.h"

namespace script
{

// The script engine over the embedded Ruby interpreter. Every evaluation and
// every call runs protected: a script error becomes one log line
// "EngineRuby: <message>" and a nil result. Main thread only.
class EngineRuby : public IEngine
{
public:
    // Defines script functions or classes of a layer above this one.
    using Definer = void (*)();

    // Every engine constructed afterwards runs the definer, once, after the
    // engine's own global functions; when an engine already exists, the
    // definer runs at once as well.
    static void AddDefiner(Definer definer);

    // Starts the interpreter (once per process) and defines the global script
    // functions.
    EngineRuby();

    core::ptr<IValue> CreateValue(const std::string& text) override;
    core::ptr<IValue> CreateValue(int number) override;
    core::ptr<IValue> CreateValue(float number) override;

    // A name without a leading "$" is taken with one.
    void SetGlobal(const std::string& name, const core::ptr<IValue>& value) override;
    core::ptr<IValue> GetGlobal(const std::string& name) override;

    core::ptr<IValue> Eval(const std::string& code) override;
    // Top-level script functions and the global functions are both found.
    core::ptr<IValue> Call(const std::string& function, const core::ptr<IValue>& argument) override;
    void RunGC() override;
};

} // namespace script
