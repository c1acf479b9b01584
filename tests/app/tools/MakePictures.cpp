// Draws the game's built-in pictures: the mouse cursor, the plain bitmap font
// (page picture and description) and the window icon. Run by hand from the
// repository's folder when one of them changes, then copy the results into
// tests/data/app as well:
//     build/<folder>/tests/app/make_app_pictures data vl.ico

#include "tests/support/TestPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{

using Bytes = test_pictures::Bytes;

// One pixel's 8-bit channels; the zero default is fully transparent black, which every pixel that
// is never drawn on keeps.
struct Rgba
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// A fixed-size grid of pixels stored row by row, top row first, all starting transparent.
class Picture
{
public:
    Picture(int width, int height) : m_width(width), m_height(height), m_pixels(width * height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // No bounds check: callers must keep 0 <= x < Width() and 0 <= y < Height(), as every drawing
    // loop in this tool does.
    void Set(int x, int y, Rgba color) { m_pixels[y * m_width + x] = color; }

    // Flattens the pixels into r, g, b, a bytes in storage order, so a 32 by 32 picture gives 4096
    // bytes; this is the layout handed to the PNG encoder together with the size.
    Bytes Samples() const
    {
        Bytes samples;
        samples.reserve(m_pixels.size() * 4);
        for (const Rgba& pixel : m_pixels)
        {
            samples.insert(samples.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
        return samples;
    }

private:
    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

// Wraps the test encoder so that any std::exception it throws ends the tool with a message and
// status 1.
Bytes EncodePng(const Picture& picture)
{
    const test_pictures::PngLayout layout{static_cast<std::uint32_t>(picture.Width()),
                                          static_cast<std::uint32_t>(picture.Height())};
    try
    {
        return test_pictures::EncodePng(layout, picture.Samples());
    }
    catch (const std::exception& error)
    {
        std::cerr << "PNG encoding failed: " << error.what() << "\n";
        std::exit(1);
    }
}

// Replaces any existing contents. The folders on the path must already exist, because
// std::ofstream does not create them. A failed open also fails the write, so the single check
// covers both cases and exits with status 1.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        std::cerr << "Cannot write " << path << "\n";
        std::exit(1);
    }
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteFile(path, Bytes(text.begin(), text.end()));
}

// Even-odd rule over the polygon's edges, sampled at the pixel's centre.
bool Inside(const std::vector<std::array<float, 2>>& polygon, float x, float y)
{
    bool inside = false;
    // j starts at the last vertex, so the first pass checks the closing edge from the last vertex
    // back to the first. An empty polygon never enters the loop and counts as outside.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const auto& [xi, yi] = polygon[i];
        const auto& [xj, yj] = polygon[j];
        // An edge counts only if it straddles the horizontal line through y, which also makes yj
        // differ from yi, so the division is never by zero. The crossing's x is interpolated and
        // toggles the result when the point lies left of it. For cursor pixel (1,1), centre
        // (1.5,1.5), edge (1,0.5)-(1,19) crosses at x 1, which does not count. The closing edge
        // (14.5,14)-(1,0.5) crosses at x 2, which does, so there is one toggle and the point is
        // inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
        {
            inside = !inside;
        }
    }
    return inside;
}

// A white arrow with a black outline; the outline's corner at the tip is the
// top-left pixel, the hot spot.
Picture DrawCursor()
{
    const std::vector<std::array<float, 2>> arrow = {
        {1, 0.5f}, {1, 19}, {5.5f, 15}, {8.5f, 22}, {11.5f, 20.5f}, {8.5f, 14}, {14.5f, 14}};
    constexpr int size = 32;
    // Coordinates off the 32 by 32 grid count as outside, so the neighbour test below can look one
    // pixel past the border.
    const auto inside = [&](int x, int y)
    { return x >= 0 && y >= 0 && x < size && y < size && Inside(arrow, x + 0.5f, y + 0.5f); };
    // A pixel is part of the outline when it or any of its eight neighbours is inside, giving a
    // one-pixel border that also follows diagonals. Pixel (0,0), centre (0.5,0.5), crosses two
    // edges at x 1 and is outside, but its neighbour (1,1) is inside, so it turns black.
    const auto touchesInside = [&](int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (inside(x + dx, y + dy))
                {
                    return true;
                }
            }
        }
        return false;
    };
    Picture cursor(size, size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Inside is tested first, so interior pixels stay white even though they also touch
            // the inside. Pixels that are neither inside nor touching it stay transparent.
            if (inside(x, y))
            {
                cursor.Set(x, y, {255, 255, 255, 255});
            }
            else if (touchesInside(x, y))
            {
                cursor.Set(x, y, {0, 0, 0, 255});
            }
        }
    }
    return cursor;
}

