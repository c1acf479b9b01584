#pragma once

#include "vyr/script/Engine.h"
#include "vyr/script/EngineRuby.h"

#include <string>

namespace scripttest
{

// The Ruby engine of the test program, made and installed on first use.
inline script::EngineRuby& InstalledEngine()
{
    static script::EngineRuby engine;
    script::Engine::Instance()->SetImplementation(&engine);
    return engine;
}

// The text of a script expression's value.
inline std::string Evaluate(const std::string& code)
{
    return script::Engine::Instance()->Eval("(" + code + ").to_s")->ToString();
}

} // namespace scripttest
