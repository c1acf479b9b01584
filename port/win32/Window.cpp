/*
 * Creates and manages the game window through SDL video. StartVideo starts the video subsystem on
 * first need, both for centring and for creation. CreateWindow sets the GL attributes, makes the
 * window, then starts the pointer watch and text input that Cursor and Messages rely on. The other
 * functions map Windows-style calls onto SDL and ignore a null window. SetWindowIcon loads the
 * icon through Icon and hands its pixels to SDL as a surface.
 */
#include "port/win32/Window.h"

#include "port/win32/Cursor.h"
#include "port/win32/Icon.h"

#include <SDL2/SDL.h>
#include <memory>

namespace port::win32
{
namespace
{

bool StartVideo()
{
    // Checking first avoids starting the subsystem twice when both CenteredRect and CreateWindow
    // call this.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

} // namespace

void RequestGlAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

Rect CenteredRect(int width, int height)
{
    SDL_Rect screen{0, 0, width, height};
    if (StartVideo())
    {
        SDL_GetDisplayBounds(0, &screen);
    }
    // A 1920 × 1080 display at 0, 0 and an 800 × 600 area give left 560, top 240, and the
    // rectangle 560, 240, 1360, 840.
    const int left = screen.x + (screen.w - width) / 2;
    const int top = screen.y + (screen.h - height) / 2;
    return {left, top, left + width, top + height};
}

SDL_Window* CreateWindow(const std::string& title, const Rect& windowed, bool fullscreen)
{
    if (!StartVideo())
    {
        return nullptr;
    }
    // Set before SDL_CreateWindow, so the window is made with the matching GL set-up.
    RequestGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (fullscreen)
    {
        // Desktop full screen keeps the current display mode instead of switching video modes.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), windowed.left, windowed.top, windowed.right - windowed.left,
                         windowed.bottom - windowed.top, flags);
    if (window)
    {
        // Only with a real window; WatchPointer itself installs its watch once.
        WatchPointer();
        // Without text input SDL sends no SDL_TEXTINPUT events, so no Char messages would be
        // queued.
        SDL_StartTextInput();
    }
    return window;
}

void ShowWindow(SDL_Window* window, ShowCommand command)
{
    if (!window)
    {
        return;
    }
    switch (command)
    {
    case ShowCommand::Minimized:
        SDL_MinimizeWindow(window);
        break;
    case ShowCommand::Show:
        SDL_ShowWindow(window);
        break;
    case ShowCommand::Restore:
        SDL_RestoreWindow(window);
        // Raising brings the restored window to the front as well.
        SDL_RaiseWindow(window);
        break;
    }
}

void CloseWindow(SDL_Window* window)
{
    ShowWindow(window, ShowCommand::Minimized);
}

void SetWindowText(SDL_Window* window, const std::string& text)
{
    if (window)
    {
        SDL_SetWindowTitle(window, text.c_str());
    }
}

void SetWindowIcon(SDL_Window* window, const std::string& fileName)
{
    if (!window)
    {
        return;
    }
    IconImage icon = LoadIcon(fileName);
    if (icon.pixels.empty())
    {
        return;
    }
    // The surface uses icon.pixels in place, with a pitch of width × 4 bytes (128 for a 32-wide
    // icon); it is declared after icon, so it is freed first.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (surface)
    {
        SDL_SetWindowIcon(window, surface.get());
    }
}

Rect GetWindowRect(SDL_Window* window)
{
    if (!window)
    {
        return {};
    }
    Rect rect;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window, &rect.left, &rect.top);
    SDL_GetWindowSize(window, &width, &height);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}

void SetWindowFullscreen(SDL_Window* window, bool fullscreen, const Rect& windowed)
{
    if (!window)
    {
        return;
    }
    if (fullscreen)
    {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Full screen is left first so that the size and position apply to the windowed state.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, windowed.right - windowed.left, windowed.bottom - windowed.top);
    SDL_SetWindowPosition(window, windowed.left, windowed.top);
}

} // namespace port::win32
