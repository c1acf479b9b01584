#pragma once

#include "tests/script/ScriptTestSupport.h"

#include <csignal>

namespace fuzzing
{

// Starts the script engine as the tests do. Ruby takes SIGALRM for its own
// traps, so libFuzzer's -timeout alarm would raise a Ruby exception in
// whatever code runs; the signal goes back to its default, and libFuzzer,
// which sets up its signals after the harness's initialisation, takes it to
// report an input that hangs.
inline void StartRuby()
{
    scripttest::InstalledEngine();
    std::signal(SIGALRM, SIG_DFL);
}

} // namespace fuzzing
