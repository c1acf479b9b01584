// layer: vyr_gui
#include "vyr/gui/Container.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/script/Engine.h"
#include "vyr/script/EngineRuby.h"

#include <benchmark/benchmark.h>
#include <string>

// The window tree's share of a frame: input polling and the walk over a
// screen whose windows each run a small "on_update" handler.

namespace
{

// The engine is a static, so both benchmarks share one interpreter that outlives each run;
// installing it again sets the same implementation.
void InstallEngine()
{
    static script::EngineRuby engine;
    script::Engine::Instance()->SetImplementation(&engine);
}

// Clears the root first, so the 40-window run does not add to the 10 windows left by the first
// run. It also resets the counter the handlers increment.
void BuildScreen(int windows)
{
    gui::RootWindow* root = gui::RootWindow::Instance();
    root->ClearChildren();
    script::Engine::Instance()->Eval("$updates = 0");
    for (int index = 0; index < windows; ++index)
    {
        core::ptr<gui::Window> window(
            new gui::Container("w" + std::to_string(index), math::Rect(0, 0, 10, 10)));
        window->SetHandler("on_update", "$updates += 1");
        root->AddChild(window);
    }
}

} // namespace

static void UpdateScreenWithHandlers(benchmark::State& state)
{
    InstallEngine();
    BuildScreen(static_cast<int>(state.range(0)));
    gui::RootWindow* root = gui::RootWindow::Instance();
    for (auto _ : state)
    {
        root->Update();
    }
    // Counts windows updated per iteration, so results for 10 and 40 windows compare per window.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(UpdateScreenWithHandlers)->Arg(10)->Arg(40);

static void EvaluateHandlerCode(benchmark::State& state)
{
    InstallEngine();
    script::Engine* engine = script::Engine::Instance();
    engine->Eval("$updates = 0");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine->Eval("$updates += 1"));
    }
}
BENCHMARK(EvaluateHandlerCode);
