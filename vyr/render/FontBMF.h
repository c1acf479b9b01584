#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Point.h"
#include "vyr/render/IFont.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/Tile.h"

#include <array>
#include <cstdint>
#include <unordered_map>

class TiXmlElement;

namespace io
{
class IStream;
}

namespace render
{

// A bitmap font read from an XML description: a root "font" with the
// texture's "filename" (relative to the description's folder), optional
// "size" and "default_kerning", and glyph ("common", "char", "chars",
// "symbol") and kerning ("kerning", "kernings") elements. A description that
// is missing or unreadable gives an empty font that measures every text as 0.
class FontBMF : public IFont
{
public:
    explicit FontBMF(const core::ptr<io::IStream>& description);

    core::ptr<TextMesh> BuildText(const std::string& text, int size,
                                  const math::Color& color) const override;
    float MeasureText(const std::string& text) const override;
    const math::Rect& GetGlyphRect(char code) const override;
    ITexture* GetTexture() const override { return m_texture.Get(); }
    const Tile& GetGlyphTile(char code) const override;

private:
    static constexpr std::size_t kCodes = 256;

    void Read(const TiXmlElement& root, const std::string& folder);
    void ReadElement(const TiXmlElement& element);
    void ReadGlyph(const TiXmlElement& element, const char* codeName, bool withMetrics);
    bool ReadKerning(const TiXmlElement& element, const char* first, const char* second,
                     const char* amount);
    float Kerning(std::uint32_t previous, std::uint32_t current) const;

    // Calls place(index, quad) for each byte; returns the pen's final x.
    template <class Place> float LayOut(const std::string& text, Place&& place) const;

    core::ptr<ITexture> m_texture;
    std::array<Tile, kCodes> m_tiles;
    std::array<math::Rect, kCodes> m_glyphRects{};
    std::array<math::Point, kCodes> m_offsets{};
    std::array<float, kCodes> m_advances{};
    // Only the pairs the description names; every other pair has the default.
    std::unordered_map<std::uint32_t, float> m_kerning;
    float m_defaultKerning = 0.0f;
    float m_size = 512.0f;
};

} // namespace render
