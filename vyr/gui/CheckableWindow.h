#pragma once

#include "vyr/core/Context.h"
#include "vyr/gui/ClickableWindow.h"

#include <cstdint>

namespace gui
{

// A clickable window with a checked state, bound to the context key named by
// "value_key". A click toggles from the key's value (not from the checked
// state, which a change of the key made elsewhere does not reach), then runs
// OnCheck and "on_check" or OnUncheck and "on_uncheck", then "on_click".
class CheckableWindow : public ClickableWindow, public core::Context::Link
{
public:
    // Unbound and unchecked.
    CheckableWindow(const std::string& id, const math::Rect& rect);
    // Checked when the bound value reads true.
    explicit CheckableWindow(const TiXmlElement* element);

    bool IsChecked() const { return m_checked != 0; }

protected:
    void OnClick(const math::Point& point) override;
    virtual void OnCheck();
    virtual void OnUncheck();

    std::int32_t m_checked = 0;
};

} // namespace gui
