// layer: vyr_gui
#include "bench/BenchScene.h"
#include "port/win32/Time.h"
#include "vyr/core/Context.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/gui/WindowFactory.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <tinyxml.h>

// The widgets whose frames cost more than a draw call: rolling numbers,
// which build their text again on every frame of a roll, settled numbers,
// which only draw, a text box, which measures and builds its lines once,
// when it is built, and waving meshes, which move every corner every frame.

namespace
{

// The game's fonts behind the loader and the window types.
class Scene : public bench::BenchScene
{
public:
    Scene()
    {
        if (offscreen.ready)
        {
            bench::UseGameData();
        }
    }
};

// 100 seven-digit numbers bound to one key, rolling over the roll time.
std::string Numbers(const std::string& rollTime)
{
    std::string xml = R"(<container w="800" h="600">)";
    for (int i = 0; i < 100; ++i)
    {
        xml += R"(<number font="data/fonts/normal.xml" value_key="bench.number" roto_time=")" +
               rollTime + R"(" x=")" + std::to_string(i % 10 * 80) + R"(" y=")" +
               std::to_string(i / 10 * 60) + R"("/>)";
    }
    return xml + "</container>";
}

// The frame clock, one millisecond a frame.
std::uint32_t s_now = 0;

std::uint32_t Now()
{
    return s_now;
}

void Tick(std::uint32_t ms)
{
    s_now += ms;
    core::FrameTimer::Instance()->Tick();
}

// Each number has rolled to 1000000 and, while timed, shows seven digits:
// settled there, or rolling on towards 9999999.
void DrawNumbers(benchmark::State& state, const std::string& rollTime)
{
    Scene* scene = bench::ReadyScene<Scene>(state);
    if (!scene)
    {
        return;
    }
    core::FrameTimer::Instance()->SetClock(&Now);
    core::Context::Instance()->Set("bench.number", Value(1000000));
    const core::ptr<gui::Window> screen = bench::BuildScreen(Numbers(rollTime));
    screen->Draw();
    Tick(100000000);
    screen->Draw();
    screen->Draw();
    if (rollTime != "0")
    {
        core::Context::Instance()->Set("bench.number", Value(9999999));
    }
    for (auto _ : state)
    {
        Tick(1);
        screen->Draw();
        scene->Finish(state);
    }
    state.counters["numbers"] = 100;
    core::FrameTimer::Instance()->SetClock(&port::win32::TimeGetTime);
}

void BM_RollingNumbers(benchmark::State& state)
{
    DrawNumbers(state, "100000000");
}
BENCHMARK(BM_RollingNumbers)->Unit(benchmark::kMicrosecond);

void BM_SettledNumbers(benchmark::State& state)
{
    DrawNumbers(state, "0");
}
BENCHMARK(BM_SettledNumbers)->Unit(benchmark::kMicrosecond);

// A text box of 200 words broken into lines 300 wide.
void BM_TextBoxBuilt(benchmark::State& state)
{
    Scene* scene = bench::ReadyScene<Scene>(state);
    if (!scene)
    {
        return;
    }
    std::string words;
    for (int i = 0; i < 200; ++i)
    {
        words += (i % 3 ? "tile " : "balloons ");
    }
    const std::string xml =
        R"(<textbox font="data/fonts/normal.xml" w="300" h="600" text=")" + words + R"("/>)";
    TiXmlDocument document;
    document.Parse(xml.c_str());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(gui::WindowFactory::Instance()->Create(document.RootElement()));
    }
    state.counters["words"] = 200;
}
BENCHMARK(BM_TextBoxBuilt)->Unit(benchmark::kMicrosecond);

// One waving mesh over the whole screen, moved and drawn every frame, at the
// 10 by 7 cells and at a fine 80 by 60.
void BM_DMeshFrame(benchmark::State& state)
{
    Scene* scene = bench::ReadyScene<Scene>(state);
    if (!scene)
    {
        return;
    }
    core::FrameTimer::Instance()->SetClock(&Now);
    const std::string cells = std::to_string(state.range(0));
    const std::string rows = std::to_string(state.range(0) * 3 / 4);
    const core::ptr<gui::Window> screen = bench::BuildScreen(
        R"(<container w="800" h="600"><dmesh w="800" h="600" function="vwaves" mesh_w=")" + cells +
        R"(" mesh_h=")" + rows + R"(" texture="data/gfx/jigsaw_border_normal.png"/></container>)");
    for (auto _ : state)
    {
        Tick(16);
        screen->Update();
        screen->Draw();
        scene->Finish(state);
    }
    state.counters["points"] = double((state.range(0) + 1) * (state.range(0) * 3 / 4 + 1));
    core::FrameTimer::Instance()->SetClock(&port::win32::TimeGetTime);
}
BENCHMARK(BM_DMeshFrame)->Arg(10)->Arg(80)->Unit(benchmark::kMicrosecond);

} // namespace