// A shaded red ball.
Picture DrawIcon()
{
    constexpr int size = 32;
    Picture icon(size, size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float dx = x + 0.5f - size / 2.0f;
            const float dy = y + 0.5f - size / 2.0f;
            // The distance is scaled by 15 rather than 16, so 1 is the rim and anything beyond is
            // skipped and stays transparent. Pixel column 0 has |dx| of 15.5, and 15.5 / 15 > 1,
            // so the outermost row and column on each side are always empty.
            const float distance = std::sqrt(dx * dx + dy * dy) / (size / 2.0f - 1.0f);
            if (distance > 1.0f)
            {
                continue;
            }
            // The highlight is centred at 11.2, 11.2, up and left of the ball's centre. Light
            // falls linearly from 1 there to 0 at a distance of 20 pixels, since 1.6 / 32 is lost
            // per pixel.
            const float hx = x + 0.5f - size * 0.35f;
            const float hy = y + 0.5f - size * 0.35f;
            const float light = std::max(0.0f, 1.0f - std::sqrt(hx * hx + hy * hy) / size * 1.6f);
            // Squaring the light makes the highlight fall off faster, and the sum is clamped to
            // 255 before narrowing. At pixel (11,11) the light is about 0.979, which adds about
            // 192 and gives roughly 255, 211, 221. Where the light is 0 the colour is the base
            // 150, 20, 30.
            const auto channel = [&](float base)
            { return static_cast<std::uint8_t>(std::min(255.0f, base + 200.0f * light * light)); };
            icon.Set(x, y, {channel(150), channel(20), channel(30), 255});
        }
    }
    return icon;
}

// An icon file of one entry holding the PNG bytes.
Bytes MakeIco(const Picture& picture, const Bytes& png)
{
    // The icon format stores its numbers little-endian; le32 writes the low 16 bits first.
    const auto le16 = [](Bytes& out, std::uint32_t value) {
        out.insert(out.end(), {std::uint8_t(value), std::uint8_t(value >> 8)});
    };
    const auto le32 = [&](Bytes& out, std::uint32_t value)
    {
        le16(out, value & 0xFFFF);
        le16(out, value >> 16);
    };
    Bytes ico;
    // The 6-byte header: reserved 0, type 1 for an icon, and a count of one image.
    le16(ico, 0);
    le16(ico, 1);
    le16(ico, 1);
    // The 16-byte directory entry opens with width and height as single bytes, where 256 wraps to
    // 0 as the format expects, followed by a palette count of 0 and a reserved 0.
    ico.push_back(static_cast<std::uint8_t>(picture.Width() % 256));
    ico.push_back(static_cast<std::uint8_t>(picture.Height() % 256));
    ico.push_back(0);
    ico.push_back(0);
    // One colour plane and 32 bits per pixel come next, then the PNG's byte count and its offset,
    // which is right after the 6-byte header and the single 16-byte entry.
    le16(ico, 1);
    le16(ico, 32);
    le32(ico, static_cast<std::uint32_t>(png.size()));
    le32(ico, 6 + 16);
    // The PNG follows unchanged. The entry's sizes come from the picture, so the caller must pass
    // the PNG of that same picture.
    ico.insert(ico.end(), png.begin(), png.end());
    return ico;
}

