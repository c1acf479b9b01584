// Immediate text of the renderer facade: every glyph is drawn as a cell of a
// 16 x 16 grid over the font texture, size pixels per cell, ignoring the
// font's offsets, advances and kerning.
#include "vyr/render/IFont.h"
#include "vyr/render/Render.h"

namespace render
{
namespace
{

// Glyph rects are scaled by 16 × size; e.g. a rect 0.0625 wide at size 12 is drawn 0.0625 × 16 ×
// 12 = 12 pixels wide.
constexpr float kGridCells = 16.0f;

enum Alignment
{
    kAlignLeft = 0,
    kAlignRight = 1,
    kAlignCentre = 2,
};

// Start of the line relative to x: right alignment ends the text at x and centre puts its middle
// there; any other value acts as left.
float StartOffset(float width, int alignment)
{
    switch (alignment)
    {
    case kAlignRight:
        return -width;
    case kAlignCentre:
        return -width / 2;
    default:
        return 0.0f;
    }
}

} // namespace

// Sum of the scaled glyph widths, 0 for empty text; font is dereferenced, so it must not be null.
float Render::GetTextWidth(IFont* font, float size, const std::string& text)
{
    const float scale = kGridCells * size;
    float width = 0.0f;
    for (char code : text)
    {
        width += scale * font->GetGlyphRect(code).Width();
    }
    return width;
}

void Render::DrawText(IFont* font, float size, float x, float y, const std::string& text,
                      const math::Color& color, int alignment)
{
    ITexture* texture = font->GetTexture();
    const float scale = kGridCells * size;
    // Width is measured only when it matters, e.g. 120 wide centred starts at x - 60.
    float offset =
        StartOffset(alignment == kAlignLeft ? 0.0f : GetTextWidth(font, size, text), alignment);
    for (char code : text)
    {
        const math::Rect& source = font->GetGlyphRect(code);
        // Each glyph is sized from its source rect and placed with its top-left at (x + offset,
        // y), so glyphs of different heights share a top edge.
        math::Rect destination(0.0f, 0.0f, source.Width() * scale, source.Height() * scale);
        destination.MoveTo(x + offset, y);
        m_implementation->DrawTexture(destination, color, texture, source);
        // Advances by the same scaled width that GetTextWidth sums, so right and centre offsets
        // line up with the drawn text.
        offset += destination.Width();
    }
}

void Render::DrawText(IFont* font, float size, const math::Point& position, const std::string& text,
                      const math::Color& color, int alignment)
{
    DrawText(font, size, position.x, position.y, text, color, alignment);
}

void Render::DrawText(IFont* font, float size, float x, float y, const char* text,
                      const math::Color& color, int alignment)
{
    // Building a std::string from a null pointer is undefined, so text must not be null.
    DrawText(font, size, x, y, std::string(text), color, alignment);
}

void Render::DrawText(IFont* font, float size, const math::Point& position, const char* text,
                      const math::Color& color, int alignment)
{
    DrawText(font, size, position.x, position.y, std::string(text), color, alignment);
}

} // namespace render
