#pragma once

#include "vyr/gui/DrawableWindow.h"

#include <cstdint>

namespace gui
{

// A window that its container's pointer records move through normal, hover
// and pressed, and that is clicked by a left press followed by a left release
// over it (tag "clickable"): then OnClick runs, then the handler "on_click".
// Dragging out and back in before the release gives no click. The enabled
// flag is not consulted here; the container decides what reaches the window.
class ClickableWindow : public DrawableWindow
{
public:
    enum ClickState : std::int32_t
    {
        NORMAL = 0,
        HOVER = 1,
        PRESSED = 2,
    };

    // Enabled, NORMAL.
    ClickableWindow(const std::string& id, const math::Rect& rect);
    explicit ClickableWindow(const TiXmlElement* element);

    void HandleEvent(const Event& event) override;

    std::int32_t GetClickState() const { return m_clickState; }

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    // Points are relative to the window's top-left corner.
    virtual void OnClick(const math::Point& point);
    // Any button went down over the window.
    virtual void OnMouseDown(const math::Point& point, const Event& event);
    // The left button went up over the window.
    virtual void OnMouseUp(const math::Point& point);
    // Runs just before every assignment of the click state, so the old state
    // is still to be seen; also when the value stays the same.
    virtual void OnStateChange();

    std::int32_t m_clickState = NORMAL;

private:
    void SetClickState(std::int32_t state);
    // OnMouseUp, and the click when the press was on this window.
    void ReleaseButton(const math::Point& point);
};

} // namespace gui
