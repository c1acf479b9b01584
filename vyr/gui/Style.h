#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Color.h"
#include "vyr/math/Point.h"
#include "vyr/render/IFont.h"
#include "vyr/render/Tile.h"

#include <cstdint>

class TiXmlElement;

namespace gui
{

// The shared, read-only look of a widget, read from a "style" element: each
// field is set by the child element of the same name. Tiles and the font that
// name a texture or font file that cannot be loaded are left empty.
struct Style
{
    // Every field at its default.
    Style() = default;
    // Children of other names are ignored; a repeated child replaces the
    // earlier one. A state colour or offset no child sets is a copy of the
    // base one ("text_color", "text_adjust"), wherever that stands in the file.
    explicit Style(const TiXmlElement* element);

    math::Point size;
    core::ptr<render::Tile> tile;
    core::ptr<render::Tile> tile_active;
    core::ptr<render::Tile> tile_pressed;
    core::ptr<render::Tile> tile_disabled;
    math::Color text_color;
    math::Color text_color_active;
    math::Color text_color_pressed;
    math::Color text_color_disabled;
    core::ptr<render::IFont> text_font;
    math::Point text_adjust;
    math::Point text_adjust_active;
    math::Point text_adjust_pressed;
    math::Point text_adjust_disabled;
    core::ptr<render::Tile> shadow;
    std::uint32_t switch_time1 = 0;
    std::uint32_t switch_time2 = 0;
};

} // namespace gui
