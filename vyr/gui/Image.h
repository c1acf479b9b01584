#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/Value.h"
#include "vyr/gui/Atlas.h"
#include "vyr/gui/DrawableWindow.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace gui
{

// A picture (tag "image"): one tile stretched over the rectangle, or, with
// "atlas", the pieces of an atlas region laid out over it. The tile's colour
// is the picture's; the window colour is not applied. A style replaces the
// element's tile with its own, shared one, and gives the window its size.
// The script property "texture" gives the image a new tile of its own, the
// whole named texture in opaque white; it always reads as empty.
class Image : public DrawableWindow
{
public:
    // The whole texture in opaque white.
    Image(const std::string& id, const math::Rect& rect, core::ptr<render::ITexture> texture);
    // A copy of the tile, sharing its texture.
    Image(const std::string& id, const math::Rect& rect, const render::Tile& tile);
    explicit Image(const TiXmlElement* element);

    // "color", "texture" and the child "rect" for the tile; "filtering"
    // ("point", "linear", "anisotropic"; anything else leaves the renderer's
    // filter 0 for the image's draw); "atlas", whose region is the tile's
    // rectangle. A texture that cannot be loaded leaves no tile.
    void ReadXml(const TiXmlElement* element);

    void Draw() override;

    // Changes the texture of the tile the image holds, and so of everyone
    // sharing it; nothing without a tile.
    void SetTexture(core::ptr<render::ITexture> texture);

    Value GetTextureName() const;
    void SetTextureName(const Value& name);

    static Window* Create(const TiXmlElement* element);
    static void Register();

private:
    void AddTextureProperty();
    void ReadAtlas(const std::string& fileName);
    void DrawPieces();

    core::ptr<render::Tile> m_tile;
    // 0 none given, 1 point, 2 linear, 3 anisotropic.
    std::int32_t m_filter = 0;
    bool m_atlasMode = false;
    // Laid out once from the atlas, which is not kept.
    std::vector<Atlas::Piece> m_pieces;
};

} // namespace gui
