#pragma once

#include <cstdint>

class TiXmlElement;

namespace gui
{

class Window;

// The looks of the widgets whose look in each state is a group of windows:
// a container per state, a child of the widget named after the state, shown
// or hidden as the state comes and goes.

// A container from the owner's first child element of that name, with the
// name as its id and the visibility given, whatever the element says; none
// without such an element.
void AddLook(Window& owner, const TiXmlElement* element, const char* name, bool visible);

// Shows or hides the owner's child of that name, when there is one.
void ShowLook(Window& owner, const char* name, bool visible);

// "default", "active" or "pressed" by the click state, the other two hidden;
// any other state changes nothing.
void ShowClickLook(Window& owner, std::int32_t clickState);

} // namespace gui
