/*
 * Reads an ICO file's bytes, walks its directory entries and decodes those holding PNG data to
 * RGBA with libspng, keeping the one with the most pixels. LoadIcon reads the whole file and hands
 * the bytes to DecodeIcon, which checks the header and each entry's bounds before DecodePng sees
 * any data. Every failure yields an empty IconImage rather than an error.
 */
#include "port/win32/Icon.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <spng.h>
#include <utility>

namespace port::win32
{
namespace
{

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
// Icons are small; a larger picture is not an icon and is not decoded.
constexpr std::uint32_t kMaxSide = 1024;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t ReadLittleEndian(const std::uint8_t* bytes, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = count; i > 0; --i)
    {
        // Works from the last byte down, so the first byte is the lowest: bytes 01 02 give 0x0201.
        value = value << 8 | bytes[i - 1];
    }
    return value;
}

bool IsPng(const std::uint8_t* data, std::size_t size)
{
    return size >= kPngSignature.size() &&
           std::memcmp(data, kPngSignature.data(), kPngSignature.size()) == 0;
}

IconImage DecodePng(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(0),
                                                                      &spng_ctx_free);
    spng_ihdr header{};
    std::size_t imageSize = 0;
    // Any failing step gives an empty image; the side limit is set before the header is read.
    if (!context || spng_set_image_limits(context.get(), kMaxSide, kMaxSide) != 0 ||
        spng_set_png_buffer(context.get(), data, size) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0 ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &imageSize) != 0)
    {
        return {};
    }
    // For RGBA8 the size is width × height × 4 bytes: 32 × 32 gives 4096.
    IconImage image{static_cast<int>(header.width), static_cast<int>(header.height),
                    std::vector<std::uint8_t>(imageSize)};
    if (spng_decode_image(context.get(), image.pixels.data(), imageSize, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS) != 0)
    {
        return {};
    }
    return image;
}

} // namespace

IconImage DecodeIcon(const std::uint8_t* data, std::size_t size)
{
    // A reserved field of 0 and a type of 1 mark an icon file; a cursor file has type 2 and is
    // refused.
    if (size < kHeaderSize || ReadLittleEndian(data, 2) != 0 || ReadLittleEndian(data + 2, 2) != 1)
    {
        return {};
    }
    const std::size_t count = ReadLittleEndian(data + 4, 2);
    IconImage largest;
    // The second test stops at the first entry that would run past the data: 38 bytes hold at most
    // 2 entries (6 + 2 × 16).
    for (std::size_t i = 0; i < count && kHeaderSize + (i + 1) * kEntrySize <= size; ++i)
    {
        const std::uint8_t* entry = data + kHeaderSize + i * kEntrySize;
        // Bytes 8 to 11 of an entry give its data length, bytes 12 to 15 its offset from the file
        // start.
        const std::size_t length = ReadLittleEndian(entry + 8, 4);
        const std::size_t offset = ReadLittleEndian(entry + 12, 4);
        // Offset is checked first so size - offset cannot wrap; comparing against it avoids
        // overflowing offset + length.
        if (offset > size || length > size - offset || !IsPng(data + offset, length))
        {
            continue;
        }
        IconImage image = DecodePng(data + offset, length);
        // Strictly greater, so the first of equal sizes wins; a failed decode has area 0 and never
        // replaces anything.
        if (image.width * image.height > largest.width * largest.height)
        {
            largest = std::move(image);
        }
    }
    return largest;
}

IconImage LoadIcon(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    // A missing file gives no bytes, so DecodeIcon's size check returns an empty image.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return DecodeIcon(bytes.data(), bytes.size());
}

} // namespace port::win32
