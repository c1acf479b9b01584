#pragma once

#include "port/win32/Window.h"

#include <SDL2/SDL.h>

namespace port::d3d8::testing
{

// A hidden OpenGL window set up as the game's, on SDL's offscreen driver under
// the tests. Video and the OpenGL library stay loaded for the whole test
// program, as in the game, so that the driver is not unloaded and reloaded
// between tests.
class GlWindow
{
public:
    explicit GlWindow(int width = 800, int height = 600)
    {
        static const bool videoStarted =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        if (!videoStarted)
        {
            return;
        }
        port::win32::RequestGlAttributes();
        m_window =
            SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    ~GlWindow()
    {
        if (m_window)
        {
            SDL_DestroyWindow(m_window);
        }
    }

    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Get() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
};

} // namespace port::d3d8::testing
