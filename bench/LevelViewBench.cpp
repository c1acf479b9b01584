// layer: zk
#include "bench/BenchScene.h"
#include "vyr/render/Image.h"
#include "zk/screens/BoardFrame.h"
#include "zk/screens/FrameLayout.h"
#include "zk/screens/FrameResources.h"
#include "zk/screens/LevelView.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{

// Times the board frame of a full 22 by 16 board, once through zk::BoardFrame (shape, layout and
// vertex lists rebuilt every iteration, optionally drawn) and once as the same pieces and cells
// drawn by separate DrawTexture calls. Both share one Scene, made on first use by ReadyScene,
// whose pictures fill every frame slot. Both draw inside BeginBoard and end with PopWorld and
// Finish, so the GPU wait stays out of the measured time.
constexpr int Columns = 22;
constexpr int Rows = 16;
constexpr float CellSize = 30;
// The board in pixels: 22 × 30 = 660 wide and 16 × 30 = 480 high.
const math::Rect area{0, 0, Columns* CellSize, Rows* CellSize};

// The renderer with a page picture for every frame piece and board picture.
class Scene : public bench::BenchScene
{
public:
    Scene()
    {
        if (!offscreen.ready)
        {
            return;
        }
        // Each slot gets a texture of its own from its own Picture call.
        for (auto& piece : pictures.pieces)
        {
            piece = Picture();
        }
        pictures.board = Picture();
        for (int i = 0; i < zk::FramePictures::MaxPlates; ++i)
        {
            pictures.plateBoards[i] = Picture();
            pictures.plateTiles[i] = Picture();
        }
    }

    core::ptr<render::ITexture> Picture()
    {
        render::Image image(34, 34);
        image.Fill({1, 0.5f, 0.25f, 1});
        // The renderer's owning pointer is released into a core::ptr, which then holds the
        // texture.
        return core::ptr<render::ITexture>(offscreen.Renderer().CreatePageTexture(image).release());
    }

    zk::FramePictures pictures;
};

const zk::PatternRegistry& Patterns()
{
    // Preload runs before the registry is read, on every call.
    LevelView::Preload();
    return zk::FrameResources::Instance()->patterns;
}

zk::BoardShape FullBoard()
{
    zk::BoardShape shape(Columns, Rows);
    for (int y = 0; y < Rows; ++y)
    {
        for (int x = 0; x < Columns; ++x)
        {
            // Every cell is marked as present, so the layout covers the whole board.
            shape.Set(x, y, {true, 0});
        }
    }
    return shape;
}

// Pushes a world offset of one cell (30, 30); the caller must PopWorld after drawing, as both
// benchmarks do.
void BeginBoard(render::RenderD3D8& renderer)
{
    renderer.BeginFrame();
    renderer.PushWorld();
    renderer.MultiplyWorld(math::Matrix::Translation(CellSize, CellSize, 0));
}

// What a board view does every frame: the shape, the layout, the vertex
// lists and, with draw=1, the draw.
void BM_BoardFrame(benchmark::State& state)
{
    Scene* scene = bench::ReadyScene<Scene>(state);
    if (!scene)
    {
        return;
    }
    // With draw=0 only the build is timed.
    const bool draw = state.range(0) != 0;
    const zk::PatternRegistry& patterns = Patterns();
    zk::BoardFrame frame(area, Columns, Rows);
    for (auto _ : state)
    {
        // The layout is built anew from a fresh shape in each iteration, so its cost is part of
        // the figure.
        frame.Build(zk::FrameLayout(FullBoard(), patterns), scene->pictures, 1.0f);
        if (draw)
        {
            BeginBoard(scene->offscreen.Renderer());
            frame.Draw();
            scene->offscreen.Renderer().PopWorld();
            scene->Finish(state);
        }
    }
}
BENCHMARK(BM_BoardFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same 432 quads with the same pictures, one renderer call each.
void BM_StraightQuads(benchmark::State& state)
{
    Scene* scene = bench::ReadyScene<Scene>(state);
    if (!scene)
    {
        return;
    }
    struct Quad
    {
        math::Rect position;
        math::Rect part;
        render::ITexture* picture;
    };
    std::vector<Quad> quads;
    const zk::FrameLayout layout(FullBoard(), Patterns());
    auto cell = [](const zk::FrameLayout::Position& p) {
        return math::Rect{p.x * CellSize, p.y * CellSize, (p.x + 1) * CellSize,
                          (p.y + 1) * CellSize};
    };
    // Piece quads take the whole picture; each cell takes its share of the board picture, e.g. x =
    // 11 gives u from 11/22 = 0.5 to 12/22 ≈ 0.545.
    for (int piece = 0; piece < zk::FramePictures::PieceCount; ++piece)
    {
        for (const auto& position : layout.PiecePositions(piece))
        {
            quads.push_back(
                {cell(position), math::Rect::Unit, scene->pictures.pieces[piece].Get()});
        }
    }
    for (const auto& p : layout.Cells())
    {
        const math::Rect part{float(p.x) / Columns, float(p.y) / Rows, float(p.x + 1) / Columns,
                              float(p.y + 1) / Rows};
        quads.push_back({cell(p), part, scene->pictures.board.Get()});
    }
    for (auto _ : state)
    {
        BeginBoard(scene->offscreen.Renderer());
        scene->offscreen.Renderer().SetFilter(1);
        for (const Quad& quad : quads)
        {
            scene->offscreen.Renderer().DrawTexture(quad.position, {1, 1, 1, 1}, quad.picture,
                                                    quad.part);
        }
        scene->offscreen.Renderer().PopWorld();
        scene->Finish(state);
    }
    state.counters["quads"] = double(quads.size());
}
BENCHMARK(BM_StraightQuads)->Unit(benchmark::kMicrosecond);

} // namespace
