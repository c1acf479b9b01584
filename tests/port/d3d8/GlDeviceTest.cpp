/*
 * Tests a Direct3D 8 style device that draws with OpenGL by rendering into a 32 x 24 back buffer
 * and reading its pixels back. The fixture opens a hidden window, creates the device and sets up a
 * pixel projection with lighting and culling off and a black clear. DrawRect then submits one quad
 * from user memory. Between them the tests cover where pixel centres fall, how texels map and
 * filter, clip planes, which draws merge into one OpenGL call (counted by GetDrawCallCount),
 * states after Reset, out-of-range indices and device loss, and the last two cover GlSystem.
 */
#include "port/d3d8/GlDevice.h"

#include "port/d3d8/GlSystem.h"
#include "port/d3d8/GlTexture.h"
#include "tests/port/d3d8/GlWindow.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <new>

namespace port::d3d8
{
namespace
{

// A small back buffer keeps each ReadBackBuffer cheap and lets tests check every pixel; Pixel
// indexes rows of Width pixels.
constexpr int Width = 32;
constexpr int Height = 24;
// Colours are 32-bit ARGB words, which is how the tests compare pixels read back; Black is the
// opaque clear colour.
constexpr std::uint32_t Black = 0xff000000;
constexpr std::uint32_t White = 0xffffffff;

// The field order must match fvf::Xyz | fvf::Diffuse | fvf::Tex1 (position, diffuse colour, one
// u/v pair), and sizeof(TexturedVertex) is the stride given to the draw calls.
struct TexturedVertex
{
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

// These parameters are reused by every Reset in the tests, so the back buffer keeps its 32 x 24
// size and depth-stencil surface after a reset.
PresentParameters Windowed(SDL_Window* window)
{
    PresentParameters parameters;
    parameters.backBufferWidth = Width;
    parameters.backBufferHeight = Height;
    parameters.backBufferFormat = Format::X8R8G8B8;
    parameters.window = window;
    parameters.autoDepthStencil = true;
    parameters.depthStencilFormat = Format::D24S8;
    return parameters;
}

// Screen units are pixels, y down.
Matrix PixelProjection()
{
    // In the row-vector convention, with translation in row 3, x maps to 2x/32 - 1 and y to 1 -
    // 2y/24. So screen (0, 0) lands at clip (-1, 1) and (32, 24) at (1, -1); entries not set keep
    // the values of a default Matrix.
    Matrix projection;
    projection(0, 0) = 2.0f / Width;
    projection(1, 1) = -2.0f / Height;
    projection(3, 0) = -1.0f;
    projection(3, 1) = 1.0f;
    return projection;
}

class GlDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before any device call can dereference a null window or
        // device.
        ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
        device = GlDevice::Create(Windowed(window.Get()));
        ASSERT_NE(device, nullptr);
        SetStates();
    }

    // Split out of SetUp because the merge test calls it again after each Reset, which puts states
    // back to their defaults.
    void SetStates()
    {
        device->SetTransform(TransformKind::Projection, PixelProjection());
        // With lighting off the vertex diffuse colour reaches the pixels unchanged, and with
        // culling off the fan's winding order does not matter.
        device->SetRenderState(RenderState::Lighting, 0);
        device->SetRenderState(RenderState::CullMode, static_cast<std::uint32_t>(Cull::None));
        device->Clear(clear::Target, Black, 1.0f, 0);
    }

    void DrawRect(float left, float top, float right, float bottom, std::uint32_t color,
                  Texture* texture = nullptr)
    {
        // The corners run in fan order, top-left clockwise, with u/v spanning 0 to 1 so a texture
        // covers the whole rectangle.
        const TexturedVertex vertices[] = {{left, top, 0, color, 0, 0},
                                           {right, top, 0, color, 1, 0},
                                           {right, bottom, 0, color, 1, 1},
                                           {left, bottom, 0, color, 0, 1}};
        // Passing nullptr unbinds stage 0, so untextured rectangles show the plain vertex colour;
        // that also counts as a texture change between draws.
        device->SetTexture(0, texture);
        device->SetVertexFormat(fvf::Xyz | fvf::Diffuse | fvf::Tex1);
        // A fan of four vertices gives two triangles, hence the primitive count of 2.
        device->DrawPrimitiveUP(Primitive::TriangleFan, 2, vertices, sizeof(TexturedVertex));
    }

