#pragma once

#include <SDL2/SDL_scancode.h>

namespace port::win32
{

// The Windows virtual-key code of a physical key (US layout positions: the
// key left of S is 'A' on every layout); 0 for keys without one. The left and
// right Shift, Ctrl and Alt keys share the codes 16, 17 and 18.
int VirtualKeyFromScancode(SDL_Scancode scancode);

} // namespace port::win32
