#pragma once

struct SDL_Window;
struct _XDisplay;

namespace port::win32
{

// Whether the window can be put in full screen. On an X server only a window
// manager that offers full screen can do it: without one the window would
// keep its size while the picture was laid out for the whole display. Other
// video drivers always can.
bool CanBeFullscreen(SDL_Window* window);

// Whether a window manager runs on the X server and offers full screen. A
// manager that ended leaves the root window naming its check window: only a
// check window that still exists and names itself counts.
bool WindowManagerOffersFullscreen(_XDisplay* display);

} // namespace port::win32