    std::uint32_t Pixel(const std::vector<std::uint32_t>& pixels, int x, int y)
    {
        // There is no bounds check; x must be below Width and y below Height.
        return pixels[static_cast<std::size_t>(y) * Width + x];
    }

    testing::GlWindow window;
    std::unique_ptr<GlDevice> device;
};

TEST_F(GlDeviceTest, PixelCentresLieOnWholeScreenPositions)
{
    // Pixel centres sit on whole coordinates, so pixel 5 spans 4.5 to 5.5. This rectangle
    // therefore covers exactly the centre of pixel (5, 7) and must light nothing else.
    DrawRect(4.5f, 6.5f, 5.5f, 7.5f, White);
    const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(Width * Height));
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            EXPECT_EQ(Pixel(pixels, x, y), (x == 5 && y == 7) ? White : Black) << x << "," << y;
        }
    }
}

TEST_F(GlDeviceTest, TexelsMapOneToOneOntoPixelsWithPointFiltering)
{
    const std::uint32_t texels[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xff808080,
                                    0xff102030, 0xffffffff, 0xff405060, 0xff000000};
    // Each of the four pixel centres 10 to 13 falls on a texel centre, for example (10 - 9.5) / 4
    // = 0.125 is the middle of texel 0. With the default point filter each pixel must therefore
    // equal one texel exactly.
    std::unique_ptr<Texture> texture = device->CreateTexture(4, 2, Format::A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    // The pitch is 4 texels of 4 bytes per source row.
    texture->Write(0, 0, 4, 2, texels, 4 * 4);
    DrawRect(9.5f, 2.5f, 13.5f, 4.5f, White, texture.get());
    const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            EXPECT_EQ(Pixel(pixels, 10 + x, 3 + y), texels[y * 4 + x]) << x << "," << y;
        }
    }
    // The columns either side of the rectangle stay black, so the quad does not grow by a pixel at
    // its edges.
    EXPECT_EQ(Pixel(pixels, 9, 3), Black);
    EXPECT_EQ(Pixel(pixels, 14, 3), Black);
}

TEST_F(GlDeviceTest, FilterOfStageZeroAppliesToTheBoundTexture)
{
    const std::uint32_t texels[] = {Black, White};
    std::unique_ptr<Texture> texture = device->CreateTexture(2, 1, Format::A8R8G8B8);
    texture->Write(0, 0, 2, 1, texels, 8);
    // Clamping stops linear filtering at the ends from blending in the texel on the far side.
    device->SetTextureStageState(0, StageState::AddressU,
                                 static_cast<std::uint32_t>(Address::Clamp));
    device->SetTextureStageState(0, StageState::AddressV,
                                 static_cast<std::uint32_t>(Address::Clamp));
    for (Filter filter : {Filter::Point, Filter::Linear})
    {
        device->SetTextureStageState(0, StageState::MagFilter, static_cast<std::uint32_t>(filter));
        device->SetTextureStageState(0, StageState::MinFilter, static_cast<std::uint32_t>(filter));
        // The same opaque rectangle redraws pixels 0 to 15 of row 0 on each pass, so no clear is
        // needed between the two filters.
        DrawRect(-0.5f, -0.5f, 15.5f, 0.5f, White, texture.get());
        const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
        int inBetween = 0;
        for (int x = 0; x < 16; ++x)
        {
            const std::uint32_t pixel = Pixel(pixels, x, 0);
            // With point filtering every pixel is pure black or white; only linear filtering
            // yields values between them.
            inBetween += pixel != Black && pixel != White;
        }
        EXPECT_EQ(inBetween > 0, filter == Filter::Linear) << static_cast<int>(filter);
    }
}

