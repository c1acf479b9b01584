// layer: vyr_render
#define GL_GLEXT_PROTOTYPES
#include "bench/GlScene.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace
{

constexpr int QuadCount = 10000;

using bench::FinishUntimed;

bench::GlScene& TheScene()
{
    return bench::GlScene::Instance();
}

math::Rect QuadAt(int index)
{
    const float x = static_cast<float>((index * 37) % 760);
    const float y = static_cast<float>((index * 53) % 560);
    return {x, y, x + 32, y + 32};
}

void BM_RendererDrawTexture(benchmark::State& state)
{
    bench::GlScene& scene = TheScene();
    if (!scene.ready)
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state)
    {
        scene.renderer.BeginFrame();
        for (int i = 0; i < QuadCount; ++i)
        {
            scene.renderer.DrawTexture(QuadAt(i), {1, 1, 1, 1}, scene.texture.get(),
                                       math::Rect::Unit);
        }
        FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * QuadCount);
}
BENCHMARK(BM_RendererDrawTexture)->Unit(benchmark::kMillisecond);

using bench::RawVertex;

// The same quads with the same states, straight to OpenGL: one fan per quad.
void BM_RawGlQuads(benchmark::State& state)
{
    bench::GlScene& scene = TheScene();
    if (!scene.ready)
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    scene.renderer.BeginFrame();
    scene.renderer.DrawTexture(QuadAt(0), {1, 1, 1, 1}, scene.texture.get(), math::Rect::Unit);
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    const math::Rect uv = scene.texture->MapRect(math::Rect::Unit);
    RawVertex vertices[4];
    bench::UseClientArrays(vertices);
    for (auto _ : state)
    {
        for (int i = 0; i < QuadCount; ++i)
        {
            const math::Rect r = QuadAt(i);
            vertices[0] = {r.left - 0.5f, r.top - 0.5f, 0, 0xffffffff, uv.left, uv.top};
            vertices[1] = {r.right - 0.5f, r.top - 0.5f, 0, 0xffffffff, uv.right, uv.top};
            vertices[2] = {r.right - 0.5f, r.bottom - 0.5f, 0, 0xffffffff, uv.right, uv.bottom};
            vertices[3] = {r.left - 0.5f, r.bottom - 0.5f, 0, 0xffffffff, uv.left, uv.bottom};
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
        FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * QuadCount);
    // The renderer's own record of the vertex arrays is stale now.
    scene.renderer.Reset();
}
BENCHMARK(BM_RawGlQuads)->Unit(benchmark::kMillisecond);

} // namespace
