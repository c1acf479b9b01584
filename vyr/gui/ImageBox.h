#pragma once

#include "vyr/core/Context.h"
#include "vyr/core/Ptr.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/Tile.h"

#include <map>
#include <string>

class TiXmlElement;

namespace gui
{

// One of a set of keyed pictures (tag "imagebox"), chosen by the text of the
// bound context value: each "image" child is a tile with a "key". A value
// that matches no key keeps the picture shown; nothing is shown before the
// first match. The tile's own colour is drawn, not the window's.
class ImageBox : public DrawableWindow, public core::Context::Link
{
public:
    // The window, the link from "value_key", then ReadXml.
    explicit ImageBox(const TiXmlElement* element);

    // The "image" children in order, a later key replacing an earlier one;
    // one without "key" is skipped. Then the picture of the bound value.
    void ReadXml(const TiXmlElement* element);

    // Drawn whatever the level of detail.
    void Draw() override;
    // The bound value changed.
    void OnChange() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    void ShowKey(const std::string& key);

    std::map<std::string, core::ptr<render::Tile>> m_tiles;
    core::ptr<render::Tile> m_current;
};

} // namespace gui
