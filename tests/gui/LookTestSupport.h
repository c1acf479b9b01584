#pragma once

#include "vyr/gui/Event.h"
#include "vyr/gui/Window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace guitest
{

// The ids of a widget's visible children, sorted: the looks it shows.
inline std::vector<std::string> ShownLooks(const gui::Window& widget)
{
    std::vector<std::string> shown;
    for (const auto& child : widget.GetChildren().GetWindows())
    {
        if (child->IsVisible())
        {
            shown.push_back(child->GetId());
        }
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

// A pointer record of the type at the widget's top-left corner.
inline void SendAtCorner(gui::Window& widget, std::uint32_t type)
{
    widget.HandleEvent(gui::Event(type, 0, math::Point(1, 1)));
}

} // namespace guitest
