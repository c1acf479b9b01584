#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Color.h"
#include "vyr/math/Rect.h"

#include <string>

namespace render
{

class ITexture;
class TextMesh;
class Tile;

// A bitmap font. Text is a string of bytes, each byte one glyph code 0..255,
// laid out on one line from the top-left corner.
class IFont
{
public:
    virtual ~IFont() = default;

    // The text as one mesh of textured quads in the colour; the size is not
    // used by bitmap fonts.
    virtual core::ptr<TextMesh> BuildText(const std::string& text, int size,
                                          const math::Color& color) const = 0;
    // The width the text's mesh would have.
    virtual float MeasureText(const std::string& text) const = 0;
    // The glyph's part of the font texture, in texture coordinates.
    virtual const math::Rect& GetGlyphRect(char code) const = 0;
    // The glyph texture (the font keeps the reference); null for none.
    virtual ITexture* GetTexture() const = 0;
    virtual const Tile& GetGlyphTile(char code) const = 0;
};

} // namespace render
