/*
 * Tracks the pointer and converts between window pixels and client pixels. An SDL event watch
 * installed once by WatchPointer updates the shared pointer state as events are queued.
 * GetCursorPos and GetClientRect read that state through the mapping set by SetClientMapping.
 * SetCursorPos goes the other way and writes the new position back at once. ShowCursor keeps a
 * signed display count.
 */
#include "port/win32/Cursor.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_video.h>
#include <cmath>

namespace port::win32
{
namespace
{

struct Pointer
{
    bool overWindow = false;
    int x = 0;
    int y = 0;
};

ClientMapping s_mapping;
// Starts at 0, so the pointer shows; a first ShowCursor(false) makes it -1 and hides it.
int s_displayCount = 0;
Pointer s_pointer;

// Sees every event as it is queued, so the pointer is known without taking
// motion events from the queue.
int FollowPointer(void*, SDL_Event* event)
{
    if (event->type == SDL_MOUSEMOTION)
    {
        // Any motion also marks the pointer as over the window again after a leave event.
        s_pointer = {true, event->motion.x, event->motion.y};
    }
    else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_LEAVE)
    {
        s_pointer.overWindow = false;
    }
    return 1;
}

int WindowToClient(int pixel, float offset)
{
    // Floor rather than truncation, so pixels in the left or top margin give negative client
    // coordinates: with scale 2 and offset 10, window x 9 gives floor(-0.5) = -1, not 0.
    return static_cast<int>(std::floor((static_cast<float>(pixel) - offset) / s_mapping.scale));
}

int ClientToWindow(int pixel, float offset)
{
    // Rounds to the nearest window pixel: client 3 at scale 1.5 and offset 10 gives 14.5, which
    // lround makes 15.
    return static_cast<int>(std::lround(static_cast<float>(pixel) * s_mapping.scale + offset));
}

} // namespace

void SetClientMapping(const ClientMapping& mapping)
{
    // The previous mapping stays, so WindowToClient never divides by zero or by a negative scale.
    if (mapping.scale > 0.0f)
    {
        s_mapping = mapping;
    }
}

Rect GetClientRect(SDL_Window* window)
{
    if (!window)
    {
        return {};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The picture is centred, so the margins on both sides are equal.
    return {0, 0, WindowToClient(width, 2.0f * s_mapping.offsetX),
            WindowToClient(height, 2.0f * s_mapping.offsetY)};
}

void WatchPointer()
{
    // A second window creation does not add a second watch.
    static bool watching = false;
    if (!watching)
    {
        SDL_AddEventWatch(&FollowPointer, nullptr);
        watching = true;
    }
}

std::optional<Point> GetCursorPos(SDL_Window* window)
{
    if (!window || !s_pointer.overWindow)
    {
        return std::nullopt;
    }
    return Point{WindowToClient(s_pointer.x, s_mapping.offsetX),
                 WindowToClient(s_pointer.y, s_mapping.offsetY)};
}

void SetCursorPos(SDL_Window* window, Point client)
{
    if (window)
    {
        const int x = ClientToWindow(client.x, s_mapping.offsetX);
        const int y = ClientToWindow(client.y, s_mapping.offsetY);
        SDL_WarpMouseInWindow(window, x, y);
        // Recorded here so GetCursorPos returns the new point before the motion event arrives.
        s_pointer = {true, x, y};
    }
}

int ShowCursor(bool show)
{
    s_displayCount += show ? 1 : -1;
    SDL_ShowCursor(s_displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return s_displayCount;
}

} // namespace port::win32