TEST_F(GlDeviceTest, TextureMadeWhereTheBoundOneWasDeletedIsBoundAnew)
{
    // The allocator often hands a deleted texture's memory to the next one; the
    // storage here makes that certain.
    alignas(GlTexture) std::byte storage[sizeof(GlTexture)];
    const std::uint32_t colors[] = {0xffff0000, 0xff00ff00};
    // Each pass builds a GlTexture in the same bytes the previous one was destroyed in, so both
    // have one address. The device must still bind the new texture, which the pixel colour checks
    // on each pass.
    for (std::uint32_t color : colors)
    {
        // Built directly rather than through CreateTexture so that its address is fixed by the
        // storage.
        auto* texture = new (storage) GlTexture(1, 1, Format::A8R8G8B8);
        texture->Write(0, 0, 1, 1, &color, 4);
        DrawRect(0.5f, 0.5f, 1.5f, 1.5f, White, texture);
        EXPECT_EQ(Pixel(device->ReadBackBuffer(), 1, 1), color);
        texture->~GlTexture();
    }
}

TEST_F(GlDeviceTest, UserClipPlaneCutsGeometryAtPixelCentres)
{
    device->SetClipPlane(0, {1.0f, 0.0f, 0.0f, -10.0f}); // keeps x >= 10
    device->SetRenderState(RenderState::ClipPlaneEnable, 1);
    // A plane (a, b, c, d) keeps points where ax + by + cz + d >= 0. The rectangle covers pixels 0
    // to 19, so 10 to 19 stay and 20 and 21 lie beyond the rectangle.
    DrawRect(-0.5f, -0.5f, 19.5f, 0.5f, White);
    const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    for (int x = 0; x < 22; ++x)
    {
        EXPECT_EQ(Pixel(pixels, x, 0), (x >= 10 && x < 20) ? White : Black) << x;
    }
}

TEST_F(GlDeviceTest, ClipPlanesStayInWorldSpaceWhenTheViewChanges)
{
    device->SetClipPlane(0, {1.0f, 0.0f, 0.0f, -10.0f}); // keeps world x >= 10
    device->SetRenderState(RenderState::ClipPlaneEnable, 1);
    // This draw applies the plane under the starting view before the view changes; the clear below
    // removes its pixels so only the second draw is checked.
    DrawRect(-0.5f, -0.5f, 19.5f, 0.5f, White);
    Matrix moved;
    // Row 3 holds translation, so the view shifts everything 5 pixels right.
    moved(3, 0) = 5.0f;
    device->SetTransform(TransformKind::View, moved);
    device->Clear(clear::Target, Black, 1.0f, 0);
    DrawRect(-0.5f, -0.5f, 19.5f, 0.5f, White);
    const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    for (int x = 0; x < 26; ++x)
    {
        // The geometry moves to pixels 5 to 24, but the plane still cuts at world x = 10, which is
        // now screen x = 15. That leaves pixels 15 to 24.
        EXPECT_EQ(Pixel(pixels, x, 0), (x >= 15 && x < 25) ? White : Black) << x;
    }
}

TEST_F(GlDeviceTest, BackBufferKeepsItsPictureAcrossPresents)
{
    DrawRect(0.5f, 0.5f, 1.5f, 1.5f, White);
    // The scenes draw nothing, so the pixel survives only if Present leaves the back buffer's
    // contents in place.
    for (int frame = 0; frame < 3; ++frame)
    {
        device->BeginScene();
        device->EndScene();
        device->Present();
    }
    EXPECT_EQ(Pixel(device->ReadBackBuffer(), 1, 1), White);
}

