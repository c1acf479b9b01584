// layer: vyr_render
// 10,000 textured quads of one page picture through the renderer, beside the
// same quads straight through OpenGL: one draw per quad, and one vertex array
// for the texture. The goal is a ratio of 1.2 at most to the vertex array.
#define GL_GLEXT_PROTOTYPES
#include "bench/GlScene.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

constexpr int QuadCount = 10000;

using bench::FinishUntimed;
using bench::RawVertex;

// The scene, or null with the benchmark skipped when there is no OpenGL window.
bench::GlScene* ReadyScene(benchmark::State& state)
{
    bench::GlScene& scene = bench::GlScene::Instance();
    if (!scene.ready)
    {
        state.SkipWithError("no OpenGL window");
        return nullptr;
    }
    return &scene;
}

math::Rect QuadAt(int index)
{
    const float x = static_cast<float>((index * 37) % 760);
    const float y = static_cast<float>((index * 53) % 560);
    return {x, y, x + 32, y + 32};
}

// The corners of the quad as the renderer places them, in fan order.
void QuadCorners(int index, const math::Rect& uv, RawVertex* corners)
{
    const math::Rect r = QuadAt(index);
    corners[0] = {r.left - 0.5f, r.top - 0.5f, 0, 0xffffffff, uv.left, uv.top};
    corners[1] = {r.right - 0.5f, r.top - 0.5f, 0, 0xffffffff, uv.right, uv.top};
    corners[2] = {r.right - 0.5f, r.bottom - 0.5f, 0, 0xffffffff, uv.right, uv.bottom};
    corners[3] = {r.left - 0.5f, r.bottom - 0.5f, 0, 0xffffffff, uv.left, uv.bottom};
}

// What the raw draws take from the scene's page picture.
struct RawTexture
{
    GLuint name = 0;
    math::Rect uv;
};

// Binds the scene's page texture with the renderer's states for its rectangles;
// null with the benchmark skipped when there is no OpenGL window.
bench::GlScene* PrepareRawDraws(benchmark::State& state, RawTexture& texture)
{
    bench::GlScene* scene = ReadyScene(state);
    if (!scene)
    {
        return nullptr;
    }
    scene->renderer.BeginFrame();
    scene->renderer.DrawTexture(QuadAt(0), {1, 1, 1, 1}, scene->texture.get(), math::Rect::Unit);
    bench::SubmitDraws(scene->renderer);
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    texture.name = static_cast<GLuint>(name);
    texture.uv = scene->texture->MapRect(math::Rect::Unit);
    return scene;
}

void BM_RendererDrawTexture(benchmark::State& state)
{
    bench::GlScene* ready = ReadyScene(state);
    if (!ready)
    {
        return;
    }
    bench::GlScene& scene = *ready;
    for (auto _ : state)
    {
        scene.renderer.BeginFrame();
        for (int i = 0; i < QuadCount; ++i)
        {
            scene.renderer.DrawTexture(QuadAt(i), {1, 1, 1, 1}, scene.texture.get(),
                                       math::Rect::Unit);
        }
        bench::SubmitDraws(scene.renderer);
        FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * QuadCount);
}
BENCHMARK(BM_RendererDrawTexture)->Unit(benchmark::kMillisecond);

// The same quads with the same states, straight to OpenGL: one fan per quad.
void BM_RawGlQuads(benchmark::State& state)
{
    RawTexture texture;
    bench::GlScene* scene = PrepareRawDraws(state, texture);
    if (!scene)
    {
        return;
    }
    RawVertex vertices[4];
    bench::UseClientArrays(vertices);
    for (auto _ : state)
    {
        for (int i = 0; i < QuadCount; ++i)
        {
            QuadCorners(i, texture.uv, vertices);
            glBindTexture(GL_TEXTURE_2D, texture.name);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
        FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * QuadCount);
    // The renderer's own record of the vertex arrays is stale now.
    scene->renderer.Reset();
}
BENCHMARK(BM_RawGlQuads)->Unit(benchmark::kMillisecond);

// The same quads as one triangle list for their one texture, filled and drawn
// each frame: the least a renderer of separate quads can submit.
void BM_RawGlVertexArray(benchmark::State& state)
{
    RawTexture texture;
    bench::GlScene* scene = PrepareRawDraws(state, texture);
    if (!scene)
    {
        return;
    }
    std::vector<RawVertex> vertices(static_cast<std::size_t>(QuadCount) * 6);
    bench::UseClientArrays(vertices.data());
    for (auto _ : state)
    {
        RawVertex corners[4];
        for (int i = 0; i < QuadCount; ++i)
        {
            QuadCorners(i, texture.uv, corners);
            RawVertex* triangles = &vertices[static_cast<std::size_t>(i) * 6];
            triangles[0] = corners[0];
            triangles[1] = corners[1];
            triangles[2] = corners[2];
            triangles[3] = corners[0];
            triangles[4] = corners[2];
            triangles[5] = corners[3];
        }
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        glFlush();
        FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * QuadCount);
    scene->renderer.Reset();
}
BENCHMARK(BM_RawGlVertexArray)->Unit(benchmark::kMillisecond);

} // namespace
