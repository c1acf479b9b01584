/*
 * Checks NextPowerOfTwo and TextureD3D8 on a device created on an OpenGL window. The fixture
 * initialises a 64 x 64 RenderD3D8 and clears the captured log. FromFile wraps encoded image bytes
 * in a named MemoryStream for CreateFromImageFile. The tests follow a texture's pixels through
 * Lock, the pixel setters and Unlock. They check that writes outside a lock or past the edges are
 * dropped and that a read-only lock writes nothing back. They also check how pictures are padded
 * to power-of-two squares or stored as 16-bit texels.
 */
#include "vyr/render/TextureD3D8.h"

#include "tests/port/d3d8/GlWindow.h"
#include "tests/render/TextureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestPictures.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/DeviceVertex.h"
#include "vyr/render/RenderD3D8.h"

#include <climits>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace render
{
namespace
{

TEST(NextPowerOfTwoTest, GivesTheSmallestPowerNotBelow)
{
    // Values up to 1 give 1, exact powers map to themselves, and 1025 rounds up to 2048.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1},       {1, 1},       {2, 2},
                                         {3, 4},  {1000, 1024}, {1024, 1024}, {1025, 2048}};
    for (const auto& [n, power] : cases)
    {
        EXPECT_EQ(NextPowerOfTwo(n), power) << n;
    }
}

// Stand-alone textures on the OpenGL device.
class TextureD3D8Test : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_window.Get(), nullptr) << SDL_GetError();
        ASSERT_TRUE(m_renderer.Init(m_window.Get(), 64, 64, 32, false));
        m_log.Clear();
    }

    std::unique_ptr<TextureD3D8> FromFile(const test_pictures::Bytes& file, const std::string& name,
                                          int texelBytes = 4)
    {
        // The name set here is the file name the loader sees, which picks the 16-bit format later.
        auto* stream = new io::MemoryStream(file.data(), std::uint32_t(file.size()));
        stream->SetName(name);
        return TextureD3D8::CreateFromImageFile(m_renderer.GetDevice(),
                                                core::ptr<io::IStream>(stream), texelBytes);
    }

    port::d3d8::testing::GlWindow m_window{64, 64};
    RenderD3D8 m_renderer;
    testsupport::LogCapture m_log;
};

TEST_F(TextureD3D8Test, PixelsAreWrittenOnlyWhileLocked)
{
    const auto texture = TextureD3D8::Create(m_renderer.GetDevice(), 64, 32);
    // 8192 bytes is 64 x 32 texels of 4 bytes each.
    EXPECT_EQ(texture->GetByteSize(), 8192u);
    EXPECT_EQ(texture->GetWidth(), 64u);
    EXPECT_EQ(texture->GetScaleU(), 1.0f);

    // This write comes before any lock, so it is lost: pixel (1, 1) of the lock reads 0.
    texture->SetPixelRaw(1, 1, 0x12345678);
    texture->Lock(false);
    EXPECT_EQ(texture->GetPixel(1, 1), 0u);
    texture->Fill(math::Color(0, 0, 1, 1));
    texture->SetPixel(2, 3, math::Color(1, 0.5f, 0, 1));
    texture->SetPixelRaw(63, 31, 0x80FF00FF);
    // x = 64 is one past the last column and is ignored.
    texture->SetPixelRaw(64, 0, 0x11111111);
    texture->Unlock();
    // After Unlock, pixels read as 0; they can only be read back under a new lock.
    EXPECT_EQ(texture->GetPixel(2, 3), 0u);

    texture->Lock(true);
    // The colour (1, 0.5, 0, 1) packs as ARGB 0xFFFF7F00, and the blue fill reads as 0xFF0000FF.
    EXPECT_EQ(texture->GetPixel(2, 3), 0xFFFF7F00u);
    EXPECT_EQ(texture->GetPixel(63, 31), 0x80FF00FFu);
    EXPECT_EQ(texture->GetPixel(0, 1), 0xFF0000FFu);
    EXPECT_EQ(texture->GetPixel(64, 0), 0u);
    EXPECT_EQ(texture->GetPixel(-1, 0), 0u);
    // A read-only lock writes nothing back.
    texture->SetPixelRaw(0, 0, 0);
    texture->Unlock();
    texture->Lock(true);
    // Pixel (0, 0) still holds the fill from the earlier write lock.
    EXPECT_EQ(texture->GetPixel(0, 0), 0xFF0000FFu);
    texture->Unlock();
}

