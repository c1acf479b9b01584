#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Color.h"

#include <cstdint>
#include <vector>

namespace io
{
class IStream;
}

namespace render
{

// A picture in memory: rows of 32-bit 0xAARRGGBB pixels from the top left.
class Image
{
public:
    // Largest side of a decoded picture unless the caller asks for less.
    static constexpr std::uint32_t kLargestSide = 4096;

    // No pixels.
    Image() = default;
    // Transparent black pixels.
    Image(std::uint32_t width, std::uint32_t height);
    // Decodes a PNG or JPEG file and frames it with a one-pixel transparent
    // border, so the image is two pixels wider and taller than the picture.
    // A stream that holds no such picture, or one whose side exceeds
    // largestSide, leaves the image without pixels.
    explicit Image(const core::ptr<io::IStream>& stream, std::uint32_t largestSide = kLargestSide);

    bool HasPixels() const { return m_hasPixels; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    const std::uint32_t* GetPixels() const { return m_pixels.data(); }

    // Every pixel becomes the colour, whose components must lie in 0..1.
    void Fill(const math::Color& color);

    // Copies a width x height rectangle of the source from (sourceX, sourceY)
    // to (x, y), clipped to both images.
    void Blit(const Image& source, int x, int y, int sourceX, int sourceY, std::uint32_t width,
              std::uint32_t height);

private:
    void Decode(const std::vector<std::uint8_t>& file, std::uint32_t largestSide);
    void Allocate(std::uint32_t width, std::uint32_t height);

    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    bool m_hasPixels = false;
};

} // namespace render
