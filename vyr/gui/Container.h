#pragma once

#include "vyr/gui/Window.h"

namespace gui
{

// A window that holds other windows (tag "container"). It is enabled and
// clips its children; a disabled container freezes its subtree and an
// invisible one draws nothing.
class Container : public Window
{
public:
    // Visible, enabled and clipping.
    Container(const std::string& id, const math::Rect& rect);
    // The window attributes, "clip", then the children.
    explicit Container(const TiXmlElement* element);

    void Draw() override;
    void Update() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();
};

} // namespace gui