TEST_F(TextureD3D8Test, ASecondLockFailsAndKeepsTheFirstLocksPixels)
{
    const auto texture = TextureD3D8::Create(m_renderer.GetDevice(), 4, 4);
    texture->Lock(false);
    texture->SetPixelRaw(1, 2, 0xFF00FF00);
    // The second lock fails and logs once, and GetPixel keeps reading the first lock's pixels.
    texture->Lock(true);
    EXPECT_EQ(texture->GetPixel(1, 2), 0xFF00FF00u);
    texture->Unlock();
    EXPECT_THAT(m_log.Lines(), testing::ElementsAre("Can't lock texture"));

    // The first lock was for writing, so its pixels reached the texture.
    texture->Lock(true);
    EXPECT_EQ(texture->GetPixel(1, 2), 0xFF00FF00u);
    texture->Unlock();
}

TEST_F(TextureD3D8Test, FarCoordinatesAndWildColoursStaySafe)
{
    const auto texture = TextureD3D8::Create(m_renderer.GetDevice(), 4, 4);
    texture->Lock(false);
    for (int far : {INT_MAX, INT_MIN})
    {
        // Coordinates at the int limits are ignored on either axis and read as 0.
        texture->SetPixelRaw(far, 0, 0x11111111);
        texture->SetPixelRaw(0, far, 0x11111111);
        EXPECT_EQ(texture->GetPixel(far, far), 0u) << far;
    }
    EXPECT_EQ(texture->GetPixel(0, 0), 0u);

    // Texels are packed as vertex colours are, whatever the components.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const math::Color colors[] = {{1e30f, -1e30f, nan, 1}, {0.5f, 2, -1, 1e10f}, {1, 1, 1, nan}};
    for (const math::Color& color : colors)
    {
        texture->SetPixel(1, 1, color);
        EXPECT_EQ(texture->GetPixel(1, 1), ToDeviceColor(color));
        texture->Fill(color);
        // Fill uses the same packing, checked at the far corner (3, 3).
        EXPECT_EQ(texture->GetPixel(3, 3), ToDeviceColor(color));
    }
    texture->Unlock();
}

TEST_F(TextureD3D8Test, CopyRowFillsTheStartOfARow)
{
    const auto texture = TextureD3D8::Create(m_renderer.GetDevice(), 4, 4);
    const std::uint32_t row[] = {1, 2, 3, 4, 5};
    texture->CopyRow(1, row, 8);
    texture->Lock(false);
    // 8 bytes are two 32-bit texels, so row 1 gets 1 and 2, and pixel (2, 1) stays 0.
    texture->CopyRow(1, row, 8);
    // 20 bytes are five texels, but the row holds four; the first four land, so (3, 3) gets 4.
    texture->CopyRow(3, row, sizeof row);
    texture->CopyRow(4, row, 8);
    EXPECT_EQ(texture->GetPixel(0, 1), 1u);
    EXPECT_EQ(texture->GetPixel(1, 1), 2u);
    EXPECT_EQ(texture->GetPixel(2, 1), 0u);
    EXPECT_EQ(texture->GetPixel(3, 3), 4u);
    texture->Unlock();
}

