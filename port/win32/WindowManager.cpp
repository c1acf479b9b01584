#include "port/win32/WindowManager.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <vector>

namespace port::win32
{
namespace
{

// The atoms of a list property of the root window; empty when it has none.
std::vector<Atom> RootAtoms(Display* display, const char* property, Atom type)
{
    const Atom name = XInternAtom(display, property, True);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (name != None &&
        XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 1024, False, type,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data && format == 32)
    {
        const auto* values = reinterpret_cast<const Atom*>(data);
        atoms.assign(values, values + count);
    }
    if (data)
    {
        XFree(data);
    }
    return atoms;
}

} // namespace

bool CanBeFullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        return true;
    }
    Display* display = info.info.x11.display;
    if (RootAtoms(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty())
    {
        return false;
    }
    const std::vector<Atom> supported = RootAtoms(display, "_NET_SUPPORTED", XA_ATOM);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    return fullscreen != None &&
           std::find(supported.begin(), supported.end(), fullscreen) != supported.end();
}

} // namespace port::win32
