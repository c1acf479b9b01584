// layer: zk
#include "tests/support/GameClock.h"
#include "tests/support/MemoryVertexBuffer.h"
#include "tests/support/NullRender.h"
#include "tests/support/NullTexture.h"
#include "tests/support/ScratchFiles.h"
#include "vyr/core/Log.h"
#include "vyr/effects/Effect.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/Render.h"
#include "zk/Game.h"
#include "zk/LevelSet.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

// One frame of the play screen at 100 frames a second: the update (board,
// frame geometry, published figures) and the draw of a full 22 by 16 board in
// its frame with 64 running effects, through a renderer that draws nothing
// but keeps the vertices it is given, so the figure is the game's own code.

namespace
{

constexpr unsigned Width = 22;
constexpr unsigned Height = 16;
constexpr unsigned Cells = Width * Height;
constexpr int EffectCount = 64;
constexpr std::uint32_t FrameTime = 10;

// Hands out a picture for every file found and vertex buffers in memory.
class QuietRender : public testsupport::NullRender
{
public:
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        return std::make_unique<testsupport::MemoryVertexBuffer>(count == 0 ? 4 : count);
    }
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return stream ? std::make_unique<testsupport::NullTexture>() : nullptr;
    }
};

// One level: every cell exists and holds a plate, the top row spawns, five
// colours in stripes fill the rest.
std::string LevelSetText()
{
    std::string balls(Cells, '0');
    for (unsigned i = Width; i < Cells; ++i)
    {
        balls[i] = static_cast<char>('1' + (i * 7 + i / Width) % 5);
    }
    const std::string map = std::string(Cells, '1') + ";" + std::string(Width, '1') + ";" +
                            std::string(Cells, '1') + ";" + balls;
    return "<levelset name='bench'><level name='full'><options>"
           "<option name='map' value='" +
           map +
           "'/><option name='colors' value='5'/><option name='time_limit' value='100000'/>"
           "</options></level></levelset>";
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

    QuietRender renderer;
    testsupport::ScratchFiles files;
    std::string effect;
};

void BM_GameFrame(benchmark::State& state)
{
    static Scene scene;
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
    for (auto _ : state)
    {
        clock.Advance(FrameTime);
        game.Update();
        game.Draw();
    }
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

} // namespace
