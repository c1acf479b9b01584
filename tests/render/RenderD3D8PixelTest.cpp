/*
 * Runs the Direct3D 8 renderer over an OpenGL-backed device in a real window and checks the pixels
 * read back from the back buffer. `SetUp` initialises an 800 × 600 screen, matches the virtual
 * size to it, begins a frame and clears it to black; each test then draws and calls `ReadBack`
 * before inspecting pixels with `At`. The tests cover texel-to-pixel mapping, clipping under a
 * world transform, stencil masks, blend modes, colour modulation, the frame's alpha test,
 * out-of-range counts, quad culling and a switch to full screen.
 */
#include "tests/port/d3d8/GlWindow.h"
#include "vyr/render/IIndexBuffer.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/Image.h"
#include "vyr/render/RenderD3D8.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace render
{
namespace
{

constexpr int Width = 800;
constexpr int Height = 600;
constexpr std::uint32_t Black = 0xff000000;
constexpr std::uint32_t White = 0xffffffff;

// The renderer on OpenGL, in a frame on a black 800 x 600 virtual screen; the back
// buffer is read back after drawing.
class RenderD3D8PixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
        // Asks for 32-bit colour in a window, which is the final false argument.
        ASSERT_TRUE(renderer.Init(window.Get(), Width, Height, 32, false));
        renderer.SetVirtualSize(Width, Height);
        renderer.BeginFrame();
        ASSERT_TRUE(renderer.IsInFrame());
        renderer.Clear();
    }

    // Replaces `pixels` with the back buffer as row-major AARRGGBB values, so this must be called
    // again after every new draw.
    void ReadBack() { pixels = renderer.GetDevice()->ReadBackBuffer(); }
    // `at` throws on a coordinate outside the screen rather than reading past the buffer.
    std::uint32_t At(int x, int y) const { return pixels.at(std::size_t(y) * Width + x); }

    // Counts the pixels of a colour inside and outside a rectangle of pixels.
    void ExpectOnlyInside(int left, int top, int right, int bottom, std::uint32_t color)
    {
        int wrongInside = 0;
        int wrongOutside = 0;
        for (int y = 0; y < Height; ++y)
        {
            for (int x = 0; x < Width; ++x)
            {
                // The rectangle is half-open: `right` and `bottom` are the first pixels outside
                // it.
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                if (inside && At(x, y) != color)
                {
                    ++wrongInside;
                }
                if (!inside && At(x, y) == color)
                {
                    ++wrongOutside;
                }
            }
        }
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(wrongOutside, 0);
    }

    port::d3d8::testing::GlWindow window;
    RenderD3D8 renderer;
    std::vector<std::uint32_t> pixels;
};

