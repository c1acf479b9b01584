/*
 * Toggles a bound boolean context value on each click and mirrors it in m_checked, which
 * subclasses use for drawing. The hooks and the handler run after the value is stored, so they see
 * the new value.
 */
#include "vyr/gui/CheckableWindow.h"

namespace gui
{

CheckableWindow::CheckableWindow(const std::string& id, const math::Rect& rect)
    : ClickableWindow(id, rect)
{
}

CheckableWindow::CheckableWindow(const TiXmlElement* element)
    : ClickableWindow(element), core::Context::Link(element)
{
    m_checked = GetValue().AsBool() ? 1 : 0;
}

void CheckableWindow::OnClick(const math::Point&)
{
    // Reads the bound value rather than m_checked, so a change made elsewhere is what gets
    // toggled.
    if (GetValue().AsBool())
    {
        m_checked = 0;
        SetValue(Value(false));
        OnUncheck();
        FireHandler("on_uncheck");
    }
    else
    {
        m_checked = 1;
        SetValue(Value(true));
        OnCheck();
        FireHandler("on_check");
    }
}

void CheckableWindow::OnCheck() {}

void CheckableWindow::OnUncheck() {}

} // namespace gui