// Glyphs of 5 by 7 pixels for the codes 32 to 95, one row per byte, the
// left-most pixel in bit 4.
constexpr int firstGlyph = 32;
constexpr std::array<std::array<std::uint8_t, 7>, 64> glyphs = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},
    {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00}, {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00},
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11},
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},
}};
constexpr int glyphWidth = 5;
constexpr int glyphHeight = 7;
// Each glyph sits in an 8 by 8 cell, offset one pixel right and down by CellX and CellY. A 5 by 7
// glyph thus fills columns 1 to 5 and rows 1 to 7 of its cell.
constexpr int cell = 8;
constexpr int columns = 16;
// Side of the square page in pixels. 16 columns of 8-pixel cells fill its width, while the 64
// glyphs use only four rows, the top 32 pixels.
constexpr int pageSize = 128;

// For glyph index 33 (code 65), the column is 33 % 16 = 1 and CellY gives row 33 / 16 = 2, so its
// top-left pixel is (9, 17).
int CellX(int index)
{
    return (index % columns) * cell + 1;
}

int CellY(int index)
{
    return (index / columns) * cell + 1;
}

// White glyphs on a transparent square page, so that a tint colours them.
Picture DrawFontPage()
{
    Picture page(pageSize, pageSize);
    for (int index = 0; index < static_cast<int>(glyphs.size()); ++index)
    {
        for (int row = 0; row < glyphHeight; ++row)
        {
            for (int column = 0; column < glyphWidth; ++column)
            {
                // 0x10 >> column tests bit 4 for column 0, down to bit 0 for column 4.
                if (glyphs[index][row] & (0x10 >> column))
                {
                    page.Set(CellX(index) + column, CellY(index) + row, {255, 255, 255, 255});
                }
            }
        }
    }
    return page;
}

std::string CharElement(int code, int index)
{
    char line[160];
    // The position is the glyph cell's top-left pixel, and the advance of glyphWidth + 1 = 6
    // leaves one blank column between characters.
    std::snprintf(line, sizeof(line),
                  "    <char id=\"%d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"0\" "
                  "yoffset=\"0\" xadvance=\"%d\"/>\n",
                  code, CellX(index), CellY(index), glyphWidth, glyphHeight, glyphWidth + 1);
    return line;
}

// Lower-case letters borrow the capitals' pictures.
std::string FontDescription(const std::string& pageName)
{
    // The size attribute is written as the page side, 128.
    std::string text = "<font filename=\"" + pageName + "\" size=\"" + std::to_string(pageSize) +
                       "\">\n  <chars>\n";
    for (int index = 0; index < static_cast<int>(glyphs.size()); ++index)
    {
        text += CharElement(firstGlyph + index, index);
    }
    for (int code = 'a'; code <= 'z'; ++code)
    {
        // code - 'a' + 'A' - firstGlyph maps 'a' (97) to index 33, the cell of 'A', so both
        // elements carry the same coordinates.
        text += CharElement(code, code - 'a' + 'A' - firstGlyph);
    }
    return text + "  </chars>\n</font>\n";
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly two arguments are required. Otherwise the tool prints usage and returns status 2,
    // which is distinct from the status 1 used for encoding and write failures.
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <data folder> <icon file>\n";
        return 2;
    }
    // The three game files are written under this folder, while the icon path is used exactly as
    // given.
    const std::string data = std::string(argv[1]) + "/";
    WriteFile(data + "gfx/mouse/cursor1.png", EncodePng(DrawCursor()));
    WriteFile(data + "fonts/plain.png", EncodePng(DrawFontPage()));
    WriteText(data + "fonts/plain.xml", FontDescription("plain.png"));
    // The icon is drawn once, so the ICO entry's width and height come from the same picture that
    // is encoded as PNG.
    const Picture icon = DrawIcon();
    WriteFile(argv[2], MakeIco(icon, EncodePng(icon)));
    return 0;
}
