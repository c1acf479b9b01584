#pragma once

#include "vyr/gui/ClickableWindow.h"

#include <cstdint>

class TiXmlElement;

namespace gui
{

// A push button (tag "unibutton") whose look in each state is a group of
// windows: the child elements "default", "active", "pressed" and "disabled"
// become containers of those ids, shown one at a time by the click state, or
// "disabled" alone while the button is disabled. The other child elements
// (or the file of "filename") are plain children drawn under the look. The
// update switches the looks and updates the children only: the button's own
// "on_update" and state transitions do not run.
class UniButton : public ClickableWindow
{
public:
    explicit UniButton(const TiXmlElement* element);

    // The plain children, then the looks; "default" starts shown.
    void ReadXml(const TiXmlElement* element);

    void Update() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    // As the last update saw them.
    bool m_wasEnabled = true;
    std::int32_t m_shownState = NORMAL;
};

} // namespace gui
