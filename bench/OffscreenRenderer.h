#pragma once

#include "port/win32/Window.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextureManager.h"

#include <SDL2/SDL.h>
#include <cstdlib>

namespace bench
{

// The renderer on a hidden 800 x 600 OpenGL window on the offscreen driver,
// installed for the benchmark; the texture cache is emptied at the end.
// R is the renderer class or one derived from it.
template <class R> class BasicOffscreenRenderer
{
public:
    BasicOffscreenRenderer()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        port::win32::RequestGlAttributes();
        m_window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ready = m_window && m_renderer.Init(m_window, 800, 600, 32, false);
        render::Render::Instance()->SetImplementation(&m_renderer);
    }
    ~BasicOffscreenRenderer()
    {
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