TEST_F(TextureD3D8Test, PicturesGoIntoPowerOfTwoSquares)
{
    std::vector<std::uint32_t> pixels(300 * 200, 0xFF102030);
    pixels.back() = 0xFFFFFFFF;
    // A 300 x 200 picture is padded to 512 x 512, the next power of two of its larger side. The
    // scales 300/512 and 200/512 mark the part that holds the picture.
    const auto wide = FromFile(test_pictures::EncodeRgbaPng(300, 200, pixels), "wide.png");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetWidth(), 512u);
    EXPECT_EQ(wide->GetHeight(), 512u);
    EXPECT_EQ(wide->GetScaleU(), 300.0f / 512);
    EXPECT_EQ(wide->GetScaleV(), 200.0f / 512);
    wide->Lock(true);
    EXPECT_EQ(wide->GetPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(wide->GetPixel(299, 199), 0xFFFFFFFFu);
    // The padding beyond the picture reads 0.
    EXPECT_EQ(wide->GetPixel(300, 0), 0u);
    wide->Unlock();
    EXPECT_THAT(m_log.Lines(), testing::ElementsAre("Converting texture to powerof2"));

    m_log.Clear();
    const auto square = FromFile(test_pictures::EncodeSolidPng(256, 256, 0), "square.png");
    EXPECT_EQ(square->GetWidth(), 256u);
    EXPECT_EQ(square->GetScaleU(), 1.0f);
    EXPECT_EQ(square->GetScaleV(), 1.0f);
    // A picture that is already a power-of-two square loads without the conversion message.
    EXPECT_THAT(m_log.Lines(), testing::ElementsAre());
}

TEST_F(TextureD3D8Test, SixteenBitTexelsFollowTheFileName)
{
    const auto photo = FromFile(
        test_pictures::EncodeJpeg(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFF)), "photo.jpg", 2);
    const auto picture = FromFile(test_pictures::EncodeSolidPng(2, 2, 0x80FF0000), "art.png", 2);
    ASSERT_TRUE(photo && picture);
    EXPECT_EQ(photo->GetDeviceTexture()->GetFormat(), port::d3d8::Format::R5G6B5);
    EXPECT_EQ(picture->GetDeviceTexture()->GetFormat(), port::d3d8::Format::A4R4G4B4);
    EXPECT_EQ(picture->GetByteSize(), 8u);
    picture->Lock(true);
    // 0x80FF0000 keeps the top 4 bits of each channel, 8, F, 0 and 0, which gives 0x8F00. The 2 x
    // 2 texels of 2 bytes each made 8 bytes.
    EXPECT_EQ(picture->GetPixel(1, 1), 0x8F00u);
    picture->Unlock();
}

TEST_F(TextureD3D8Test, StreamsWithoutAPictureGiveNoTexture)
{
    // An empty stream, two bytes that are no picture, and a picture one wider than kLargestSide
    // all give null; only two error lines are logged for the three calls.
    EXPECT_EQ(TextureD3D8::CreateFromImageFile(m_renderer.GetDevice(), {}, 4), nullptr);
    EXPECT_EQ(FromFile({'n', 'o'}, "no.png"), nullptr);
    EXPECT_EQ(FromFile(test_pictures::EncodeSolidPng(Image::kLargestSide + 1, 1, 0), "huge.png"),
              nullptr);
    EXPECT_THAT(m_log.Lines(), testing::ElementsAre("Error: D3DXCreateTextureFromFileInMemoryEx",
                                                    "Error: D3DXCreateTextureFromFileInMemoryEx"));
}

TEST_F(TextureD3D8Test, WithoutADeviceTextureNothingHappens)
{
    // Without a device, Create logs the failure and still returns a texture of 8 x 8 x 4 = 256
    // bytes. Its lock, fill and reads then do nothing and return 0.
    const auto texture = TextureD3D8::Create(nullptr, 8, 8);
    EXPECT_THAT(m_log.Lines(), testing::ElementsAre("Can't create texture"));
    EXPECT_EQ(texture->GetByteSize(), 256u);
    texture->Lock(false);
    texture->Fill(math::Color(1, 1, 1, 1));
    EXPECT_EQ(texture->GetPixel(0, 0), 0u);
    texture->Unlock();
}

} // namespace
} // namespace render
