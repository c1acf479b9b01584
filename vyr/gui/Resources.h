#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/render/IFont.h"
#include "vyr/render/Tile.h"

#include <string>

class TiXmlElement;

namespace gui
{

// The tile an element describes (see render::Tile), or none when it names a
// texture that could not be loaded: such a tile would draw an untextured box.
core::ptr<render::Tile> ReadTile(const TiXmlElement* element);

// The whole of the named texture in opaque white, or none when it could not
// be loaded. The texture manager logs the loading.
core::ptr<render::Tile> LoadTile(const std::string& textureName);

// The named font from the font cache, or none when it could not be loaded
// (no description, or no glyph texture). The font manager logs the loading.
core::ptr<render::IFont> LoadFont(const std::string& name);

} // namespace gui