// What happens between two runs of rectangles; the texture of the second.
struct BetweenDraws
{
    // Named in failure output through SCOPED_TRACE.
    const char* description;
    // Runs between the two groups of rectangles and returns the texture for the second group.
    Texture* (*change)(Device& device, Texture* texture, Texture* other);
    // The OpenGL draw calls expected for all ten rectangles: 1 when they merge and 2 when the
    // change splits them.
    std::uint64_t draws;
};

// Consecutive draws that share texture, states and transforms reach OpenGL as
// one; any change between them splits them, setting a value it already has does not.
TEST_F(GlDeviceTest, DrawsMergeUntilTextureStateOrTransformChanges)
{
    std::unique_ptr<Texture> texture = device->CreateTexture(1, 1, Format::A8R8G8B8);
    std::unique_ptr<Texture> other = device->CreateTexture(1, 1, Format::A8R8G8B8);
    const BetweenDraws cases[] = {
        {"nothing", [](Device&, Texture* t, Texture*) { return t; }, 1},
        {"the same states again",
         [](Device& d, Texture* t, Texture*)
         {
             // Lighting is already 0 from SetStates, and the world matrix and point filter match
             // what Reset leaves, so none of these calls changes a value.
             d.SetRenderState(RenderState::Lighting, 0);
             d.SetTransform(TransformKind::World, Matrix{});
             d.SetTextureStageState(0, StageState::MagFilter,
                                    static_cast<std::uint32_t>(Filter::Point));
             return t;
         },
         1},
        {"another texture", [](Device&, Texture*, Texture* o) { return o; }, 2},
        {"a render state",
         [](Device& d, Texture* t, Texture*)
         {
             d.SetRenderState(RenderState::AlphaBlendEnable, 1);
             return t;
         },
         2},
        {"the filter",
         [](Device& d, Texture* t, Texture*)
         {
             d.SetTextureStageState(0, StageState::MagFilter,
                                    static_cast<std::uint32_t>(Filter::Linear));
             return t;
         },
         2},
        {"the world",
         [](Device& d, Texture* t, Texture*)
         {
             Matrix moved;
             moved(3, 0) = 1.0f;
             d.SetTransform(TransformKind::World, moved);
             return t;
         },
         2},
        {"a clip plane",
         [](Device& d, Texture* t, Texture*)
         {
             // Plane 1 is never enabled through ClipPlaneEnable here, yet setting it is still
             // expected to split the draws.
             d.SetClipPlane(1, {0, 1, 0, 0});
             return t;
         },
         2},
        {"a clear",
         [](Device& d, Texture* t, Texture*)
         {
             // The clear must take effect after the first group and before the second, so the
             // queued draws cannot be carried across it.
             d.Clear(clear::Target, Black, 1.0f, 0);
             return t;
         },
         2},
        {"a present",
         [](Device& d, Texture* t, Texture*)
         {
             d.EndScene();
             d.Present();
             d.BeginScene();
             return t;
         },
         2},
    };
    for (const BetweenDraws& testCase : cases)
    {
        SCOPED_TRACE(testCase.description);
        // Resetting first keeps a state changed by one case out of the next.
        ASSERT_TRUE(device->Reset(Windowed(window.Get())));
        SetStates();
        // Reading back first is taken to submit anything still queued, so the count below covers
        // only this case's ten rectangles.
        device->ReadBackBuffer();
        const std::uint64_t before = device->GetDrawCallCount();
        for (int rect = 0; rect < 5; ++rect)
        {
            DrawRect(0.5f, 0.5f, 1.5f, 1.5f, White, texture.get());
        }
        Texture* next = testCase.change(*device, texture.get(), other.get());
        for (int rect = 0; rect < 5; ++rect)
        {
            DrawRect(2.5f, 0.5f, 3.5f, 1.5f, White, next);
        }
        device->ReadBackBuffer();
        EXPECT_EQ(device->GetDrawCallCount() - before, testCase.draws);
    }
}

