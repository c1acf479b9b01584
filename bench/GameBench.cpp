// layer: zk
#include "tests/support/CountingNew.h"
#include "tests/support/GameClock.h"
#include "tests/support/QuietRender.h"
#include "tests/support/ScratchFiles.h"
#include "vyr/core/Log.h"
#include "vyr/effects/Effect.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/Render.h"
#include "zk/levels/LevelSet.h"
#include "zk/screens/Game.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

// One frame of the play screen at 100 frames a second: the update (board,
// frame geometry, published figures) and the draw of a full 22 by 16 board in
// its frame with 64 running effects, through a renderer that draws nothing
// but keeps the vertices it is given, so the figure is the game's own code;
// and a click on a large group. Allocations are counted by the replaced
// operator new.

namespace
{

constexpr unsigned Width = 22;
constexpr unsigned Height = 16;
constexpr unsigned Cells = Width * Height;
constexpr int EffectCount = 64;
constexpr unsigned GroupBalls = 10 * Width;
constexpr int SettleFrames = 100;
constexpr std::uint32_t SettleFrameTime = 50;
constexpr std::uint32_t FrameTime = 10;
// Frames before the measured ones: the first runs the start handlers.
constexpr int WarmUpFrames = 10;

// Every cell exists and holds a plate, the top row spawns, five colours in
// stripes fill the rest; with `group`, colour 1 fills the bottom rows.
std::string LevelText(const char* name, bool group)
{
    std::string balls(Cells, '0');
    for (unsigned i = Width; i < Cells; ++i)
    {
        balls[i] = static_cast<char>('1' + (i * 7 + i / Width) % 5);
    }
    if (group)
    {
        std::fill(balls.end() - GroupBalls, balls.end(), '1');
    }
    const std::string map = std::string(Cells, '1') + ";" + std::string(Width, '1') + ";" +
                            std::string(Cells, '1') + ";" + balls;
    return std::string("<level name='") + name + "'><options><option name='map' value='" + map +
           "'/><option name='colors' value='5'/><option name='time_limit' value='100000'/>"
           "</options></level>";
}

// The full board, then the one with the large group.
std::string LevelSetText()
{
    return "<levelset name='bench'>" + LevelText("full", false) + LevelText("group", true) +
           "</levelset>";
}

// The game's data behind the loader, the quiet renderer, the level set and
// a looping sprite effect.
struct Scene
{
    Scene()
    {
        core::Log::Instance()->SetWriter(nullptr);
        render::Render::Instance()->SetImplementation(&renderer);
        io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(
            new io::FileSystemSource(std::string(VYR_TEST_DATA_DIR) + "/../../")));
        effects::RegisterEffectTypes();
        const std::string levels = LevelSetText();
        LevelSet::Instance()->LoadFile(core::ptr<io::IStream>(
            new io::MemoryStream(levels.data(), static_cast<std::uint32_t>(levels.size()))));
        effect = files.Write("<effect><sprite filename='data/sprites/ball0.xml'/></effect>");
    }

    testsupport::QuietRender renderer;
    testsupport::ScratchFiles files;
    std::string effect;
};

Scene& SharedScene()
{
    static Scene scene;
    return scene;
}

void BM_GameFrame(benchmark::State& state)
{
    const Scene& scene = SharedScene();
    testsupport::GameClock clock;
    TiXmlDocument document;
    document.Parse("<uw_board id='game' x='30' y='40' width='660' height='480'/>");
    zk::Game game(document.RootElement());
    const effects::Effect prototype(scene.effect);
    std::vector<core::ptr<effects::Effect>> running;
    for (int i = 0; i < EffectCount; ++i)
    {
        const core::ptr<effects::Effect> copy = prototype.Clone();
        copy->SetPosition({float(i % 22) * 30.0f, float(i / 22) * 30.0f});
        running.push_back(game.GetBoard().GetEffects().Launch(copy));
    }
    for (int i = 0; i < WarmUpFrames; ++i)
    {
        clock.Advance(FrameTime);
        game.Update();
        game.Draw();
    }
    const testsupport::AllocationCounter counter;
    for (auto _ : state)
    {
        clock.Advance(FrameTime);
        game.Update();
        game.Draw();
    }
    state.counters["allocs/frame"] =
        double(counter.Count()) /
        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    int balls = 0;
    for (unsigned y = 0; y < Height; ++y)
    {
        for (unsigned x = 0; x < Width; ++x)
        {
            balls += game.GetBoard().GetBall(int(x), int(y)) ? 1 : 0;
        }
    }
    state.counters["balls"] = balls;
    state.counters["running effects"] =
        double(std::count_if(running.begin(), running.end(),
                             [](const auto& effect) { return effects::IsEffectRunning(effect); }));
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// A click on the group of 220 balls of the second level with the game's
// effects, each once the effects of the click before have ended, as in play.
void BM_ClickLargeGroup(benchmark::State& state)
{
    SharedScene();
    testsupport::GameClock clock;
    zk::Board board(Width, Height);
    board.SetCellSize({30, 30});
    const core::ptr<Level> level = LevelSet::Instance()->GetLevel(1);
    const math::Point group{5 * 30 + 15, 12 * 30 + 15};
    std::size_t allocated = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < SettleFrames && !board.GetEffects().IsEmpty(); ++i)
        {
            clock.Advance(SettleFrameTime);
            board.Update();
        }
        board.SetLevel(level);
        board.Hover(group);
        const testsupport::AllocationCounter counter;
        state.ResumeTiming();
        board.Click(group);
        allocated += counter.Count();
    }
    if (board.GetScore() < 10 * GroupBalls)
    {
        state.SkipWithError("the group was not removed");
        return;
    }
    state.counters["allocs/click"] =
        double(allocated) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ClickLargeGroup)->Unit(benchmark::kMicrosecond);

} // namespace
