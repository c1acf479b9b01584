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

// Set by the error handler that guards a property read.
bool s_readFailed = false;

int NoteFailedRead(Display*, XErrorEvent*)
{
    s_readFailed = true;
    return 0;
}

// The 32-bit values of a window's property of the type; empty when the window
// has no such property or no longer exists. Errors of earlier requests still
// go to the handler that was in place.
std::vector<unsigned long> PropertyValues(Display* display, Window window, const char* property,
                                          Atom type)
{
    const Atom name = XInternAtom(display, property, True);
    if (name == None)
    {
        return {};
    }
    XSync(display, False);
    s_readFailed = false;
    const XErrorHandler previous = XSetErrorHandler(&NoteFailedRead);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int result = XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType,
                                          &format, &count, &remaining, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    std::vector<unsigned long> values;
    if (result == Success && !s_readFailed && data && format == 32)
    {
        const auto* first = reinterpret_cast<const unsigned long*>(data);
        values.assign(first, first + count);
    }
    if (data)
    {
        XFree(data);
    }
    return values;
}

// The root names the manager's check window, and the check window names
// itself.
bool HasWindowManager(Display* display)
{
    const std::vector<unsigned long> named =
        PropertyValues(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (named.size() != 1)
    {
        return false;
    }
    const std::vector<unsigned long> own =
        PropertyValues(display, named.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return own == named;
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
    return WindowManagerOffersFullscreen(info.info.x11.display);
}

bool WindowManagerOffersFullscreen(Display* display)
{
    if (!HasWindowManager(display))
    {
        return false;
    }
    const std::vector<unsigned long> supported =
        PropertyValues(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    return fullscreen != None &&
           std::find(supported.begin(), supported.end(), fullscreen) != supported.end();
}

} // namespace port::win32