// Merged draws keep their order: each one blends over those before it, and
// one drawn before a texture's texels change still shows the old texels.
TEST_F(GlDeviceTest, MergedDrawsShowAsDrawnOneByOne)
{
    std::unique_ptr<Texture> texture = device->CreateTexture(1, 1, Format::A8R8G8B8);
    const std::uint32_t red = 0xffff0000;
    const std::uint32_t green = 0xff00ff00;
    // The texel is rewritten between two draws that could merge; the first must still show red, so
    // the write may not reach draws already queued.
    texture->Write(0, 0, 1, 1, &red, 4);
    DrawRect(0.5f, 0.5f, 1.5f, 1.5f, White, texture.get());
    texture->Write(0, 0, 1, 1, &green, 4);
    DrawRect(2.5f, 0.5f, 3.5f, 1.5f, White, texture.get());

    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, static_cast<std::uint32_t>(Blend::SrcAlpha));
    device->SetRenderState(RenderState::DestBlend, static_cast<std::uint32_t>(Blend::InvSrcAlpha));
    // The count starts after the blend states are set and the texture is unbound, so only the
    // three blended rectangles are counted, and they must form one call.
    const std::uint64_t before = device->GetDrawCallCount();
    DrawRect(4.5f, 0.5f, 5.5f, 1.5f, 0xffff0000);
    DrawRect(4.5f, 0.5f, 5.5f, 1.5f, 0x800000ff);
    DrawRect(4.5f, 0.5f, 5.5f, 1.5f, 0x4000ff00);

    const std::vector<std::uint32_t> pixels = device->ReadBackBuffer();
    EXPECT_EQ(device->GetDrawCallCount() - before, 1u);
    EXPECT_EQ(Pixel(pixels, 1, 1), red);
    EXPECT_EQ(Pixel(pixels, 3, 1), green);
    // Red, then half blue over it, then a quarter green over that.
    const std::uint32_t blended = Pixel(pixels, 5, 1);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xff), 95, 2);
    EXPECT_NEAR(static_cast<int>((blended >> 8) & 0xff), 64, 2);
    EXPECT_NEAR(static_cast<int>(blended & 0xff), 95, 2);
}

