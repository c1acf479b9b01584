#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Color.h"
#include "vyr/math/Rect.h"
#include "vyr/render/ITexture.h"

class TiXmlElement;

namespace render
{

// A part of a texture with a tint: what everything drawn from a picture
// holds. Copies share the texture.
class Tile
{
public:
    // The whole picture, opaque white, no texture.
    Tile() = default;
    explicit Tile(core::ptr<ITexture> texture);
    Tile(core::ptr<ITexture> texture, const math::Rect& rect);
    Tile(core::ptr<ITexture> texture, const math::Rect& rect, const math::Color& color);
    Tile(core::ptr<ITexture> texture, const math::Color& color);
    // Reads the attributes "color" (hexadecimal RRGGBB or RRGGBBAA) and
    // "texture" (a name for the texture manager) and a child element "rect"
    // in texture coordinates; what is absent keeps its default.
    explicit Tile(const TiXmlElement* element);

    void SetColor(const math::Color& newColor) { color = newColor; }
    core::ptr<ITexture> GetTexture() const { return m_texture; }
    void SetTexture(core::ptr<ITexture> texture) { m_texture = std::move(texture); }

    // The part of the picture in texture coordinates, 0..1 of its size.
    math::Rect rect = math::Rect::Unit;
    // Given to the vertices when the tile is drawn.
    math::Color color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    core::ptr<ITexture> m_texture;
};

} // namespace render
