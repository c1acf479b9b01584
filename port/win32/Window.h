#pragma once

#include "port/win32/Geometry.h"

#include <string>

struct SDL_Window;

namespace port::win32
{

enum class ShowCommand
{
    Minimized = 2,
    Show = 5,
    Restore = 9,
};

// A client area of width by height centred on the primary screen, in screen
// coordinates.
Rect CenteredRect(int width, int height);

// Asks SDL for the game's OpenGL set-up in the windows made from now on: a
// 2.1 compatibility profile, double buffered, 24 depth and 8 stencil bits.
void RequestGlAttributes();

// The game window: an OpenGL-capable window as RequestGlAttributes sets it up,
// whose client area is the windowed rectangle, not resizable; in full screen
// it covers the desktop.
// Null when it cannot be made. The window lives until the process ends;
// whoever draws into it makes its GL context.
SDL_Window* CreateWindow(const std::string& title, const Rect& windowed, bool fullscreen);

void ShowWindow(SDL_Window* window, ShowCommand command);

// Minimises the window; it is not destroyed.
void CloseWindow(SDL_Window* window);

void SetWindowText(SDL_Window* window, const std::string& text);

// Reads an icon file (ICO entries holding PNG pictures; the largest is used)
// and gives it to the window. A missing or unreadable file changes nothing.
void SetWindowIcon(SDL_Window* window, const std::string& fileName);

// The client area in screen coordinates.
Rect GetWindowRect(SDL_Window* window);

// Full screen covers the desktop; windowed puts the client area at rect.
void SetWindowFullscreen(SDL_Window* window, bool fullscreen, const Rect& windowed);

} // namespace port::win32
