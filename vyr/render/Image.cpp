/*
 * Holds 32-bit pixels row by row in the device's 0xAARRGGBB form. It can start blank, or load a
 * PNG or JPG from a stream into the middle of a one-pixel border; it then fills with a colour or
 * copies clipped rectangles from other images.
 */
#include "vyr/render/Image.h"

#include "port/d3d8/ImageDecoder.h"
#include "vyr/io/IStream.h"
#include "vyr/render/DeviceVertex.h"

#include <algorithm>
#include <cstdio>

namespace render
{
namespace
{

// Shrinks a span [position, position + length) of one axis to [0, limit);
// moves the other image's position along. False when nothing is left.
bool ClipAxis(std::int64_t& position, std::int64_t& otherPosition, std::int64_t& length,
              std::int64_t limit)
{
    if (position < 0)
    {
        // With position -3, length 10 and limit 5: length becomes 7, the other position moves by
        // 3, and min(7, 5) leaves 5.
        length += position;
        otherPosition -= position;
        position = 0;
    }
    length = std::min(length, limit - position);
    return length > 0;
}

} // namespace

Image::Image(std::uint32_t width, std::uint32_t height)
{
    Allocate(width, height);
}

Image::Image(const core::ptr<io::IStream>& stream, std::uint32_t largestSide)
{
    if (!stream || !stream->IsOpen())
    {
        return;
    }
    std::vector<std::uint8_t> file(stream->Size());
    // The buffer is cut to the bytes actually read.
    file.resize(stream->Read(file.data(), std::uint32_t(file.size())));
    Decode(file, largestSide);
}

void Image::Decode(const std::vector<std::uint8_t>& file, std::uint32_t largestSide)
{
    port::d3d8::ImageDecoder decoder(file);
    if (decoder.GetFormat() == port::d3d8::ImageFileFormat::Unknown)
    {
        std::puts("not png or jpg image");
        return;
    }
    const std::uint32_t width = decoder.GetWidth();
    const std::uint32_t height = decoder.GetHeight();
    // A picture wider or taller than largestSide is refused and the image stays without pixels.
    if (!decoder.HasHeader() || width > largestSide || height > largestSide)
    {
        std::puts("Error: D3DXCreateTextureFromFileInMemoryEx");
        return;
    }
    // A 30 x 20 picture gives a 32 x 22 image. Decoding starts at index 33, pixel (1, 1), with a
    // row stride of 32, so Allocate's zeros remain as the border.
    Allocate(width + 2, height + 2);
    if (!decoder.Decode(m_pixels.data() + m_width + 1, m_width))
    {
        std::puts("Error: D3DXCreateTextureFromFileInMemoryEx");
        *this = Image();
    }
}

void Image::Allocate(std::uint32_t width, std::uint32_t height)
{
    m_width = width;
    m_height = height;
    m_pixels.assign(std::size_t(width) * height, 0);
    m_hasPixels = true;
}

void Image::Fill(const math::Color& color)
{
    std::fill(m_pixels.begin(), m_pixels.end(), ToDeviceColor(color));
}

void Image::Blit(const Image& source, int x, int y, int sourceX, int sourceY, std::uint32_t width,
                 std::uint32_t height)
{
    std::int64_t dx = x, dy = y, sx = sourceX, sy = sourceY, w = width, h = height;
    // Each axis is clipped to the destination, then to the source, and each shift is carried to
    // the other image's position.
    if (!ClipAxis(dx, sx, w, m_width) || !ClipAxis(dy, sy, h, m_height) ||
        !ClipAxis(sx, dx, w, source.m_width) || !ClipAxis(sy, dy, h, source.m_height))
    {
        return;
    }
    for (std::int64_t row = 0; row < h; ++row)
    {
        // The indices are 64-bit, so the row times width product does not wrap.
        const std::uint32_t* from = &source.m_pixels[(sy + row) * source.m_width + sx];
        std::copy(from, from + w, &m_pixels[(dy + row) * m_width + dx]);
    }
}

} // namespace render
