/*
 * Tests ImageDecoder, which reads PNG and JPEG pictures from bytes in memory into 32-bit pixels in
 * 0xAARRGGBB order. The format is chosen from leading bytes alone. Width and height come from the
 * header before any pixel is decoded, and Decode writes rows at a pitch given in pixels, returning
 * false on a broken file. Test pictures come from the test_pictures encoders.
 */
#include "port/d3d8/ImageDecoder.h"

#include "tests/support/TestPictures.h"

#include <cstdlib>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace port::d3d8
{
namespace
{

using test_pictures::Bytes;
using test_pictures::PngLayout;
using testing::ElementsAreArray;

std::vector<std::uint32_t> DecodeAll(const Bytes& file)
{
    ImageDecoder decoder(file);
    // The pitch equals the width, so rows are packed; a failed Decode is reported but the buffer
    // is still returned.
    std::vector<std::uint32_t> pixels(std::size_t(decoder.GetWidth()) * decoder.GetHeight());
    EXPECT_TRUE(decoder.Decode(pixels.data(), decoder.GetWidth()));
    return pixels;
}

Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// 16-bit samples as the encoder takes them, in the machine's byte order.
Bytes Samples16(const std::vector<std::uint16_t>& samples)
{
    // Two bytes per sample, copied as they lie in memory.
    Bytes bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

TEST(ImageDecoderTest, DetectsFormatByMagicBytesOnly)
{
    const struct
    {
        std::string bytes;
        ImageFileFormat format;
    } cases[] = {
        {"\x89PNG", ImageFileFormat::Png},
        {"\x89PN", ImageFileFormat::Unknown},
        {"\x89png....", ImageFileFormat::Unknown},
        {std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11), ImageFileFormat::Jpeg},
        {std::string("......JFIF\x00", 11), ImageFileFormat::Jpeg},
        {"......JFIF", ImageFileFormat::Unknown},
        {std::string("\xFF\xD8\xFF\xE1\x00\x10"
                     "Exif\x00\x00",
                     12),
         ImageFileFormat::Unknown},
        {"GIF89a", ImageFileFormat::Unknown},
        {"", ImageFileFormat::Unknown},
    };
    for (const auto& c : cases)
    {
        // A PNG needs only its first four bytes, matched case-sensitively. A JPEG is recognised by
        // the JFIF marker with its zero byte at offset 6, whatever comes before, and an Exif JPEG
        // is not recognised.
        EXPECT_EQ(DetectImageFileFormat(BytesOf(c.bytes)), c.format) << c.bytes;
    }
}

TEST(ImageDecoderTest, DecodesPngKindsToArgb)
{
    spng_plte palette{};
    palette.n_entries = 3;
    palette.entries[0] = {255, 0, 0, 0};
    palette.entries[1] = {0, 128, 255, 0};
    palette.entries[2] = {10, 20, 30, 0};
    spng_trns transparency{};
    transparency.n_type3_entries = 2;
    transparency.type3_alpha[0] = 0;
    // Palette entry 2 has no alpha entry, so it comes out opaque (0xFF).
    transparency.type3_alpha[1] = 0x80;
    spng_trns colorKey{};
    // Only a pixel exactly equal to (4, 5, 6) becomes fully transparent.
    colorKey.red = 4;
    colorKey.green = 5;
    colorKey.blue = 6;
    // 0x80FF0000 keeps full red at half alpha, so colour must not be premultiplied by alpha.
    const std::vector<std::uint32_t> rgba = {0x44112233, 0xFFFFFFFF, 0x00000000, 0x80FF0000};

    // 16-bit samples are cut to 8 bits; each has equal bytes, so 0xABAB, 0x0101, 0x7F7F and 0x8080
    // become 0x80AB017F either way.
    const struct
    {
        const char* name;
        Bytes file;
        std::vector<std::uint32_t> pixels;
    } cases[] = {
        {"RGBA", test_pictures::EncodeRgbaPng(2, 2, rgba), rgba},
        {"RGBA interlaced", test_pictures::EncodeRgbaPng(2, 2, rgba, true), rgba},
        {"palette with transparency",
         test_pictures::EncodePng({3, 1, SPNG_COLOR_TYPE_INDEXED, 8}, {0, 1, 2}, palette,
                                  transparency),
         {0x00FF0000, 0x800080FF, 0xFF0A141E}},
        {"grey",
         test_pictures::EncodePng({2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8}, {0x00, 0x7F}),
         {0xFF000000, 0xFF7F7F7F}},
        {"grey with alpha",
         test_pictures::EncodePng({1, 1, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8}, {0x40, 0x20}),
         {0x20404040}},
        {"RGB",
         test_pictures::EncodePng({1, 1, SPNG_COLOR_TYPE_TRUECOLOR, 8}, {1, 2, 3}),
         {0xFF010203}},
        {"RGB with a transparent colour",
         test_pictures::EncodePng({2, 1, SPNG_COLOR_TYPE_TRUECOLOR, 8}, {1, 2, 3, 4, 5, 6},
                                  std::nullopt, colorKey),
         {0xFF010203, 0x00040506}},
        {"16-bit grey",
         test_pictures::EncodePng({2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 16},
                                  Samples16({0x1212, 0xFFFF})),
         {0xFF121212, 0xFFFFFFFF}},
        {"16-bit RGBA",
         test_pictures::EncodePng({1, 1, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16},
                                  Samples16({0xABAB, 0x0101, 0x7F7F, 0x8080})),
         {0x80AB017F}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageDecoder decoder(c.file);
        ASSERT_EQ(decoder.GetFormat(), ImageFileFormat::Png);
        // The header must report exactly as many pixels as the case expects.
        EXPECT_EQ(std::size_t(decoder.GetWidth()) * decoder.GetHeight(), c.pixels.size());
        EXPECT_THAT(DecodeAll(c.file), ElementsAreArray(c.pixels));
    }
}

TEST(ImageDecoderTest, InterlacedPngOfOddSizeMatchesItsPlainForm)
{
    // 13 x 11 leaves the interlaced passes with partial blocks at the right and bottom edges.
    std::vector<std::uint32_t> pixels(13 * 11);
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        // The values spread over the whole 32-bit range, so any misplaced pixel shows up.
        pixels[i] = std::uint32_t(i * 2654435761u);
    }
    EXPECT_THAT(DecodeAll(test_pictures::EncodeRgbaPng(13, 11, pixels, true)),
                ElementsAreArray(pixels));
}

TEST(ImageDecoderTest, DecodesJfifJpegOpaque)
{
    const std::uint32_t color = 0xFF3070C0;
    const Bytes file = test_pictures::EncodeJpeg(16, 8, std::vector<std::uint32_t>(128, color));
    ImageDecoder decoder(file);
    ASSERT_EQ(decoder.GetFormat(), ImageFileFormat::Jpeg);
    EXPECT_EQ(decoder.GetWidth(), 16u);
    EXPECT_EQ(decoder.GetHeight(), 8u);
    for (std::uint32_t pixel : DecodeAll(file))
    {
        EXPECT_EQ(pixel >> 24, 0xFFu);
        for (int shift : {16, 8, 0})
        {
            // JPEG is lossy, so each channel may be off by 2, while alpha must always be exactly
            // 0xFF.
            EXPECT_NEAR(int(pixel >> shift & 0xFF), int(color >> shift & 0xFF), 2) << shift;
        }
    }
}

TEST(ImageDecoderTest, WritesRowsAtThePitchAndLeavesTheRestAlone)
{
    const Bytes png = test_pictures::EncodeSolidPng(2, 2, 0xFF00FF00);
    const Bytes jpeg = test_pictures::EncodeJpeg(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFF));
    for (const Bytes* file : {&png, &jpeg})
    {
        // A 4 x 4 frame of sentinels with the picture at (1, 1).
        std::vector<std::uint32_t> frame(16, 0x12345678);
        ImageDecoder decoder(*file);
        // frame + 5 is (1, 1) in a frame 4 pixels wide, so only indices 5, 6, 9 and 10 may change.
        ASSERT_TRUE(decoder.Decode(frame.data() + 5, 4));
        for (int i = 0; i < 16; ++i)
        {
            const bool inside = i / 4 >= 1 && i / 4 <= 2 && i % 4 >= 1 && i % 4 <= 2;
            EXPECT_EQ(frame[i] == 0x12345678, !inside) << i;
        }
    }
}

TEST(ImageDecoderTest, BrokenFilesFailWithoutCrashing)
{
    const Bytes png = test_pictures::EncodeSolidPng(64, 64, 0xFF102030);
    std::vector<std::uint32_t> noise(4096);
    for (std::size_t i = 0; i < noise.size(); ++i)
    {
        noise[i] = std::uint32_t(i * 2654435761u);
    }
    const Bytes jpeg = test_pictures::EncodeJpeg(64, 64, noise);
    Bytes corruptPng = png;
    // Flipping a byte in the middle corrupts the compressed data but leaves the header intact.
    corruptPng[corruptPng.size() / 2] ^= 0xFF;

    const struct
    {
        const char* name;
        Bytes file;
        bool hasHeader;
    } cases[] = {
        {"no picture", BytesOf("plain text, not a picture"), false},
        {"PNG magic only", BytesOf("\x89PNG"), false},
        {"PNG cut after its header", Bytes(png.begin(), png.begin() + 40), true},
        {"PNG with corrupt data", corruptPng, true},
        {"JPEG cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), true},
        {"JPEG magic only", BytesOf(std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageDecoder decoder(c.file);
        EXPECT_EQ(decoder.HasHeader(), c.hasHeader);
        std::vector<std::uint32_t> pixels(std::size_t(decoder.GetWidth()) * decoder.GetHeight());
        // The buffer is sized from whatever the decoder reports, and every case must fail rather
        // than crash.
        EXPECT_FALSE(decoder.Decode(pixels.data(), decoder.GetWidth()));
    }
}

TEST(ImageDecoderTest, ReadsTheSizeBeforeAnyPixelIsDecoded)
{
    // A 100000 pixel wide picture is only a few bytes as a 1-bit PNG: the
    // caller learns its size before it allocates pixel memory.
    const Bytes wide =
        test_pictures::EncodePng({100000, 1, SPNG_COLOR_TYPE_GRAYSCALE, 1}, Bytes(12500, 0));
    ImageDecoder decoder(wide);
    EXPECT_TRUE(decoder.HasHeader());
    EXPECT_EQ(decoder.GetWidth(), 100000u);
    EXPECT_EQ(decoder.GetHeight(), 1u);
}

} // namespace
} // namespace port::d3d8
