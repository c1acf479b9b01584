/*
 * Reads a bitmap font from an XML description and turns text into textured quads. The constructor
 * parses the description, loads the texture named by the root's "filename", and fills per-code
 * tables: tiles, pixel rectangles, offsets, advances and a kerning map. Element order matters,
 * because each glyph is scaled by the size in effect when it is read. LayOut is the one placement
 * routine behind both BuildText and MeasureText, so a text's measured width always equals its mesh
 * width.
 */
#include "vyr/render/FontBMF.h"

#include "vyr/core/IntervalTimer.h"
#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/io/IStream.h"
#include "vyr/io/StreamFunctions.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextMesh.h"
#include "vyr/render/TextureManager.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace render
{
namespace
{

constexpr float kTextDepth = 0.5f;

// The stream name up to and including its last "/".
std::string FolderOf(const std::string& name)
{
    // For "fonts/main.xml" this gives "fonts/"; a name without a slash gives an empty folder.
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool ReadFloat(const TiXmlElement& element, const char* name, float& value)
{
    // A missing attribute leaves the value untouched, so callers' defaults or earlier values stay.
    const char* text = element.Attribute(name);
    if (text)
    {
        value = core::ToFloat(text);
    }
    return text != nullptr;
}

bool ReadCode(const TiXmlElement& element, const char* name, std::uint32_t& code)
{
    const char* text = element.Attribute(name);
    if (text)
    {
        code = core::ToUInt(text);
    }
    return text != nullptr;
}

// Half-way values round down: 2.5 gives 2, -0.5 gives -1.
float RoundHalfDown(float value)
{
    const float whole = std::floor(value);
    // A fraction above one half rounds up: 2.7 gives 3.
    return value - whole > 0.5f ? whole + 1.0f : whole;
}

// Puts the edge on the pixel boundary nearest to it.
float Snap(float edge)
{
    // Subtracts half a unit after rounding: an edge at 3.2 becomes 2.5.
    return RoundHalfDown(edge) - 0.5f;
}

} // namespace

FontBMF::FontBMF(const core::ptr<io::IStream>& description)
{
    if (!description)
    {
        core::Log::Instance()->Printf("Error: definition is empty");
        return;
    }
    const core::TimeStamp start;
    TiXmlDocument document("font");
    // Carriage returns are stripped before parsing.
    const std::string text = core::RemoveAll(io::ReadText(description), "\r");
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (document.Error())
    {
        core::Log::Instance()->Write("Error loading font: " + std::string(document.Value()) +
                                     " : " + document.ErrorDesc());
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("font");
    // Without the root or its filename the font stays empty: no texture and zero advances.
    if (!root || !root->Attribute("filename"))
    {
        return;
    }
    Read(*root, FolderOf(description->Name()));
    if (root->FirstChildElement())
    {
        core::Log::Instance()->Printf("Font loaded in %d ms", int(start.Elapsed()));
    }
}

void FontBMF::Read(const TiXmlElement& root, const std::string& folder)
{
    // The root's filename is known to be present, since the constructor checked it.
    const std::string textureName = folder + root.Attribute("filename");
    core::Log::Instance()->Printf("Loading font bitmap from: %s", textureName.c_str());
    m_texture = TextureManager::Instance()->Get(textureName);
    // A missing texture is only logged, so glyph metrics still load and measuring works.
    if (!m_texture)
    {
        core::Log::Instance()->Printf("Error: font texture is not properly loaded");
    }
    // Size must be read before the glyphs, because ReadGlyph divides by it.
    ReadFloat(root, "size", m_size);
    ReadFloat(root, "default_kerning", m_defaultKerning);
    for (const TiXmlElement* child = root.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        ReadElement(*child);
    }
}

void FontBMF::ReadElement(const TiXmlElement& element)
{
    const std::string name = element.Value();
    if (name == "common")
    {
        // A "common" element's scaleW replaces the size only for glyphs that come after it.
        ReadFloat(element, "scaleW", m_size);
    }
    else if (name == "char")
    {
        ReadGlyph(element, "id", true);
    }
    else if (name == "chars")
    {
        for (const TiXmlElement* glyph = element.FirstChildElement(); glyph;
             glyph = glyph->NextSiblingElement())
        {
            ReadGlyph(*glyph, "id", true);
        }
    }
    else if (name == "symbol")
    {
        ReadGlyph(element, "code", false);
    }
    else if (name == "kerning")
    {
        // The second attribute form is tried only when the first is incomplete.
        ReadKerning(element, "code1", "code2", "value") ||
            ReadKerning(element, "first", "second", "amount");
    }
    else if (name == "kernings")
    {
        for (const TiXmlElement* pair = element.FirstChildElement(); pair;
             pair = pair->NextSiblingElement())
        {
            ReadKerning(*pair, "first", "second", "amount");
        }
    }
}

void FontBMF::ReadGlyph(const TiXmlElement& element, const char* codeName, bool withMetrics)
{
    std::uint32_t code = 0;
    // A missing code, or one of 256 or more, skips the element.
    if (!ReadCode(element, codeName, code) || code >= kCodes)
    {
        return;
    }
    const math::Rect pixels(&element);
    math::Rect coordinates;
    // Pixel bounds become texture coordinates by dividing by the size: with size 512, left 64
    // gives 0.125. A rectangle at most one unit in each direction is not divided, and the
    // coordinates stay default-constructed.
    if (pixels.Width() > 1.0f || pixels.Height() > 1.0f)
    {
        coordinates = {pixels.left / m_size, pixels.top / m_size, pixels.right / m_size,
                       pixels.bottom / m_size};
    }
    m_tiles[code] = Tile(m_texture, coordinates);
    // Only the glyph's pixel size is kept, placed at the origin; LayOut moves it into position.
    m_glyphRects[code] = math::Rect(0.0f, 0.0f, pixels.Width(), pixels.Height());
    // Symbol elements keep whatever offsets and advance are already stored for the code, zero by
    // default.
    if (withMetrics)
    {
        ReadFloat(element, "xoffset", m_offsets[code].x);
        ReadFloat(element, "yoffset", m_offsets[code].y);
        ReadFloat(element, "xadvance", m_advances[code]);
    }
}

// True when the element names the pair with all three attributes.
bool FontBMF::ReadKerning(const TiXmlElement& element, const char* first, const char* second,
                          const char* amount)
{
    std::uint32_t previous = 0;
    std::uint32_t current = 0;
    float value = 0.0f;
    if (!ReadCode(element, first, previous) || !ReadCode(element, second, current) ||
        !ReadFloat(element, amount, value))
    {
        return false;
    }
    // Codes out of range still count as a complete pair, so the fallback form is not tried; they
    // just are not stored.
    if (previous < kCodes && current < kCodes)
    {
        // Key is previous * 256 + current: the pair (65, 86) is stored under 16726.
        m_kerning[previous * kCodes + current] = value;
    }
    return true;
}

float FontBMF::Kerning(std::uint32_t previous, std::uint32_t current) const
{
    const auto pair = m_kerning.find(previous * kCodes + current);
    return pair == m_kerning.end() ? m_defaultKerning : pair->second;
}

// Kerning shifts only the glyph it precedes, never the pen.
template <class Place> float FontBMF::LayOut(const std::string& text, Place&& place) const
{
    float pen = 0.0f;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Each byte is cast through unsigned char, so codes stay in 0..255 and always index the
        // tables.
        const auto code = std::uint32_t(static_cast<unsigned char>(text[i]));
        const math::Point& offset = m_offsets[code];
        math::Rect quad = m_glyphRects[code];
        // Each glyph is placed at the pen plus its x offset and, after the first, the kerning with
        // the previous byte; y is its y offset.
        quad.Offset(pen + offset.x + (i > 0 ? Kerning(previous, code) : 0.0f), offset.y);
        place(i, code, quad);
        // The advance is taken less the x offset: advance 10 with offset 2 moves the pen by 8.
        pen += m_advances[code] - offset.x;
        previous = code;
    }
    return pen;
}

core::ptr<TextMesh> FontBMF::BuildText(const std::string& text, int, const math::Color& color) const
{
    // Six vertices per byte, two triangles each, so a three-byte text needs 18.
    const auto vertexCount = unsigned(text.size() * 6);
    IRender* renderer = Render::Instance()->GetImplementation();
    std::unique_ptr<IVertexBuffer> buffer =
        renderer ? renderer->CreateVertexBuffer(vertexCount) : nullptr;
    if (buffer)
    {
        buffer->SetCount(vertexCount);
        buffer->Lock();
    }
    // Height is the tallest glyph rectangle; y offsets do not add to it.
    float height = 0.0f;
    const float width = LayOut(
        text,
        [&](std::size_t index, std::uint32_t code, const math::Rect& quad)
        {
            height = std::max(height, quad.Height());
            // Without a renderer or buffer the layout still runs, so the mesh keeps its width and
            // height but has no vertices.
            if (!buffer)
            {
                return;
            }
            const math::Rect& area = m_tiles[code].rect;
            // The tile's rectangle is mapped into the device texture; without a texture it is used
            // as is.
            const math::Rect uv = m_texture ? m_texture->MapRect(area) : area;
            const float left = Snap(quad.left), right = Snap(quad.right);
            const float top = Snap(quad.top), bottom = Snap(quad.bottom);
            const auto first = unsigned(index * 6);
            // Triangles are top-left, top-right, bottom-right, then top-left, bottom-right,
            // bottom-left.
            buffer->SetVertex(first, {left, top, kTextDepth}, uv.left, uv.top, color);
            buffer->SetVertex(first + 1, {right, top, kTextDepth}, uv.right, uv.top, color);
            buffer->SetVertex(first + 2, {right, bottom, kTextDepth}, uv.right, uv.bottom, color);
            buffer->SetVertex(first + 3, {left, top, kTextDepth}, uv.left, uv.top, color);
            buffer->SetVertex(first + 4, {right, bottom, kTextDepth}, uv.right, uv.bottom, color);
            buffer->SetVertex(first + 5, {left, bottom, kTextDepth}, uv.left, uv.bottom, color);
        });
    if (buffer)
    {
        buffer->Unlock();
    }
    return core::ptr<TextMesh>(new TextMesh(m_texture, std::move(buffer), width, height));
}

float FontBMF::MeasureText(const std::string& text) const
{
    return LayOut(text, [](std::size_t, std::uint32_t, const math::Rect&) {});
}

const math::Rect& FontBMF::GetGlyphRect(char code) const
{
    // Returns the glyph's texture rectangle, not its pixel size; a negative char such as -1 reads
    // code 255.
    return m_tiles[static_cast<unsigned char>(code)].rect;
}

const Tile& FontBMF::GetGlyphTile(char code) const
{
    return m_tiles[static_cast<unsigned char>(code)];
}

} // namespace render
