/*
 * Tests textures that a GL device creates: writing and reading sub-rectangles at a given pitch,
 * refusing rectangles that do not fit, keeping 16-bit formats bit for bit, rejecting bad sizes and
 * formats, and ignoring an OpenGL error left by earlier code. Each test gets a fresh 16 x 16
 * device on a hidden window.
 */
#include "port/d3d8/GlDevice.h"
#include "tests/port/d3d8/GlWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace port::d3d8
{
namespace
{

class GlTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
        // Only size and window are set, so the other fields keep their default values.
        PresentParameters parameters;
        parameters.backBufferWidth = 16;
        parameters.backBufferHeight = 16;
        parameters.window = window.Get();
        device = GlDevice::Create(parameters);
        ASSERT_NE(device, nullptr);
    }

    testing::GlWindow window;
    std::unique_ptr<GlDevice> device;
};

TEST_F(GlTextureTest, WritesAndReadsSubRectangles)
{
    std::unique_ptr<Texture> texture = device->CreateTexture(8, 4, Format::A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 8);
    EXPECT_EQ(texture->GetHeight(), 4);
    // A 2 x 2 block taken out of a source 3 pixels wide.
    const std::uint32_t source[] = {0x80112233, 0xff445566, 0xdeadbeef,
                                    0x00778899, 0x12345678, 0xdeadbeef};
    // The source pitch is 12 bytes, three pixels per row, so the third word of each row is skipped
    // and never written.
    texture->Write(5, 2, 2, 2, source, 3 * 4);
    std::uint32_t read[3 * 3] = {};
    texture->Read(4, 1, 3, 3, read, 3 * 4);
    // Reading 3 x 3 from (4, 1) puts texel (5, 2) at index 4, (6, 2) at 5, (5, 3) at 7 and (6, 3)
    // at 8, and every texel that was never written reads 0.
    const std::uint32_t expected[] = {0,          0, 0,          0,         0x80112233,
                                      0xff445566, 0, 0x00778899, 0x12345678};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(read[i], expected[i]) << i;
    }
}

TEST_F(GlTextureTest, IgnoresRectanglesOutsideTheTexture)
{
    std::unique_ptr<Texture> texture = device->CreateTexture(4, 4, Format::A8R8G8B8);
    const std::uint32_t pixels[16] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff,
                                      0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    const struct
    {
        int x, y, width, height;
    } outside[] = {{3, 0, 2, 1}, {0, 3, 1, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 5, 5}};
    for (const auto& rect : outside)
    {
        texture->Write(rect.x, rect.y, rect.width, rect.height, pixels, 4 * 4);
    }
    std::uint32_t read[16];
    // Filling with 1 first shows whether Read really wrote every element.
    std::fill(std::begin(read), std::end(read), 1u);
    texture->Read(0, 0, 4, 4, read, 4 * 4);
    for (std::uint32_t pixel : read)
    {
        EXPECT_EQ(pixel, 0u);
    }
}

TEST_F(GlTextureTest, KeepsSixteenBitTexelsInTheirOwnLayout)
{
    for (Format format : {Format::R5G6B5, Format::A4R4G4B4, Format::A1R5G5B5})
    {
        std::unique_ptr<Texture> texture = device->CreateTexture(2, 1, format);
        ASSERT_NE(texture, nullptr);
        const std::uint16_t texels[] = {0xf800, 0x001f};
        // Two texels of 2 bytes make a 4-byte row, and the bits must come back unconverted in each
        // format.
        texture->Write(0, 0, 2, 1, texels, 4);
        std::uint16_t read[2] = {};
        texture->Read(0, 0, 2, 1, read, 4);
        EXPECT_EQ(read[0], texels[0]) << static_cast<int>(format);
        EXPECT_EQ(read[1], texels[1]) << static_cast<int>(format);
    }
}

TEST_F(GlTextureTest, RefusesSizesAndFormatsItCannotHold)
{
    EXPECT_EQ(device->CreateTexture(0, 4, Format::A8R8G8B8), nullptr);
    // A width of 1 << 20 is too large to be held, and a depth-stencil format is not accepted for
    // textures.
    EXPECT_EQ(device->CreateTexture(1 << 20, 4, Format::A8R8G8B8), nullptr);
    EXPECT_EQ(device->CreateTexture(4, 4, Format::D24S8), nullptr);
}

TEST_F(GlTextureTest, AnErrorLeftByAnEarlierCallDoesNotUndoTheNextTexture)
{
    glEnable(0x7fff); // not a capability: sets GL_INVALID_ENUM
    // CreateTexture must not take the stale error for a failure of its own.
    const auto texture = device->CreateTexture(8, 8, Format::A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    const std::uint32_t texel = 0xff102030;
    texture->Write(3, 4, 1, 1, &texel, 4);
    std::uint32_t read = 0;
    texture->Read(3, 4, 1, 1, &read, 4);
    EXPECT_EQ(read, texel);
}

} // namespace
} // namespace port::d3d8
