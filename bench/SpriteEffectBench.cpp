// layer: vyr_game
// Effect bookkeeping against the drawing it asks for: 1,000 running sprite
// effects updated and drawn in one frame, beside the same tiles drawn
// straight through the renderer. The goal is a ratio of 1.3 at most. Each
// side starts from the same renderer states with both sides drawn once
// before, so the order in which they run changes nothing.
#include "bench/GlScene.h"
#include "tests/support/ScratchFiles.h"
#include "vyr/core/Log.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectList.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/game/Sprite.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/Render.h"

#include <string>
#include <vector>

namespace
{

constexpr int EffectCount = 1000;

math::Point PlaceOf(int index)
{
    return {static_cast<float>((index * 37) % 760), static_cast<float>((index * 53) % 560)};
}

// A two-frame sprite of 32 x 32 in an effect file, on the test data's
// cursor picture; the renderer is installed for the texture cache.
class SpriteFiles
{
public:
    SpriteFiles()
    {
        core::Log::Instance()->SetWriter(nullptr);
        render::Render::Instance()->SetImplementation(&bench::GlScene::Instance().renderer);
        io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(
            new io::FileSystemSource(std::string(VYR_TEST_DATA_DIR) + "/app/")));
        effects::RegisterEffectTypes();
        const std::string sprite = m_files.Write(
            "<sprite w='32' h='32'><animation default='1' loop='1'>"
            "<frame length='100' texture='data/gfx/mouse/cursor1.png' w='0.5' h='1'/>"
            "<frame length='100' texture='data/gfx/mouse/cursor1.png' x='0.5' w='0.5' h='1'/>"
            "</animation></sprite>");
        effect = m_files.Write("<effect><sprite filename='" + sprite + "'/></effect>");
        prototype = core::ptr<game::Sprite>(new game::Sprite(sprite));
    }

    std::string effect;
    core::ptr<game::Sprite> prototype;

private:
    testsupport::ScratchFiles m_files;
};

SpriteFiles& Files()
{
    static SpriteFiles files;
    return files;
}

// Both sides of the comparison, made once for the process, so that neither
// benchmark pays for what the other made or finds what the other left.
class Sides
{
public:
    explicit Sides(bench::GlScene& scene) : m_scene(scene), m_prototype(Files().effect)
    {
        for (int i = 0; i < EffectCount; ++i)
        {
            const core::ptr<effects::Effect> copy = m_prototype.Clone();
            copy->SetPosition(PlaceOf(i));
            m_effects.Add(copy);
            const math::Point place = PlaceOf(i);
            m_places.emplace_back(place.x, place.y, place.x + 32, place.y + 32);
        }
        const gui::FrameAnimation& frames = Files().prototype->GetCurrent()->GetFrames();
        m_tile = frames.FrameAt(0)->tile;
    }

    bool HasPicture() const { return bool(m_tile.GetTexture()); }

    void DrawEffects()
    {
        m_effects.Update();
        m_effects.Draw();
    }
    void DrawTiles()
    {
        for (const math::Rect& place : m_places)
        {
            m_scene.renderer.DrawTile(place, m_tile);
        }
    }

    // The renderer's states from the start, and a frame of each side drawn
    // beforehand, whichever side runs first.
    void Prepare()
    {
        for (const auto draw : {&Sides::DrawEffects, &Sides::DrawTiles})
        {
            m_scene.renderer.Reset();
            m_scene.renderer.BeginFrame();
            (this->*draw)();
            glFinish();
        }
        m_scene.renderer.Reset();
    }

private:
    bench::GlScene& m_scene;
    const effects::Effect m_prototype;
    effects::EffectList m_effects;
    std::vector<math::Rect> m_places;
    render::Tile m_tile;
};

// The sides, or null after skipping the benchmark without a window or a picture.
Sides* PreparedSides(benchmark::State& state)
{
    bench::GlScene& scene = bench::GlScene::Instance();
    if (!scene.ready)
    {
        state.SkipWithError("no OpenGL window");
        return nullptr;
    }
    static Sides sides(scene);
    if (!sides.HasPicture())
    {
        state.SkipWithError("no picture");
        return nullptr;
    }
    sides.Prepare();
    return &sides;
}

void BM_SpriteEffects(benchmark::State& state)
{
    Sides* sides = PreparedSides(state);
    if (!sides)
    {
        return;
    }
    for (auto _ : state)
    {
        bench::GlScene::Instance().renderer.BeginFrame();
        sides->DrawEffects();
        bench::FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * EffectCount);
}
BENCHMARK(BM_SpriteEffects)->Unit(benchmark::kMicrosecond);

// The tiles those effects draw, each of the frame they show, at the same places.
void BM_SameTilesThroughTheRenderer(benchmark::State& state)
{
    Sides* sides = PreparedSides(state);
    if (!sides)
    {
        return;
    }
    for (auto _ : state)
    {
        bench::GlScene::Instance().renderer.BeginFrame();
        sides->DrawTiles();
        bench::FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * EffectCount);
}
BENCHMARK(BM_SameTilesThroughTheRenderer)->Unit(benchmark::kMicrosecond);

} // namespace
