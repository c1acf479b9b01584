#pragma once

struct SDL_Window;

namespace port::win32
{

// Whether the window can be put in full screen. On an X server only a window
// manager that offers full screen can do it: without one the window would
// keep its size while the picture was laid out for the whole display. Other
// video drivers always can.
bool CanBeFullscreen(SDL_Window* window);

} // namespace port::win32
