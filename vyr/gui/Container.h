#pragma once

#include "vyr/gui/Window.h"

namespace gui
{

// A window that holds other windows (tag "container") and routes input to
// the child under the pointer: it tells children when the pointer enters and
// leaves them, chooses the tooltip and gives the mouse to a child that asks
// for it on a press. Keys and characters follow the hovered child.
class Container : public Window
{
public:
    // Visible, enabled and clipping.
    Container(const std::string& id, const math::Rect& rect);
    // The window attributes, "clip" (default true), then the children.
    explicit Container(const TiXmlElement* element);
    ~Container() override;

    // Only while visible.
    void Draw() override;
    // Only while enabled: a disabled container freezes its subtree.
    void Update() override;
    // Records come in the coordinates of this container's rectangle. Routing
    // stops once a handler changed the window tree.
    void HandleEvent(const Event& event) override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    // The child under the pointer since the last move.
    core::ptr<Window> m_hovered;

private:
    void Move(const Event& event);
    void PressButton(const Event& event);
    // LEAVE and "on_mouse_leave" to the hovered child, which is forgotten.
    void LeaveHovered();
    void Enter(const core::ptr<Window>& child);
    void ShowTooltipOf(const Window& child, const math::Point& pointer);
    void HideTooltip();
};

} // namespace gui
