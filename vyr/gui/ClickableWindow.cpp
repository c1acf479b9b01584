/*
 * Turns the pointer events its container sends into click states and clicks. Entering and leaving
 * move between hover and normal, a left press sets pressed, and a left release while still pressed
 * counts as a click. Every change of state goes through SetClickState, so OnStateChange can still
 * see the old state.
 */
#include "vyr/gui/ClickableWindow.h"

#include "vyr/gui/WindowFactory.h"

namespace gui
{
namespace
{

constexpr std::int32_t leftButton = 0;

} // namespace

ClickableWindow::ClickableWindow(const std::string& id, const math::Rect& rect)
    : DrawableWindow(id, rect)
{
    m_enabled = true;
}

ClickableWindow::ClickableWindow(const TiXmlElement* element) : DrawableWindow(element)
{
    m_enabled = true;
}

void ClickableWindow::HandleEvent(const Event& event)
{
    // Converted to the window's own coordinates before it is passed to the hooks.
    const math::Point point(event.pos.x - m_rect.left, event.pos.y - m_rect.top);
    switch (event.type)
    {
    case Event::ENTER:
        // Entering while pressed keeps the pressed state.
        if (m_clickState != PRESSED)
        {
            SetClickState(HOVER);
        }
        break;
    case Event::LEAVE:
        // Leaving drops a press back to normal, so a later release over the window finds it not
        // pressed and gives no click.
        SetClickState(NORMAL);
        break;
    case Event::BUTTON_DOWN:
        if (event.code == leftButton)
        {
            SetClickState(PRESSED);
        }
        // Runs for every button; only the left one changes the state.
        OnMouseDown(point, event);
        break;
    case Event::BUTTON_UP:
        if (event.code == leftButton)
        {
            ReleaseButton(point);
        }
        break;
    default:
        break;
    }
}

void ClickableWindow::ReleaseButton(const math::Point& point)
{
    // OnMouseUp runs on every left release, whether or not it makes a click.
    OnMouseUp(point);
    if (m_clickState == PRESSED)
    {
        // Set to hover before OnClick runs, since the pointer is still over the window.
        SetClickState(HOVER);
        OnClick(point);
        FireHandler("on_click");
    }
}

void ClickableWindow::SetClickState(std::int32_t state)
{
    OnStateChange();
    m_clickState = state;
}

void ClickableWindow::OnClick(const math::Point&) {}

void ClickableWindow::OnMouseDown(const math::Point&, const Event&) {}

void ClickableWindow::OnMouseUp(const math::Point&) {}

void ClickableWindow::OnStateChange() {}

Window* ClickableWindow::Create(const TiXmlElement* element)
{
    return new ClickableWindow(element);
}

void ClickableWindow::Register()
{
    WindowFactory::Instance()->Register("clickable", &ClickableWindow::Create);
}

} // namespace gui
