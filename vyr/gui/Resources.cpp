/*
 * Builds tiles and fetches fonts through the texture and font managers, and returns an empty
 * pointer rather than a resource that would draw wrong.
 */
#include "vyr/gui/Resources.h"

#include "vyr/render/FontManager.h"
#include "vyr/render/TextureManager.h"

#include <tinyxml.h>

namespace gui
{

core::ptr<render::Tile> ReadTile(const TiXmlElement* element)
{
    core::ptr<render::Tile> tile(new render::Tile(element));
    // Only a tile that names a texture is checked; one without the attribute is returned as read.
    if (element->Attribute("texture") && !tile->GetTexture())
    {
        return {};
    }
    return tile;
}

core::ptr<render::Tile> LoadTile(const std::string& textureName)
{
    core::ptr<render::ITexture> texture = render::TextureManager::Instance()->Get(textureName);
    if (!texture)
    {
        return {};
    }
    return core::ptr<render::Tile>(new render::Tile(texture));
}

core::ptr<render::IFont> LoadFont(const std::string& name)
{
    core::ptr<render::IFont> font = render::FontManager::Instance()->Get(name);
    // A font found without its glyph texture is refused as well.
    if (!font || !font->GetTexture())
    {
        return {};
    }
    return font;
}

} // namespace gui
