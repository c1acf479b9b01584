#pragma once

#include "port/win32/Geometry.h"

#include <optional>

struct SDL_Window;

namespace port::win32
{

// How client pixels sit in the window: window pixel = client pixel x scale +
// offset. The identity until whoever draws the picture places it otherwise
// (a letterboxed full-screen picture, for instance).
struct ClientMapping
{
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// A mapping without a positive scale is ignored.
void SetClientMapping(const ClientMapping& mapping);

// The client area in client pixels, from 0, 0.
Rect GetClientRect(SDL_Window* window);

// Starts following the pointer through the events that move it; the game
// window's creation does it.
void WatchPointer();

// The pointer in client pixels as of the latest events, while it is over the
// window (or dragged out of it with a button held, when it lies outside the
// client area); nothing after it left the window.
std::optional<Point> GetCursorPos(SDL_Window* window);

// Moves the pointer to a client point of the window. The position reads back
// at once, before the display reports the move.
void SetCursorPos(SDL_Window* window, Point client);

// The system pointer's display counter: it shows while the count is 0 or
// more. Each call raises or lowers the count by one and returns the new count.
int ShowCursor(bool show);

} // namespace port::win32
