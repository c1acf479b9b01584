/*
 * Builds tiles from a texture, a rectangle and a tint, or from an XML element whose absent parts
 * keep their defaults.
 */
#include "vyr/render/Tile.h"

#include "vyr/render/TextureManager.h"

#include <tinyxml.h>

namespace render
{

Tile::Tile(core::ptr<ITexture> texture) : m_texture(std::move(texture)) {}

Tile::Tile(core::ptr<ITexture> texture, const math::Rect& rect)
    : rect(rect), m_texture(std::move(texture))
{
}

Tile::Tile(core::ptr<ITexture> texture, const math::Rect& rect, const math::Color& color)
    : rect(rect), color(color), m_texture(std::move(texture))
{
}

Tile::Tile(core::ptr<ITexture> texture, const math::Color& color)
    : color(color), m_texture(std::move(texture))
{
}

Tile::Tile(const TiXmlElement* element)
{
    if (const char* hex = element->Attribute("color"))
    {
        color = math::Color(hex);
    }
    if (const char* name = element->Attribute("texture"))
    {
        // Goes through the texture manager's cache, so tiles naming the same texture share one.
        m_texture = TextureManager::Instance()->Get(name);
    }
    if (const TiXmlElement* area = element->FirstChildElement("rect"))
    {
        // Only the first "rect" child is read.
        rect = math::Rect(area);
    }
}

} // namespace render
