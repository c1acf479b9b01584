/*
 * Reads a tile, a filter and an optional atlas from the element, then draws either the tile over
 * the whole rectangle or the atlas pieces scaled into it, switching the renderer's filter around
 * the draw. Every constructor registers the "texture" script property, whose setter replaces the
 * tile with a newly loaded one.
 */
#include "vyr/gui/Image.h"

#include "vyr/core/Property.h"
#include "vyr/gui/Resources.h"
#include "vyr/gui/Style.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/render/IRender.h"

#include <memory>
#include <tinyxml.h>

namespace gui
{
namespace
{

std::int32_t ReadFilter(const char* text)
{
    // A missing attribute reads as empty and so gives 0.
    const std::string filtering = text ? text : "";
    if (filtering == "point")
    {
        return 1;
    }
    if (filtering == "linear")
    {
        return 2;
    }
    return filtering == "anisotropic" ? 3 : 0;
}

} // namespace

Image::Image(const std::string& id, const math::Rect& rect, core::ptr<render::ITexture> texture)
    : DrawableWindow(id, rect), m_tile(new render::Tile(std::move(texture)))
{
    AddTextureProperty();
}

Image::Image(const std::string& id, const math::Rect& rect, const render::Tile& tile)
    : DrawableWindow(id, rect), m_tile(new render::Tile(tile))
{
    AddTextureProperty();
}

Image::Image(const TiXmlElement* element) : DrawableWindow(element)
{
    AddTextureProperty();
    ReadXml(element);
}

void Image::ReadXml(const TiXmlElement* element)
{
    m_atlasMode = false;
    // The tile is read before the style is applied, so the style's tile wins; the filter read here
    // is kept either way.
    m_tile = ReadTile(element);
    m_filter = ReadFilter(element->Attribute("filtering"));
    if (m_style)
    {
        m_tile = m_style->tile;
        m_rect.SetSize(m_style->size.x, m_style->size.y);
    }
    if (const char* atlas = element->Attribute("atlas"))
    {
        m_atlasMode = true;
        // The atlas region comes from the tile as it stands at this point, so with a style it is
        // the style's tile rectangle.
        ReadAtlas(atlas);
    }
}

// Without a tile there is no region, and so no pieces.
void Image::ReadAtlas(const std::string& fileName)
{
    const Atlas atlas(fileName);
    if (m_tile)
    {
        m_pieces = atlas.BuildTiles(m_tile->rect).pieces;
    }
}

void Image::Draw()
{
    if (!BeginDraw())
    {
        return;
    }
    const int previousFilter = m_renderer->GetFilter();
    // The filter is switched only when it differs, and the earlier value is restored after
    // drawing, so the renderer's filter is left as it was found.
    if (previousFilter != m_filter)
    {
        m_renderer->SetFilter(m_filter);
    }
    if (m_atlasMode)
    {
        DrawPieces();
    }
    else if (m_tile)
    {
        m_renderer->DrawTile(m_rect, *m_tile);
    }
    if (previousFilter != m_filter)
    {
        m_renderer->SetFilter(previousFilter);
    }
    EndDraw();
}

void Image::DrawPieces()
{
    const float width = m_rect.Width();
    const float height = m_rect.Height();
    for (const Atlas::Piece& piece : m_pieces)
    {
        // Piece rectangles are fractions of the window. A piece starting at 0.5, on a window 200
        // wide that starts at x 10, starts at x 110.
        const math::Rect placed(
            m_rect.left + width * piece.rect.left, m_rect.top + height * piece.rect.top,
            m_rect.left + width * piece.rect.right, m_rect.top + height * piece.rect.bottom);
        m_renderer->DrawTile(placed, piece.tile);
    }
}

void Image::SetTexture(core::ptr<render::ITexture> texture)
{
    if (m_tile)
    {
        m_tile->SetTexture(std::move(texture));
    }
}

Value Image::GetTextureName() const
{
    return Value();
}

void Image::SetTextureName(const Value& name)
{
    m_tile = LoadTile(name.ToString());
}

void Image::AddTextureProperty()
{
    m_properties.Add("texture", std::make_unique<core::Property<Image>>(
                                    this, &Image::GetTextureName, &Image::SetTextureName));
}

Window* Image::Create(const TiXmlElement* element)
{
    return new Image(element);
}

void Image::Register()
{
    WindowFactory::Instance()->Register("image", &Image::Create);
}

} // namespace gui
