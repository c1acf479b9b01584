#pragma once

#include "port/win32/Window.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextureManager.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace bench
{

// Opens a hidden 800 x 600 OpenGL window on the offscreen driver and starts
// the renderer on it; false when either fails. The window is left in window
// even when the renderer fails.
inline bool OpenWindow(SDL_Window*& window, render::RenderD3D8& renderer)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    port::win32::RequestGlAttributes();
    window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return window && renderer.Init(window, 800, 600, 32, false);
}

// Waits for the GPU outside the measured time, so that a run measures what
// the CPU submits.
inline void FinishUntimed(benchmark::State& state)
{
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
}

// The renderer on the benchmark window, installed for the benchmark; the
// texture cache is emptied at the end. R is the renderer class or one derived
// from it.
template <class R> class BasicOffscreenRenderer
{
public:
    BasicOffscreenRenderer()
    {
        ready = OpenWindow(m_window, m_renderer);
        render::Render::Instance()->SetImplementation(&m_renderer);
    }
    // Cached fonts and textures hold regions of this renderer's pages: they go first.
    ~BasicOffscreenRenderer()
    {
        render::FontManager::Instance()->Clear();
        render::TextureManager::Instance()->Clear();
        m_renderer.ReleaseUnusedPages();
        render::Render::Instance()->SetImplementation(nullptr);
    }

    R& Renderer() { return m_renderer; }

    bool ready = false;

private:
    SDL_Window* m_window = nullptr;
    R m_renderer;
};

using OffscreenRenderer = BasicOffscreenRenderer<render::RenderD3D8>;

} // namespace bench
