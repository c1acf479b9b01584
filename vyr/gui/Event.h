#pragma once

#include "vyr/math/Point.h"

#include <cstdint>

namespace gui
{

// One input record passed down the window tree: built by its sender, handed
// on by reference, never kept. Fields a record does not set stay at zero,
// with a code of -1.
struct Event
{
    enum Type : std::uint32_t
    {
        ENTER = 0,
        LEAVE = 1,
        MOVE = 2,
        BUTTON_DOWN = 3,
        BUTTON_UP = 4,
        KEY_DOWN = 5,
        KEY_UP = 6,
        CHAR = 7,
    };

    // ENTER, LEAVE.
    explicit Event(std::uint32_t type) : type(type) {}
    // CHAR.
    Event(std::uint32_t type, char character) : type(type), character(character) {}
    // KEY_DOWN, KEY_UP: the virtual-key code.
    Event(std::uint32_t type, std::int32_t code) : type(type), code(code) {}
    // MOVE.
    Event(std::uint32_t type, const math::Point& pos, const math::Point& pointer)
        : type(type), pos(pos), pointer(pointer)
    {
    }
    // BUTTON_DOWN, BUTTON_UP: the button (0 left, 1 right, 2 middle).
    Event(std::uint32_t type, std::int32_t code, const math::Point& pos)
        : type(type), pos(pos), pointer(pos), code(code)
    {
    }
    // MOVE passed on by a container, which keeps the screen pointer.
    Event(std::uint32_t type, std::int32_t code, const math::Point& pos, const math::Point& pointer)
        : type(type), pos(pos), pointer(pointer), code(code)
    {
    }

    std::uint32_t type;
    // In the coordinates of the receiver's rectangle.
    math::Point pos;
    // The pointer in screen coordinates.
    math::Point pointer;
    std::int32_t code = -1;
    char character = 0;
};

} // namespace gui
