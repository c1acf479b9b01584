/*
 * Routes the pointer events it receives to the child under the pointer. It tracks one hovered
 * child, sends it enter, leave, move and button events in the container's own coordinates, and
 * shows or hides that child's tooltip. Handlers run on these events may rebuild the window tree.
 * So each multi-step routine takes a TreeWatch first and stops as soon as the root's tree version
 * changes, rather than carrying on with children that may no longer be in place.
 */
#include "vyr/gui/Container.h"

#include "vyr/core/Text.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

// Tells whether the window tree changed since it was made.
class TreeWatch
{
public:
    // Takes a snapshot of the root's tree version; any change after that counts.
    TreeWatch() : m_version(RootWindow::Instance()->GetTreeVersion()) {}
    bool Changed() const { return RootWindow::Instance()->GetTreeVersion() != m_version; }

private:
    std::uint32_t m_version;
};

} // namespace

Container::Container(const std::string& id, const math::Rect& rect) : Window(id, rect)
{
    m_enabled = true;
    m_clip = true;
}

Container::Container(const TiXmlElement* element) : Window(element)
{
    m_enabled = true;
    m_clip = true;
    // Clipping is on unless the "clip" attribute turns it off.
    if (const char* clip = element->Attribute("clip"))
    {
        m_clip = core::ParseBool(clip);
    }
    CreateChildren(element, false);
}

Container::~Container()
{
    m_hovered.Reset();
}

void Container::Draw()
{
    if (m_visible)
    {
        Window::Draw();
    }
}

void Container::Update()
{
    if (m_enabled)
    {
        Window::Update();
    }
}

void Container::HandleEvent(const Event& event)
{
    switch (event.type)
    {
    // Entering the container does nothing; the hovered child is chosen by the next move.
    case Event::ENTER:
        break;
    case Event::LEAVE:
        if (m_hovered)
        {
            LeaveHovered();
            RootWindow::Instance()->HideTooltip();
        }
        break;
    case Event::MOVE:
        Move(event);
        break;
    case Event::BUTTON_DOWN:
        PressButton(event);
        break;
    case Event::BUTTON_UP:
        // Works on a copy of m_hovered, so the call runs on the same window even if the hovered
        // child changes during it.
        if (const core::ptr<Window> child = m_hovered)
        {
            const math::Point local(event.pos.x - m_rect.left, event.pos.y - m_rect.top);
            // The position is rebuilt in container coordinates. Other events fall to the default
            // branch and are forwarded unchanged.
            child->HandleEvent(Event(Event::BUTTON_UP, event.code, local));
        }
        break;
    default:
        if (const core::ptr<Window> child = m_hovered)
        {
            child->HandleEvent(event);
        }
        break;
    }
}

void Container::Move(const Event& event)
{
    const TreeWatch watch;
    const math::Point local(event.pos.x - m_rect.left, event.pos.y - m_rect.top);
    // A position that hits no child leaves the current hovered child and hides the tooltip.
    const core::ptr<Window> found = m_children.FindAt(local);
    if (!found)
    {
        if (m_hovered)
        {
            LeaveHovered();
            HideTooltip();
        }
        return;
    }
    if (found != m_hovered)
    {
        // The old child is left before the new one is entered. If a handler run by the leave
        // changes the tree, the new child is never entered.
        if (m_hovered)
        {
            LeaveHovered();
        }
        if (watch.Changed())
        {
            return;
        }
        // Set before Enter, so handlers run by the enter already see the new child as hovered.
        m_hovered = found;
        Enter(found);
        if (watch.Changed())
        {
            return;
        }
    }
    // The move reaches the child on every call, including when it was already the hovered child.
    found->HandleEvent(Event(Event::MOVE, event.code, local, event.pointer));
    if (!watch.Changed())
    {
        ShowTooltipOf(*found, event.pointer);
    }
}

void Container::PressButton(const Event& event)
{
    const core::ptr<Window> child = m_hovered;
    if (!child)
    {
        return;
    }
    const TreeWatch watch;
    const math::Point local(event.pos.x - m_rect.left, event.pos.y - m_rect.top);
    child->HandleEvent(Event(Event::BUTTON_DOWN, event.code, local));
    // Capture is set only if the press left the tree unchanged and the child asks for capture; the
    // container's screen rectangle is passed along.
    if (!watch.Changed() && child->CapturesOnPress())
    {
        RootWindow::Instance()->SetCapture(child, GetScreenRect());
    }
}

void Container::LeaveHovered()
{
    const core::ptr<Window> child = m_hovered;
    // Cleared before the leave is sent, so events caused by the child's handlers do not find it
    // still hovered.
    m_hovered.Reset();
    child->HandleEvent(Event(Event::LEAVE));
    child->FireHandler("on_mouse_leave");
}

void Container::Enter(const core::ptr<Window>& child)
{
    child->HandleEvent(Event(Event::ENTER));
    child->FireHandler("on_mouse_enter");
}

void Container::ShowTooltipOf(const Window& child, const math::Point& pointer)
{
    // A disabled child offers its disabled tooltip. When the chosen tooltip is empty, any tooltip
    // already shown is hidden.
    const core::ptr<Window>& chosen =
        child.IsEnabled() ? child.GetTooltip() : child.GetDisabledTooltip();
    if (!chosen)
    {
        HideTooltip();
        return;
    }
    RootWindow::Instance()->ShowTooltip(chosen, pointer);
    m_tooltip = chosen;
}

void Container::HideTooltip()
{
    RootWindow::Instance()->HideTooltip();
    m_tooltip.Reset();
}

Window* Container::Create(const TiXmlElement* element)
{
    return new Container(element);
}

void Container::Register()
{
    WindowFactory::Instance()->Register("container", &Container::Create);
}

} // namespace gui
