// layer: vyr_gui
#include "vyr/gui/Window.h"
#include "vyr/script/Engine.h"
#include "vyr/script/EngineRuby.h"

#include <benchmark/benchmark.h>
#include <ruby.h>

// What a window handler costs: code evaluated on every firing, a script
// function called by name, the same function called straight through the
// interpreter, and the handler's code compiled once and called.

namespace
{

gui::Window& HandlerWindow()
{
    static script::EngineRuby engine;
    static gui::Window window("bench", math::Rect(0, 0, 10, 10));
    static const bool prepared = []
    {
        script::Engine::Instance()->SetImplementation(&engine);
        engine.Eval("$count = 0; def on_bench(value); $count += 1; end");
        window.SetHandler("on_code", "on_bench(0)");
        window.SetHandlerFunction("on_function", "on_bench");
        return true;
    }();
    (void)prepared;
    return window;
}

void BM_FireCodeHandler(benchmark::State& state)
{
    gui::Window& window = HandlerWindow();
    for (auto _ : state)
    {
        window.FireHandler("on_code");
    }
}
BENCHMARK(BM_FireCodeHandler);

void BM_FireFunctionHandler(benchmark::State& state)
{
    gui::Window& window = HandlerWindow();
    for (auto _ : state)
    {
        window.FireHandler("on_function");
    }
}
BENCHMARK(BM_FireFunctionHandler);

void BM_DirectFunctionCall(benchmark::State& state)
{
    HandlerWindow();
    const ID function = rb_intern("on_bench");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rb_funcall(rb_mKernel, function, 1, INT2FIX(0)));
    }
}
BENCHMARK(BM_DirectFunctionCall);

// The handler's code compiled once into a block, then called: what caching
// the compiled code per handler would cost per firing.
void BM_CallCompiledCode(benchmark::State& state)
{
    HandlerWindow();
    script::Engine::Instance()->Eval("$compiled = proc { on_bench(0) }");
    const VALUE compiled = rb_gv_get("$compiled");
    const ID call = rb_intern("call");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rb_funcall(compiled, call, 0));
    }
}
BENCHMARK(BM_CallCompiledCode);

} // namespace

BENCHMARK_MAIN();