TEST_F(GlDeviceTest, StatesStartAtTheirDefaultsAfterReset)
{
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetTextureStageState(0, StageState::MagFilter,
                                 static_cast<std::uint32_t>(Filter::Linear));
    Matrix moved;
    moved(3, 0) = 5.0f;
    device->SetTransform(TransformKind::World, moved);
    ASSERT_TRUE(device->Reset(Windowed(window.Get())));
    // A value set before Reset must not survive it.
    EXPECT_EQ(device->GetRenderState(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(device->GetTextureStageState(0, StageState::MagFilter),
              static_cast<std::uint32_t>(Filter::Point));
    EXPECT_EQ(device->GetTransform(TransformKind::World), Matrix{});
    EXPECT_EQ(device->TestCooperativeLevel(), CooperativeLevel::Ok);
}

TEST_F(GlDeviceTest, IndexedDrawOutsideTheVertexBufferDrawsNothing)
{
    std::unique_ptr<VertexBuffer> vertices =
        device->CreateVertexBuffer(3 * sizeof(TexturedVertex), fvf::Xyz | fvf::Diffuse | fvf::Tex1);
    // Lock gives writable memory for the three vertices, which is filled through the
    // TexturedVertex layout and handed back with Unlock before drawing.
    auto* vertex = static_cast<TexturedVertex*>(vertices->Lock());
    vertex[0] = {0, 0, 0, White, 0, 0};
    vertex[1] = {8, 0, 0, White, 0, 0};
    vertex[2] = {0, 8, 0, White, 0, 0};
    vertices->Unlock();
    std::unique_ptr<IndexBuffer> indices = device->CreateIndexBuffer(3, IndexFormat::Index16);
    auto* index = static_cast<std::uint16_t*>(indices->Lock());
    index[0] = 0;
    index[1] = 1;
    // Vertex positions are in pixels, so the triangle covers pixel (1, 1), which stays black only
    // if the draw is dropped entirely.
    index[2] = 3; // one past the last vertex
    indices->Unlock();
    device->SetStreamSource(vertices.get(), sizeof(TexturedVertex));
    device->SetIndices(indices.get(), 0);
    device->SetVertexFormat(fvf::Xyz | fvf::Diffuse | fvf::Tex1);
    device->DrawIndexedPrimitive(Primitive::TriangleList, 0, 3, 0, 1);
    EXPECT_EQ(Pixel(device->ReadBackBuffer(), 1, 1), Black);

    // Correcting the index and drawing the same call again shows that the buffers and stream setup
    // themselves draw.
    index = static_cast<std::uint16_t*>(indices->Lock());
    index[2] = 2;
    indices->Unlock();
    device->DrawIndexedPrimitive(Primitive::TriangleList, 0, 3, 0, 1);
    EXPECT_EQ(Pixel(device->ReadBackBuffer(), 1, 1), White);
}

TEST_F(GlDeviceTest, FullScreenDeviceIsLostWhileMinimisedUntilReset)
{
    PresentParameters fullscreen = Windowed(window.Get());
    fullscreen.windowed = false;
    // Only a full-screen device is expected to be lost when its window is minimised.
    fullscreen.scaleToDesktop = true;
    ASSERT_TRUE(device->Reset(fullscreen));
    SDL_MinimizeWindow(window.Get());
    // SDL's offscreen driver may ignore minimising, and without a minimised window there is
    // nothing to test.
    if ((SDL_GetWindowFlags(window.Get()) & SDL_WINDOW_MINIMIZED) == 0)
    {
        GTEST_SKIP() << "the video driver does not minimise windows";
    }
    EXPECT_EQ(device->TestCooperativeLevel(), CooperativeLevel::DeviceLost);
    SDL_RestoreWindow(window.Get());
    // Restoring the window is not enough: the device stays unusable until the next Reset.
    EXPECT_EQ(device->TestCooperativeLevel(), CooperativeLevel::DeviceNotReset);
    ASSERT_TRUE(device->Reset(fullscreen));
    EXPECT_EQ(device->TestCooperativeLevel(), CooperativeLevel::Ok);
}

TEST(GlSystemTest, DeviceDrawsWithTheContextThatAnsweredForTheDriver)
{
    testing::GlWindow window;
    ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
    // Building GlSystem makes an OpenGL context current in order to query the driver.
    GlSystem system(window.Get());
    const AdapterIdentifier identifier = system.GetIdentifier();
    EXPECT_FALSE(identifier.driver.empty());
    EXPECT_FALSE(identifier.description.empty());
    EXPECT_GE(identifier.version[0], 2);
    SDL_GLContext asked = SDL_GL_GetCurrentContext();
    ASSERT_NE(asked, nullptr);
    std::unique_ptr<Device> device = system.CreateDevice(Windowed(window.Get()));
    ASSERT_NE(device, nullptr);
    // The device must reuse the context that answered the identifier query rather than make
    // another one current.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), asked);
}

TEST(GlSystemTest, ReadsVersionNumbersOutOfTheDriverText)
{
    // Numbers are taken in order from anywhere in the text, up to four, so the trailing 6 is
    // dropped; missing numbers are zero.
    EXPECT_EQ(ParseVersionNumbers("4.5 (Compatibility Profile) Mesa 22.3.6"),
              (std::array<int, 4>{4, 5, 22, 3}));
    EXPECT_EQ(ParseVersionNumbers("2.1"), (std::array<int, 4>{2, 1, 0, 0}));
    EXPECT_EQ(ParseVersionNumbers(""), (std::array<int, 4>{}));
}

} // namespace
} // namespace port::d3d8
