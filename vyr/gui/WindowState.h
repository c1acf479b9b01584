#pragma once

#include "vyr/math/Rect.h"

#include <string>

class TiXmlElement;

namespace gui
{

// A named look of a window: its rectangle and its alpha (1 is opaque).
struct WindowState
{
    WindowState() = default;
    WindowState(const std::string& name, const math::Rect& rect, float alpha)
        : name(name), rect(rect), alpha(alpha)
    {
    }
    // The rectangle attributes, "name" and "alpha".
    explicit WindowState(const TiXmlElement* element);

    // Each edge and the alpha moved linearly from a to b; the name is empty.
    static WindowState Interpolate(const WindowState& a, const WindowState& b, float t);

    std::string name;
    math::Rect rect;
    float alpha = 1.0f;
};

} // namespace gui
