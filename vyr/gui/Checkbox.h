#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/gui/CheckableWindow.h"
#include "vyr/render/Tile.h"

#include <array>

class TiXmlElement;

namespace gui
{

// A check box drawn from pictures (tag "checkbox"): the picture of its click
// state, with the check mark over it while checked. The check mark shows the
// box's own clicks; a change of the bound value made elsewhere does not
// reach it until the next click toggles from that value. It has no disabled
// picture and no update: no children, no "on_update".
class Checkbox : public CheckableWindow
{
public:
    explicit Checkbox(const TiXmlElement* element);

    // "default", "active", "pressed" and "checkmark": texture names, each the
    // whole texture; one that cannot be loaded gives no picture.
    void ReadXml(const TiXmlElement* element);

    void Draw() override;
    void Update() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    // For the normal, hover and pressed click states.
    std::array<core::ptr<render::Tile>, 3> m_tiles;
    core::ptr<render::Tile> m_checkmark;
};

} // namespace gui
