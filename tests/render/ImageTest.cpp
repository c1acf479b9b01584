/*
 * Checks Image: decoding a PNG from a stream adds a one-pixel transparent border and prints any
 * error to standard output, a sized image starts transparent black, Fill packs one colour into
 * every pixel, and Blit copies a rectangle clipped against both images. Decode and PixelsOf turn
 * an image into its printed output and its pixel list for comparison.
 */
#include "vyr/render/Image.h"

#include "tests/support/TestPictures.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/DeviceVertex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace render
{
namespace
{

using test_pictures::Bytes;

core::ptr<io::IStream> StreamOf(const Bytes& bytes)
{
    return core::ptr<io::IStream>(new io::MemoryStream(bytes.data(), std::uint32_t(bytes.size())));
}

// Decodes the bytes and returns what went to standard output.
std::string Decode(const Bytes& bytes, Image& image,
                   std::uint32_t largestSide = Image::kLargestSide)
{
    // Errors are printed rather than logged, so standard output is captured around the decode.
    testing::internal::CaptureStdout();
    image = Image(StreamOf(bytes), largestSide);
    return testing::internal::GetCapturedStdout();
}

std::vector<std::uint32_t> PixelsOf(const Image& image)
{
    return {image.GetPixels(), image.GetPixels() + image.GetWidth() * image.GetHeight()};
}

TEST(ImageTest, DecodedPictureGetsATransparentBorder)
{
    const std::uint32_t a = 0xFF112233, b = 0x80445566;
    const Bytes png = test_pictures::EncodeRgbaPng(2, 1, {a, b});
    Image image;
    EXPECT_EQ(Decode(png, image), "");
    ASSERT_TRUE(image.HasPixels());
    // 2 x 1 plus a pixel on each side gives 4 x 3; the half-transparent b is kept as stored.
    EXPECT_EQ(image.GetWidth(), 4u);
    EXPECT_EQ(image.GetHeight(), 3u);
    EXPECT_THAT(PixelsOf(image), testing::ElementsAre(0, 0, 0, 0, //
                                                      0, a, b, 0, //
                                                      0, 0, 0, 0));
}

TEST(ImageTest, FilesThatAreNoUsablePictureLeaveTheImageEmpty)
{
    const Bytes png = test_pictures::EncodeSolidPng(40, 30, 0xFF000000);
    const Bytes exif = {0xFF, 0xD8, 0xFF, 0xE1, 0, 16, 'E', 'x', 'i', 'f', 0, 0};
    const struct
    {
        const char* name;
        Bytes file;
        std::uint32_t largestSide;
        // Unknown or empty content and the Exif JPEG are refused before decoding, all with the
        // same message; a PNG cut to 50 bytes, or a 40 x 30 one whose side exceeds largestSide,
        // fails in the decoder instead.
        const char* output;
    } cases[] = {
        {"no picture", {'t', 'e', 'x', 't'}, Image::kLargestSide, "not png or jpg image\n"},
        {"empty file", {}, Image::kLargestSide, "not png or jpg image\n"},
        {"Exif JPEG", exif, Image::kLargestSide, "not png or jpg image\n"},
        {"broken PNG", Bytes(png.begin(), png.begin() + 50), Image::kLargestSide,
         "Error: D3DXCreateTextureFromFileInMemoryEx\n"},
        {"too wide", png, 39, "Error: D3DXCreateTextureFromFileInMemoryEx\n"},
        {"too tall", png, 29, "Error: D3DXCreateTextureFromFileInMemoryEx\n"},
    };
    for (const auto& c : cases)
    {
        Image image;
        EXPECT_EQ(Decode(c.file, image, c.largestSide), c.output) << c.name;
        EXPECT_FALSE(image.HasPixels()) << c.name;
        EXPECT_EQ(image.GetWidth() * image.GetHeight(), 0u) << c.name;
    }

    Image fits;
    // The limit is inclusive and applies to the picture without its border: 40 fits, although the
    // bordered width is 42.
    EXPECT_EQ(Decode(png, fits, 40), "");
    EXPECT_TRUE(fits.HasPixels());
}

TEST(ImageTest, EmptyOrClosedStreamsDecodeNothing)
{
    EXPECT_FALSE(Image(core::ptr<io::IStream>()).HasPixels());
    // A default pointer and an explicit null give the same empty result.
    EXPECT_FALSE(Image(core::ptr<io::IStream>(nullptr)).HasPixels());
}

TEST(ImageTest, SizedImageIsTransparentBlackUntilFilled)
{
    Image image(3, 2);
    EXPECT_TRUE(image.HasPixels());
    EXPECT_THAT(PixelsOf(image), testing::Each(0u));
    image.Fill(math::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Bytes run A, R, G, B from the top, and 0.5 packs to 0x7F, 127.
    EXPECT_THAT(PixelsOf(image), testing::Each(0xFFFF7F00u));
    // A zero-size sized image still counts as having pixels.
    EXPECT_TRUE(Image(0, 0).HasPixels());

    // Components outside 0..1 are the caller's fault, but pack as vertex
    // colours do rather than overflow.
    const math::Color wild(1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 2);
    image.Fill(wild);
    EXPECT_THAT(PixelsOf(image), testing::Each(ToDeviceColor(wild)));
}

TEST(ImageTest, BlitClipsToBothImages)
{
    // Source pixel (x, y) holds 10 * y + x + 1.
    Image source(8, 2);
    for (std::uint32_t y = 0; y < 2; ++y)
    {
        for (std::uint32_t x = 0; x < 8; ++x)
        {
            Image dot(1, 1);
            // The extra half keeps the packed blue byte on its number, so 3.5 becomes 3 for pixel
            // (2, 0), and alpha 0 leaves that number as the whole pixel value.
            dot.Fill(math::Color(0, 0, (10.0f * y + x + 1.5f) / 255.0f, 0));
            source.Blit(dot, int(x), int(y), 0, 0, 1, 1);
        }
    }
    const struct
    {
        const char* name;
        int x, y, sourceX, sourceY;
        std::uint32_t width, height;
        std::vector<std::uint32_t> row0;
    } cases[] = {
        {"inside", 1, 0, 2, 0, 2, 1, {0, 3, 4, 0}},
        {"left edge swallows all", -5, 0, 0, 0, 5, 1, {0, 0, 0, 0}},
        {"left edge cuts", -5, 0, 0, 0, 8, 1, {6, 7, 8, 0}},
        {"right edge cuts", 2, 0, 0, 0, 8, 1, {0, 0, 1, 2}},
        {"past the right edge", 4, 0, 0, 0, 8, 1, {0, 0, 0, 0}},
        {"top edge cuts", 0, -1, 0, 0, 2, 2, {11, 12, 0, 0}},
        {"source beyond its right edge", 0, 0, 6, 0, 4, 1, {7, 8, 0, 0}},
        {"source before its left edge", 0, 0, -2, 0, 4, 1, {0, 0, 1, 2}},
        {"source below its bottom", 0, 0, 0, 2, 4, 1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Image target(4, 1);
        target.Blit(source, c.x, c.y, c.sourceX, c.sourceY, c.width, c.height);
        EXPECT_EQ(PixelsOf(target), c.row0) << c.name;
    }
}

} // namespace
} // namespace render
