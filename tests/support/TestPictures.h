/*
 * Builds image files as byte vectors. EncodeSolidPng fills a pixel vector for EncodeRgbaPng, which
 * unpacks 0xAARRGGBB pixels with ToRgbaBytes and hands them to EncodePng with an 8-bit RGBA
 * layout. EncodePng also takes raw samples for any other colour type, with an optional palette and
 * transparency chunk. EncodeJpeg packs the same pixel format into RGB and compresses it with
 * turbojpeg. Both encoders throw std::runtime_error on failure and otherwise return their own copy
 * of the file.
 */
#pragma once

// Small PNG and JPEG files made in memory for tests, so that every fixture
// states the pixels it holds.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <spng.h>
#include <stdexcept>
#include <turbojpeg.h>
#include <vector>

namespace test_pictures
{

using Bytes = std::vector<std::uint8_t>;

// Defaults describe a 1x1, 8-bit RGBA image without interlacing.
struct PngLayout
{
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t colorType = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    std::uint8_t bitDepth = 8;
    bool interlaced = false;
};

// Encodes samples already laid out as the PNG colour type and depth want them.
inline Bytes EncodePng(const PngLayout& layout, const Bytes& samples,
                       const std::optional<spng_plte>& palette = std::nullopt,
                       const std::optional<spng_trns>& transparency = std::nullopt)
{
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    // Encoding into a buffer lets spng_get_png_buffer hand back the whole file afterwards.
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = layout.width;
    header.height = layout.height;
    header.bit_depth = layout.bitDepth;
    header.color_type = layout.colorType;
    header.interlace_method = layout.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    spng_set_ihdr(context, &header);
    if (palette)
    {
        // Copied because spng_set_plte takes a non-const pointer while the optional is const; the
        // same holds for the transparency chunk below.
        spng_plte copy = *palette;
        spng_set_plte(context, &copy);
    }
    if (transparency)
    {
        spng_trns copy = *transparency;
        spng_set_trns(context, &copy);
    }
    // samples must hold exactly the image the header describes; a 2x1 RGBA image at depth 8 needs
    // 8 bytes.
    int error = spng_encode_image(context, samples.data(), samples.size(), SPNG_FMT_PNG,
                                  SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    // The returned buffer belongs to the caller, hence std::free on both the error path and after
    // the copy.
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(context, &size, &error));
    spng_ctx_free(context);
    if (!buffer || error)
    {
        std::free(buffer);
        throw std::runtime_error(spng_strerror(error));
    }
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// R, G, B, A bytes of 0xAARRGGBB pixels.
inline Bytes ToRgbaBytes(const std::vector<std::uint32_t>& pixels)
{
    Bytes bytes;
    for (std::uint32_t pixel : pixels)
    {
        // Reorders to R, G, B, A: 0x80FF0010 becomes 0xFF, 0x00, 0x10, 0x80, each cast keeping the
        // low eight bits of the shift.
        bytes.insert(bytes.end(), {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8),
                                   std::uint8_t(pixel), std::uint8_t(pixel >> 24)});
    }
    return bytes;
}

inline Bytes EncodeRgbaPng(std::uint32_t width, std::uint32_t height,
                           const std::vector<std::uint32_t>& pixels, bool interlaced = false)
{
    return EncodePng({width, height, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, interlaced},
                     ToRgbaBytes(pixels));
}

// A PNG of one colour throughout.
inline Bytes EncodeSolidPng(std::uint32_t width, std::uint32_t height, std::uint32_t color)
{
    return EncodeRgbaPng(width, height, std::vector<std::uint32_t>(width * height, color));
}

// A JFIF JPEG of 0xAARRGGBB pixels (alpha is dropped), without subsampling.
inline Bytes EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& pixels,
                        int quality = 100)
{
    Bytes rgb;
    for (std::uint32_t pixel : pixels)
    {
        rgb.insert(rgb.end(),
                   {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel)});
    }
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A pitch of 0 has turbojpeg take rows as width times 3 bytes packed tightly, and TJSAMP_444
    // keeps full colour resolution.
    const int error = tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &buffer, &size,
                                  TJSAMP_444, quality, 0);
    tjDestroy(handle);
    if (error)
    {
        tjFree(buffer);
        throw std::runtime_error("JPEG encoding failed");
    }
    Bytes file(buffer, buffer + size);
    tjFree(buffer);
    return file;
}

} // namespace test_pictures