// Builds the image one pixel at a time by filling a 1 × 1 image and blitting it into place. Each
// packed AARRGGBB value is split into float channels in the order red, green, blue, alpha.
Image Picture(std::uint32_t width, std::uint32_t height, std::uint32_t (*pixel)(int, int))
{
    Image image(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        for (std::uint32_t x = 0; x < width; ++x)
        {
            Image dot(1, 1);
            const std::uint32_t value = pixel(int(x), int(y));
            dot.Fill({((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                      (value & 0xff) / 255.0f, (value >> 24) / 255.0f});
            image.Blit(dot, int(x), int(y), 0, 0, 1, 1);
        }
    }
    return image;
}

std::uint32_t Pattern(int x, int y)
{
    // The one-pixel frame is what a decoded picture has: transparent.
    if (x == 0 || y == 0 || x == 9 || y == 7)
    {
        return 0;
    }
    // Inner pixels stay distinct and within one byte per channel: x·25 reaches at most 200, y·30
    // at most 180, and the blue product is masked to a byte.
    return 0xff000000 | std::uint32_t(x * 25) << 16 | std::uint32_t(y * 30) << 8 |
           std::uint32_t((x * y * 7) & 0xff);
}

TEST_F(RenderD3D8PixelTest, PictureAtWholeCoordinatesMapsTexelToPixel)
{
    const Image image = Picture(10, 8, &Pattern);
    std::unique_ptr<ITexture> texture = renderer.CreatePageTexture(image);
    ASSERT_NE(texture, nullptr);
    // An 8 × 6 rectangle for the 10 × 8 picture, so the unit rectangle shows only the picture
    // inside its transparent frame.
    renderer.DrawTexture({100, 50, 108, 56}, {1, 1, 1, 1}, texture.get(), math::Rect::Unit);
    ReadBack();
    for (int y = 0; y < 6; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            // Pixel (x, y) has to show texel (x + 1, y + 1) exactly, one texel per pixel with no
            // blur from neighbours.
            EXPECT_EQ(At(100 + x, 50 + y), Pattern(x + 1, y + 1)) << x << "," << y;
        }
    }
    // The pixels just left, right and below the rectangle stay black, so nothing bleeds past its
    // edges.
    EXPECT_EQ(At(99, 50), Black);
    EXPECT_EQ(At(108, 50), Black);
    EXPECT_EQ(At(100, 56), Black);
}

// A rectangle one pixel thick covers exactly one row or one column, with no spill into a second.
TEST_F(RenderD3D8PixelTest, OnePixelRectanglesLandOnWholePixels)
{
    renderer.FillRect({10, 20, 110, 21}, {1, 1, 1, 1});
    ReadBack();
    ExpectOnlyInside(10, 20, 110, 21, White);
    renderer.Clear();
    renderer.FillRect({300, 100, 301, 400}, {1, 1, 1, 1});
    ReadBack();
    ExpectOnlyInside(300, 100, 301, 400, White);
}

TEST_F(RenderD3D8PixelTest, ClipRectangleCutsDrawingUnderTheWorldTransform)
{
    renderer.PushWorld();
    renderer.MultiplyWorld(math::Matrix::Translation(50, 50, 0));
    // The clip rectangle is given in world coordinates, so the translation puts it at 50..150 on
    // the screen.
    renderer.SetClipRect({0, 0, 100, 100});
    renderer.FillRect({-50, -50, 300, 300}, {1, 1, 1, 1});
    // The clip outlives `PopWorld` and remains in force until `DisableClip`.
    renderer.PopWorld();
    ReadBack();
    ExpectOnlyInside(50, 50, 150, 150, White);

    renderer.Clear();
    renderer.DisableClip();
    renderer.FillRect({0, 0, 800, 600}, {1, 1, 1, 1});
    ReadBack();
    ExpectOnlyInside(0, 0, 800, 600, White);
}

// Mask shapes drawn between `BeginMask` and `EndMask` mark the stencil. Later draws land only
// where it is marked, until `DisableMask`.
TEST_F(RenderD3D8PixelTest, StencilPieMasksThePicture)
{
    renderer.FillRect({0, 0, 200, 200}, {0, 0, 1, 1});
    renderer.ClearMask();
    renderer.EnableMask();
    renderer.BeginMask();
    // The blend test shows that mode 3 leaves the destination as it is, so the mask triangles add
    // no colour of their own.
    renderer.SetBlendMode(3);
    // A quarter pie: two triangles of a fan around (100, 100).
    renderer.DrawTriangle({100, 100}, {100, 0}, {200, 0}, {1, 1, 1, 1});
    renderer.DrawTriangle({100, 100}, {200, 0}, {200, 100}, {1, 1, 1, 1});
    // Together the two triangles cover the square 100..200 × 0..100.
    renderer.EndMask();
    renderer.SetBlendMode(1);
    renderer.FillRect({0, 0, 200, 200}, {1, 0, 0, 1});
    renderer.DisableMask();
    ReadBack();
    EXPECT_EQ(At(150, 50), 0xffff0000u); // inside the pie
    EXPECT_EQ(At(190, 10), 0xffff0000u);
    EXPECT_EQ(At(50, 50), 0xff0000ffu); // outside: the mask shapes left no colour
    EXPECT_EQ(At(150, 150), 0xff0000ffu);
    EXPECT_EQ(At(300, 50), Black);

    // With the mask off, the same fill reaches pixels outside the pie.
    renderer.FillRect({0, 0, 200, 200}, {0, 1, 0, 1});
    ReadBack();
    EXPECT_EQ(At(50, 50), 0xff00ff00u);
}

// Worked values: mode 1 gives src·a + dst·(1 − a), e.g. 1·0.5 + 0.4·0.5 = 0.7. Mode 2 gives src·a
// + dst, 0.5 + 0.4 = 0.9. Mode 5 gives src·dst, 0.5·0.2 = 0.1. Mode 6 gives src + dst clamped to
// 1, so 0.25 + 0.8 becomes 1. Modes 0 and 4 show the source, and mode 3 the destination.
TEST_F(RenderD3D8PixelTest, BlendModesCombineSourceAndDestination)
{
    // Destination (0.4, 0.2, 0.8); source (1, 0.5, 0.25) with alpha 0.5.
    const struct
    {
        int mode;
        float r, g, b;
    } cases[] = {
        {0, 1.0f, 0.5f, 0.25f}, {1, 0.7f, 0.35f, 0.525f}, {2, 0.9f, 0.45f, 0.925f},
        {3, 0.4f, 0.2f, 0.8f},  {4, 1.0f, 0.5f, 0.25f},   {5, 0.4f, 0.1f, 0.2f},
        {6, 1.0f, 0.7f, 1.0f},
    };
    for (const auto& c : cases)
    {
        // Each mode gets its own 10 × 10 square, first painted opaquely with the destination
        // colour and then overdrawn in that mode.
        const float left = 10.0f + 20.0f * c.mode;
        renderer.SetBlendMode(0);
        renderer.FillRect({left, 10, left + 10, 20}, {0.4f, 0.2f, 0.8f, 1});
        renderer.SetBlendMode(c.mode);
        renderer.FillRect({left, 10, left + 10, 20}, {1, 0.5f, 0.25f, 0.5f});
    }
    ReadBack();
    for (const auto& c : cases)
    {
        const std::uint32_t pixel = At(15 + 20 * c.mode, 15);
        const float expected[] = {c.r, c.g, c.b};
        const int channels[] = {int(pixel >> 16) & 0xff, int(pixel >> 8) & 0xff, int(pixel) & 0xff};
        for (int i = 0; i < 3; ++i)
        {
            // The tolerance of 2 out of 255 allows for the device's rounding of blended channels.
            EXPECT_NEAR(channels[i], expected[i] * 255, 2.0)
                << "mode " << c.mode << " channel " << i;
        }
    }
}

// The tint and the alpha multiplier both reach textured draws on this device as well as in the
// recorded vertices.
TEST_F(RenderD3D8PixelTest, ColourModulationTintsTexturedDraws)
{
    const Image image = Picture(4, 4, [](int, int) { return 0xffffffffu; });
    std::unique_ptr<ITexture> texture = renderer.CreatePageTexture(image);
    renderer.MultiplyColor({1, 0, 0, 1});
    renderer.DrawTexture({0, 0, 2, 2}, {1, 1, 1, 1}, texture.get(), math::Rect::Unit);
    renderer.ResetColor();
    renderer.MultiplyAlpha(0.5f);
    renderer.DrawTexture({10, 0, 12, 2}, {1, 1, 1, 1}, texture.get(), math::Rect::Unit);
    ReadBack();
    EXPECT_EQ(At(1, 1), 0xffff0000u);
    // Over the black screen, a half-alpha white leaves about 127 in the blue channel.
    EXPECT_NEAR(int(At(11, 1) & 0xff), 127, 1);
}

// A buffer vertex alpha of 0 is dropped by the alpha test that `BeginFrame` turned on, while 2/255
// is still drawn.
TEST_F(RenderD3D8PixelTest, FrameAlphaTestDropsOnlyTransparentPixelsOfBufferDraws)
{
    // Blending off, so that only the alpha test keeps a pixel from being written.
    renderer.SetBlendMode(0);
    const struct
    {
        float alpha;
        bool drawn;
    } cases[] = {{0.0f, false}, {2.0f / 255, true}, {1.0f, true}};
    // Three vertices per case, with one triangle at x = 0, 20 and 40.
    std::unique_ptr<IVertexBuffer> buffer = renderer.CreateVertexBuffer(3 * std::size(cases));
    buffer->Lock();
    for (unsigned i = 0; i < std::size(cases); ++i)
    {
        const float left = 20.0f * i;
        const math::Color color(1, 1, 1, cases[i].alpha);
        buffer->SetVertex(3 * i, {left, 0, 0}, 0, 0, color);
        buffer->SetVertex(3 * i + 1, {left + 10, 0, 0}, 0, 0, color);
        buffer->SetVertex(3 * i + 2, {left, 10, 0}, 0, 0, color);
    }
    buffer->Unlock();
    buffer->SetCount(3 * std::size(cases));
    renderer.DrawVertexBuffer(buffer.get(), nullptr);
    // A rectangle switches the test off for what follows it.
    renderer.FillRect({100, 0, 110, 10}, {1, 1, 1, 0});
    ReadBack();
    for (unsigned i = 0; i < std::size(cases); ++i)
    {
        // The sample at (20i + 2, 2) lies inside triangle i.
        const std::uint32_t pixel = At(20 * i + 2, 2);
        EXPECT_EQ(pixel == Black, !cases[i].drawn) << cases[i].alpha;
        EXPECT_EQ(pixel & 0xffffff, cases[i].drawn ? 0xffffffu : 0u) << cases[i].alpha;
    }
    // The zero-alpha rectangle is written, alpha byte 0 included, because the rectangle switched
    // the alpha test off and blending is off.
    EXPECT_EQ(At(105, 5), 0x00ffffffu);
}

TEST_F(RenderD3D8PixelTest, CountsBeyondTheBuffersDrawNothing)
{
    std::unique_ptr<IVertexBuffer> vertices = renderer.CreateVertexBuffer(3);
    vertices->Lock();
    vertices->SetVertex(0, {0, 0, 0}, 0, 0, {1, 1, 1, 1});
    vertices->SetVertex(1, {10, 0, 0}, 0, 0, {1, 1, 1, 1});
    vertices->SetVertex(2, {0, 10, 0}, 0, 0, {1, 1, 1, 1});
    vertices->Unlock();
    std::unique_ptr<IIndexBuffer> indices = renderer.CreateIndexBuffer(3);
    indices->Lock();
    for (int i = 0; i < 3; ++i)
    {
        indices->SetIndex(i, i);
    }
    indices->Unlock();
    // Counts above the capacity of 3, including the largest unsigned value, must make both draw
    // calls do nothing, so the triangle never appears.
    for (unsigned count : {6u, std::numeric_limits<unsigned>::max()})
    {
        vertices->SetCount(count);
        indices->SetCount(count);
        renderer.DrawVertexBuffer(vertices.get(), nullptr);
        renderer.DrawIndexed(vertices.get(), indices.get(), nullptr);
        ReadBack();
        EXPECT_EQ(At(2, 2), Black) << count;
    }
}

// In screen coordinates, with y pointing down, the first quad runs clockwise and is drawn; the
// second runs the other way and is culled.
TEST_F(RenderD3D8PixelTest, CulledQuadsMustRunClockwiseOnTheScreen)
{
    renderer.FillQuad(math::Quad(10, 10, 30, 10, 30, 30, 10, 30), {1, 1, 1, 1});
    renderer.FillQuad(math::Quad(50, 10, 50, 30, 70, 30, 70, 10), {1, 1, 1, 1});
    ReadBack();
    EXPECT_EQ(At(20, 20), White);
    EXPECT_EQ(At(60, 20), Black);
}

TEST_F(RenderD3D8PixelTest, FullScreenWithoutAnExactModeStillDraws)
{
    // The frame begun in `SetUp` is ended first, so full screen is entered between frames.
    renderer.EndFrame();
    ASSERT_TRUE(renderer.SetFullscreen(true));
    // The virtual size is set again after the mode change, before drawing in full screen.
    renderer.SetVirtualSize(Width, Height);
    for (int frame = 0; frame < 2; ++frame)
    {
        renderer.BeginFrame();
        ASSERT_TRUE(renderer.IsInFrame());
        renderer.FillRect({0, 0, 1, 1}, {1, 1, 1, 1});
        renderer.EndFrame();
    }
    ReadBack();
    EXPECT_EQ(At(0, 0), White);
    // Goes back to windowed mode so the display is not left in full screen.
    renderer.SetFullscreen(false);
}

} // namespace
} // namespace render
