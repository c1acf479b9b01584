// layer: vyr_gui
#include "bench/BenchScene.h"
#include "vyr/core/Context.h"
#include "vyr/render/Tile.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

// A screen of 200 windows (20 containers, each with 4 texts and 5 clickable
// windows) updated and drawn as a frame does, beside the renderer calls that
// frame makes replayed alone. The difference is the window framework's own
// cost.

namespace
{

using Call = std::function<void(render::IRender&)>;

// The renderer that, while recording, also keeps every state and draw call
// the window tree makes, for replaying them without the tree.
class TapeRender : public render::RenderD3D8
{
public:
    bool recording = false;
    std::vector<Call> tape;

    void PushWorld() override
    {
        Record([](IRender& r) { r.PushWorld(); });
        RenderD3D8::PushWorld();
    }
    void PopWorld() override
    {
        Record([](IRender& r) { r.PopWorld(); });
        RenderD3D8::PopWorld();
    }
    void MultiplyWorld(const math::Matrix& m) override
    {
        Record([m](IRender& r) { r.MultiplyWorld(m); });
        RenderD3D8::MultiplyWorld(m);
    }
    void PushClip() override
    {
        Record([](IRender& r) { r.PushClip(); });
        RenderD3D8::PushClip();
    }
    void PopClip() override
    {
        Record([](IRender& r) { r.PopClip(); });
        RenderD3D8::PopClip();
    }
    void SetClipRect(const math::Rect& rect) override
    {
        Record([rect](IRender& r) { r.SetClipRect(rect); });
        RenderD3D8::SetClipRect(rect);
    }
    void PushColor() override
    {
        Record([](IRender& r) { r.PushColor(); });
        RenderD3D8::PushColor();
    }
    void PopColor() override
    {
        Record([](IRender& r) { r.PopColor(); });
        RenderD3D8::PopColor();
    }
    void MultiplyColor(const math::Color& color) override
    {
        Record([color](IRender& r) { r.MultiplyColor(color); });
        RenderD3D8::MultiplyColor(color);
    }
    void MultiplyAlpha(float alpha) override
    {
        Record([alpha](IRender& r) { r.MultiplyAlpha(alpha); });
        RenderD3D8::MultiplyAlpha(alpha);
    }
    void ResetColor() override
    {
        Record([](IRender& r) { r.ResetColor(); });
        RenderD3D8::ResetColor();
    }
    void DrawVertexBuffer(render::IVertexBuffer* buffer, render::ITexture* texture) override
    {
        Record([buffer, texture](IRender& r) { r.DrawVertexBuffer(buffer, texture); });
        RenderD3D8::DrawVertexBuffer(buffer, texture);
    }
    void DrawTile(const math::Rect& rect, const render::Tile& tile) override
    {
        Record([rect, tile](IRender& r) { r.DrawTile(rect, tile); });
        RenderD3D8::DrawTile(rect, tile);
    }

    // The recorded calls, straight to the renderer.
    void Replay()
    {
        for (const Call& call : tape)
        {
            call(*this);
        }
    }

private:
    void Record(Call call)
    {
        if (recording)
        {
            tape.push_back(std::move(call));
        }
    }
};

std::string ScreenXml()
{
    std::string xml = R"(<container w="800" h="600">)";
    for (int group = 0; group < 20; ++group)
    {
        const int x = group % 4 * 200, y = group / 4 * 120;
        xml += "<container x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" w=\"200\" h=\"120\">";
        for (int text = 0; text < 4; ++text)
        {
            const std::string binding =
                text % 2 ? R"(value_key="bench.score")" : R"(text="Level 12 of 40")";
            xml += R"(<text font="data/fonts/normal.xml" x="4" y=")" + std::to_string(text * 24) +
                   "\" " + binding + "/>";
        }
        for (int button = 0; button < 5; ++button)
        {
            xml += R"(<clickable x=")" + std::to_string(120 + button * 10) +
                   R"(" y="4" w="8" h="8"/>)";
        }
        xml += "</container>";
    }
    return xml + "</container>";
}

// The game's fonts behind the loader, the window types and two copies of the
// screen: one to record from, one to time.
class Scene : public bench::BasicBenchScene<TapeRender>
{
public:
    Scene()
    {
        if (!offscreen.ready)
        {
            return;
        }
        bench::UseGameData();
        core::Context::Instance()->Set("bench.score", Value(1234567));
        recorded = bench::BuildScreen(ScreenXml());
        timed = bench::BuildScreen(ScreenXml());
    }

    void Frame(gui::Window& screen)
    {
        screen.Update();
        screen.Draw();
    }

    core::ptr<gui::Window> recorded;
    core::ptr<gui::Window> timed;
};

void BM_ScreenFrame(benchmark::State& state)
{
    Scene* scene = bench::ReadyScene<Scene>(state);
    if (!scene)
    {
        return;
    }
    for (auto _ : state)
    {
        scene->Frame(*scene->timed);
        scene->Finish(state);
    }
    state.counters["windows"] = 200;
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_ReplayedCalls(benchmark::State& state)
{
    Scene* scene = bench::ReadyScene<Scene>(state);
    if (!scene)
    {
        return;
    }
    TapeRender& renderer = scene->offscreen.Renderer();
    if (renderer.tape.empty())
    {
        // The first frame lays the texts out; the second is a steady frame.
        scene->Frame(*scene->recorded);
        renderer.recording = true;
        scene->Frame(*scene->recorded);
        renderer.recording = false;
    }
    for (auto _ : state)
    {
        renderer.Replay();
        scene->Finish(state);
    }
    state.counters["calls"] = double(renderer.tape.size());
}
BENCHMARK(BM_ReplayedCalls)->Unit(benchmark::kMicrosecond);

} // namespace
