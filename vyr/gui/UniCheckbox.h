#pragma once

#include "vyr/gui/CheckableWindow.h"

#include <cstdint>

class TiXmlElement;

namespace gui
{

// A check box (tag "unicheckbox") whose looks are groups of windows: the
// child elements "default", "active" and "pressed" become containers shown
// one at a time by the click state, and "checkmark" one shown over them
// while checked. The update only switches the looks: nothing inside them is
// updated, and the box's own "on_update" and state transitions do not run.
// There is no disabled look and there are no other children.
class UniCheckbox : public CheckableWindow
{
public:
    explicit UniCheckbox(const TiXmlElement* element);

    // The looks; "default" starts shown.
    void ReadXml(const TiXmlElement* element);

    void Update() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    // As the last update saw them.
    std::int32_t m_shownState = NORMAL;
    std::int32_t m_shownChecked = 0;
};

} // namespace gui
