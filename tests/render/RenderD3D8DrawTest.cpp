/*
 * Checks, against a fake device that records each draw call and render state, what the Direct3D 8
 * renderer sends for rectangles, tiles, triangles, quads, vertex buffers and index buffers. Each
 * fixture test draws through the renderer and then reads the recorded vertices, primitive type and
 * count, bound texture and render states from the most recent `DrawCall`. `HalfTexture` maps
 * rectangles into a known sub-area so the expected texture coordinates can be worked out by hand.
 * The buffer tests read the device buffer's raw bytes back as `DeviceVertex` or index arrays to
 * see what was written at unlock or draw time.
 */
#include "tests/render/FakeRenderer.h"
#include "tests/support/NullTexture.h"
#include "vyr/render/DeviceVertex.h"
#include "vyr/render/IIndexBuffer.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/IndexBufferD3D8.h"
#include "vyr/render/Tile.h"
#include "vyr/render/VertexBufferD3D8.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace render
{
namespace
{

using port::d3d8::Cull;
using port::d3d8::Primitive;
using port::d3d8::RenderState;
using testing::DrawCall;
using testing::FakeRenderer;
using testing::FakeTexture;

// Turns a device enum into the plain 32-bit value that the fake device stores for a render state,
// so the two can be compared with `EXPECT_EQ`.
template <class Enum> std::uint32_t Value(Enum value)
{
    return static_cast<std::uint32_t>(value);
}

// A picture in the right half of a device texture, scaled to half its size.
class HalfTexture : public testsupport::NullTexture
{
public:
    // Puts u in 0.5..1 and v in 0..0.5: the unit rectangle becomes {0.5, 0, 1, 0.5}, and {0, 0,
    // 0.5, 1} becomes {0.5, 0, 0.75, 0.5}.
    math::Rect MapRect(const math::Rect& rect) const override
    {
        return {0.5f + rect.left / 2, rect.top / 2, 0.5f + rect.right / 2, rect.bottom / 2};
    }
    // The quad test expects these scales, not `MapRect`, as the corner coordinates of a tiled
    // quad: corner 2 gets u 0.5 and v 0.25.
    float GetScaleU() const override { return 0.5f; }
    float GetScaleV() const override { return 0.25f; }
    port::d3d8::Texture* GetDeviceTexture() const override { return &device; }

    // Mutable because the const `GetDeviceTexture` hands out a non-const pointer to it; draws are
    // expected to bind this object.
    mutable FakeTexture device{4, 4, port::d3d8::Format::A8R8G8B8};
};

class RenderD3D8DrawTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fake.Init()); }

    RenderD3D8& Renderer() { return *fake.renderer; }
    testing::FakeDevice& Device() { return fake.Device(); }
    // Valid only after at least one draw has been recorded, since `back()` on an empty vector is
    // undefined.
    const DrawCall& LastDraw() { return Device().draws.back(); }

    FakeRenderer fake;
    HalfTexture texture;
};

TEST(DeviceColorTest, PacksTruncatedComponentsAsAARRGGBB)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        math::Color color;
        std::uint32_t packed;
    } cases[] = {
        {{1, 0.5f, 0, 1}, 0xffff7f00},    {{0.999f, 0.999f, 0.999f, 0.999f}, 0xfefefefe},
        {{1, 1, 1, 0.5f}, 0x7fffffff},    {{0, 0, 0, 0}, 0x00000000},
        {{2, 0, 0, 1}, 0xfffe0000},       // colour keeps its low 8 bits
        {{0, 0, 0, 2}, 0xfe000000},       // alpha is not masked: 510 << 24 wraps
        {{-0.5f, 0, 0, 1}, 0xff810000},   // -127 as a byte
        {{nan, 0, 0, 1e30f}, 0xff000000}, // held at the ends of int, never undefined
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToDeviceColor(c.color), c.packed)
            << c.color.r << " " << c.color.g << " " << c.color.b << " " << c.color.a;
    }
}

TEST_F(RenderD3D8DrawTest, RectangleCornersMoveHalfAPixelUpAndLeft)
{
    // The unit source rectangle goes through `HalfTexture::MapRect`, so the quad samples u 0.5..1
    // and v 0..0.5.
    Renderer().DrawTexture({0, 0, 800, 600}, {1, 1, 1, 1}, &texture, {0, 0, 1, 1});
    const DrawCall& draw = LastDraw();
    EXPECT_EQ(draw.type, Primitive::TriangleFan);
    EXPECT_EQ(draw.primitiveCount, 2);
    EXPECT_EQ(draw.texture, &texture.device);
    // Corners run clockwise from the top left, each moved by −0.5 in x and y; 800 × 600 therefore
    // ends at 799.5 and 599.5.
    const struct
    {
        float x, y, u, v;
    } expected[] = {{-0.5f, -0.5f, 0.5f, 0},
                    {799.5f, -0.5f, 1, 0},
                    {799.5f, 599.5f, 1, 0.5f},
                    {-0.5f, 599.5f, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i)
    {
        const DeviceVertex& vertex = draw.VertexAt<DeviceVertex>(i);
        EXPECT_EQ(vertex.x, expected[i].x) << i;
        EXPECT_EQ(vertex.y, expected[i].y) << i;
        EXPECT_EQ(vertex.z, 0.0f) << i;
        EXPECT_EQ(vertex.u, expected[i].u) << i;
        EXPECT_EQ(vertex.v, expected[i].v) << i;
        EXPECT_EQ(vertex.color, 0xffffffffu) << i;
    }
}

// `BeginFrame` switches the alpha test on for the frame. A `FillRect` turns it off again, along
// with lighting and culling.
TEST_F(RenderD3D8DrawTest, RectangleDrawsSwitchOffTheFrameAlphaTest)
{
    Renderer().BeginFrame();
    EXPECT_EQ(Device().GetRenderState(RenderState::AlphaTestEnable), 1u);
    Renderer().FillRect({0, 0, 1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(Device().GetRenderState(RenderState::AlphaTestEnable), 0u);
    EXPECT_EQ(Device().GetRenderState(RenderState::Lighting), 0u);
    EXPECT_EQ(Device().GetRenderState(RenderState::CullMode), Value(Cull::None));
    // Rectangle draws use the textured vertex layout with a 24-byte stride, even when no texture
    // is bound.
    EXPECT_EQ(LastDraw().vertexFormat, 0x142u);
    EXPECT_EQ(LastDraw().stride, 24);
}

// White with alpha 1 under a 0.5 alpha multiplier packs to 127.5 truncated, so 0x7f.
TEST_F(RenderD3D8DrawTest, AlphaModulationTruncatesTheDrawnAlpha)
{
    Renderer().MultiplyAlpha(0.5f);
    Renderer().DrawTexture({0, 0, 10, 10}, {1, 1, 1, 1}, &texture, {0, 0, 1, 1});
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(0).color, 0x7fffffffu);
}

// `FillRect` draws in exactly the colour it is given, whatever the colour and alpha multipliers
// are, and it leaves those multipliers in force for later draws.
TEST_F(RenderD3D8DrawTest, FillRectIgnoresAndKeepsTheModulation)
{
    Renderer().MultiplyColor({0, 1, 0, 1});
    Renderer().MultiplyAlpha(0.5f);
    Renderer().DrawTexture({0, 0, 1, 1}, {1, 1, 1, 1}, &texture, {0, 0, 1, 1});
    Renderer().FillRect({0, 0, 10, 10}, {1, 0, 0, 1});
    // Red, with neither the green tint nor the half alpha applied; the unit u of 1 shows the
    // rectangle is not mapped through any texture.
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(0).color, 0xffff0000u);
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(2).u, 1.0f);
    EXPECT_EQ(LastDraw().texture, nullptr);
    // Under the same state, a white texture draw becomes green with alpha 0x7f, so the modulation
    // was kept.
    Renderer().DrawTexture({0, 0, 1, 1}, {1, 1, 1, 1}, &texture, {0, 0, 1, 1});
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(0).color, 0x7f00ff00u);
}

TEST_F(RenderD3D8DrawTest, TileDrawsWithItsOwnColourAndMappedRectangle)
{
    Tile tile(core::ptr<ITexture>(new HalfTexture), math::Rect(0, 0, 0.5f, 1),
              math::Color(0, 0, 1, 1));
    Renderer().DrawTile({10, 10, 20, 20}, tile);
    // A tile binds its own texture's device texture and uses its own colour in place of a colour
    // argument.
    EXPECT_EQ(LastDraw().texture, tile.GetTexture()->GetDeviceTexture());
    // Vertex 1 is the top-right corner; the tile rectangle's right edge of 0.5 is mapped to 0.5 +
    // 0.5 / 2 = 0.75.
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(1).u, 0.75f);
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(1).color, 0xff0000ffu);

    // Without a texture: the tile's rectangle as it is, and no texture bound.
    Tile plain;
    // With no texture, u comes straight from the rectangle, so vertex 1 again reads 0.75, here
    // unmapped.
    plain.rect = {0.25f, 0, 0.75f, 1};
    plain.SetColor({1, 0, 0, 1});
    Renderer().DrawTile({10, 10, 20, 20}, plain);
    EXPECT_EQ(LastDraw().texture, nullptr);
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(1).u, 0.75f);
    EXPECT_EQ(LastDraw().VertexAt<DeviceVertex>(1).color, 0xffff0000u);
}

// The tint applies to triangles, while the texture bound by the earlier `DrawTexture` must be
// unbound again.
TEST_F(RenderD3D8DrawTest, TriangleIsOneFanOfShiftedPoints)
{
    Renderer().MultiplyColor({0, 0, 1, 1});
    Renderer().DrawTexture({0, 0, 1, 1}, {1, 1, 1, 1}, &texture, {0, 0, 1, 1});
    Renderer().DrawTriangle({10, 20}, {30, 20}, {10, 40}, {1, 1, 1, 1});
    const DrawCall& draw = LastDraw();
    EXPECT_EQ(draw.type, Primitive::TriangleFan);
    EXPECT_EQ(draw.primitiveCount, 1);
    EXPECT_EQ(draw.texture, nullptr);
    // Each corner moves by −0.5 in the same way as the rectangle corners.
    const math::Point points[] = {{9.5f, 19.5f}, {29.5f, 19.5f}, {9.5f, 39.5f}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(draw.VertexAt<DeviceVertex>(i).x, points[i].x);
        EXPECT_EQ(draw.VertexAt<DeviceVertex>(i).y, points[i].y);
        EXPECT_EQ(draw.VertexAt<DeviceVertex>(i).color, 0xff0000ffu);
    }
}

// Quads take their corners unshifted and as given, and they cull counter-clockwise triangles,
// unlike rectangles and triangles.
TEST_F(RenderD3D8DrawTest, QuadsUseTheirCornersAsGiven)
{
    const math::Quad quad(10, 10, 20, 10, 20, 20, 10, 20);
    Renderer().SetBlendMode(1);
    Renderer().FillQuad(quad, {1, 0, 0, 1});
    const DrawCall& fill = LastDraw();
    // A colour fill of a quad uses the smaller colour-only layout with a 16-byte stride, placed at
    // depth 0.5.
    EXPECT_EQ(fill.vertexFormat, 0x42u);
    EXPECT_EQ(fill.stride, 16);
    EXPECT_EQ(fill.VertexAt<ColorVertex>(2).x, 20.0f);
    EXPECT_EQ(fill.VertexAt<ColorVertex>(2).z, 0.5f);
    EXPECT_EQ(fill.VertexAt<ColorVertex>(2).color, 0xffff0000u);
    // The cull mode is counter-clockwise here, while rectangles and vertex buffers set none.
    EXPECT_EQ(Device().GetRenderState(RenderState::CullMode), Value(Cull::CounterClockwise));
    // Blend mode 1 stays recorded in the renderer, yet blending is disabled on the device for this
    // fill.
    EXPECT_EQ(Device().GetRenderState(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(Renderer().GetBlendMode(), 1);

    Tile tile(core::ptr<ITexture>(new HalfTexture), math::Rect(0, 0, 1, 1));
    Renderer().DrawTileQuad(quad, tile);
    const DrawCall& tiled = LastDraw();
    EXPECT_EQ(tiled.vertexFormat, 0x142u);
    // Corner 2, the bottom right, takes u and v from `GetScaleU` and `GetScaleV` (0.5 and 0.25),
    // not from `MapRect`.
    EXPECT_EQ(tiled.VertexAt<DeviceVertex>(2).u, 0.5f);
    EXPECT_EQ(tiled.VertexAt<DeviceVertex>(2).v, 0.25f);
    EXPECT_EQ(tiled.VertexAt<DeviceVertex>(0).x, 10.0f);
    EXPECT_EQ(tiled.texture, tile.GetTexture()->GetDeviceTexture());
}

// Builds a locked-and-unlocked buffer of `count` vertices at x = 0, 1, 2, …, all in one colour,
// and sets its count to match.
std::unique_ptr<IVertexBuffer> FilledBuffer(RenderD3D8& renderer, unsigned count,
                                            const math::Color& color)
{
    std::unique_ptr<IVertexBuffer> buffer = renderer.CreateVertexBuffer(count);
    buffer->Lock();
    for (unsigned i = 0; i < count; ++i)
    {
        buffer->SetVertex(i, {float(i), 0, 0}, 0, 0, color);
    }
    buffer->Unlock();
    buffer->SetCount(count);
    return buffer;
}

const DeviceVertex& DeviceVertexOf(IVertexBuffer& buffer, unsigned index)
{
    auto& d3d8 = dynamic_cast<VertexBufferD3D8&>(buffer);
    // Reads the converted vertex as the device sees it, straight from the device buffer's bytes.
    return reinterpret_cast<const DeviceVertex*>(d3d8.GetDeviceBuffer()->GetData())[index];
}

TEST_F(RenderD3D8DrawTest, VertexBufferConvertsTheVerticesWrittenAtUnlock)
{
    std::unique_ptr<IVertexBuffer> buffer = Renderer().CreateVertexBuffer(0);
    // A requested capacity of 0 still gives a buffer of 4 vertices, and the count in use starts at
    // 0.
    EXPECT_EQ(buffer->GetCapacity(), 4u);
    EXPECT_EQ(buffer->GetCount(), 0u);
    buffer->SetVertex(0, {1, 2, 3}, 0.25f, 0.75f, {1, 0.5f, 0, 1}); // not locked: ignored
    buffer->Lock();
    buffer->SetVertex(1, {1, 2, 3}, 0.25f, 0.75f, {1, 0.5f, 0, 1});
    buffer->Unlock();
    // The write made before `Lock` never reached vertex 0, which stays zeroed.
    EXPECT_EQ(DeviceVertexOf(*buffer, 0).color, 0u);
    const DeviceVertex& written = DeviceVertexOf(*buffer, 1);
    EXPECT_EQ(written.x, 1.0f);
    EXPECT_EQ(written.z, 3.0f);
    EXPECT_EQ(written.color, 0xffff7f00u);
    EXPECT_EQ(written.v, 0.75f);

    buffer->Lock();
    // Only the alpha of vertex 0 changes; its colour is still zero, so the packed value is opaque
    // black, and vertex 1 is untouched.
    buffer->SetAlpha(0, 1.0f);
    buffer->Unlock();
    EXPECT_EQ(DeviceVertexOf(*buffer, 0).color, 0xff000000u);
    EXPECT_EQ(DeviceVertexOf(*buffer, 1).color, 0xffff7f00u);

    buffer->SetColor(1, {0, 0, 1, 1}); // unlocked again: the copy keeps its colour
    buffer->Lock();
    buffer->Unlock();
    EXPECT_EQ(DeviceVertexOf(*buffer, 1).color, 0xffff7f00u);
}

// When the device refuses the buffer, the failure is logged with its size. The object still takes
// writes and reports its count and capacity, but drawing it records nothing.
TEST_F(RenderD3D8DrawTest, VertexBufferWithoutDeviceBufferStillAnswers)
{
    Device().refuseVertexBuffers = true;
    std::unique_ptr<IVertexBuffer> buffer = Renderer().CreateVertexBuffer(6);
    EXPECT_TRUE(fake.Logged("Error: failed to create vertex buffer of size 6"));
    buffer->Lock();
    buffer->SetVertex(0, {}, 0, 0, {});
    buffer->Unlock();
    buffer->SetCount(6);
    EXPECT_EQ(buffer->GetCount(), 6u);
    EXPECT_EQ(buffer->GetCapacity(), 6u);
    const std::size_t draws = Device().draws.size();
    Renderer().DrawVertexBuffer(buffer.get(), nullptr);
    EXPECT_EQ(Device().draws.size(), draws);
}

// Seven vertices make two whole triangles, 7 / 3; the seventh vertex is left out of the count.
TEST_F(RenderD3D8DrawTest, VertexBufferDrawsWholeTrianglesOfItsCount)
{
    std::unique_ptr<IVertexBuffer> buffer = FilledBuffer(Renderer(), 7, {1, 1, 1, 1});
    Renderer().DrawVertexBuffer(buffer.get(), &texture);
    EXPECT_EQ(LastDraw().type, Primitive::TriangleList);
    EXPECT_EQ(LastDraw().primitiveCount, 2);
    EXPECT_EQ(LastDraw().texture, &texture.device);
    EXPECT_EQ(Device().GetRenderState(RenderState::CullMode), Value(Cull::None));
}

// The buffer keeps its source colours apart from the device copy and rewrites that copy only when
// the tint differs from the one last applied.
TEST_F(RenderD3D8DrawTest, VertexBufferIsRecolouredOnlyWhenTheTintChanges)
{
    std::unique_ptr<IVertexBuffer> buffer = FilledBuffer(Renderer(), 3, {1, 1, 1, 1});
    Renderer().MultiplyColor({1, 0, 0, 1});
    Renderer().DrawVertexBuffer(buffer.get(), nullptr);
    EXPECT_EQ(DeviceVertexOf(*buffer, 2).color, 0xffff0000u);

    // A second draw under the same tint leaves the buffer alone.
    auto& d3d8 = dynamic_cast<VertexBufferD3D8&>(*buffer);
    // Overwrites the device copy directly; it survives the next draw only if the renderer skips
    // recolouring.
    auto* device = const_cast<DeviceVertex*>(
        reinterpret_cast<const DeviceVertex*>(d3d8.GetDeviceBuffer()->GetData()));
    device[2].color = 0x12345678;
    Renderer().DrawVertexBuffer(buffer.get(), nullptr);
    EXPECT_EQ(DeviceVertexOf(*buffer, 2).color, 0x12345678u);

    // A new tint rewrites it; without modulation the tinted colours stay.
    Renderer().ResetColor();
    Renderer().MultiplyColor({0, 0, 1, 1});
    Renderer().DrawVertexBuffer(buffer.get(), nullptr);
    EXPECT_EQ(DeviceVertexOf(*buffer, 2).color, 0xff0000ffu);
    // With no modulation active, the draw does not rewrite the buffer, so the blue tint from the
    // previous draw remains.
    Renderer().ResetColor();
    Renderer().DrawVertexBuffer(buffer.get(), nullptr);
    EXPECT_EQ(DeviceVertexOf(*buffer, 2).color, 0xff0000ffu);
}

// Green keeps its colour and gets alpha 0.5 × 255 truncated, so 0x7f; the buffer records the tint
// it applied.
TEST_F(RenderD3D8DrawTest, AlphaModulationRewritesOnlyTheAlpha)
{
    std::unique_ptr<IVertexBuffer> buffer = FilledBuffer(Renderer(), 3, {0, 1, 0, 1});
    Renderer().MultiplyAlpha(0.5f);
    Renderer().DrawVertexBuffer(buffer.get(), nullptr);
    EXPECT_EQ(DeviceVertexOf(*buffer, 0).color, 0x7f00ff00u);
    EXPECT_TRUE(dynamic_cast<VertexBufferD3D8&>(*buffer).HasTint());
    EXPECT_EQ(dynamic_cast<VertexBufferD3D8&>(*buffer).GetTint().a, 0.5f);
}

// 70000 does not fit in 16 bits: a 16-bit buffer keeps 70000 − 65536 = 4464. Once 16-bit indices
// are refused, the buffer uses 4-byte indices and keeps the full value.
TEST_F(RenderD3D8DrawTest, IndexBufferFallsBackToThirtyTwoBitIndices)
{
    using port::d3d8::IndexFormat;
    const struct
    {
        std::set<IndexFormat> refused;
        unsigned indexSize;
        std::uint32_t stored; // of the value 70000
    } cases[] = {{{}, 2, 4464}, {{IndexFormat::Index16}, 4, 70000}};
    for (const auto& c : cases)
    {
        Device().refusedIndexFormats = c.refused;
        std::unique_ptr<IIndexBuffer> buffer = Renderer().CreateIndexBuffer(3);
        auto& d3d8 = dynamic_cast<IndexBufferD3D8&>(*buffer);
        EXPECT_EQ(d3d8.GetIndexSize(), c.indexSize);
        EXPECT_EQ(buffer->GetCapacity(), 3u);
        buffer->Lock();
        buffer->SetIndex(1, 70000);
        buffer->Unlock();
        const std::byte* data = d3d8.GetDeviceBuffer()->GetData();
        // Reads element 1 at the width that the buffer reports.
        const std::uint32_t stored = c.indexSize == 2
                                         ? reinterpret_cast<const std::uint16_t*>(data)[1]
                                         : reinterpret_cast<const std::uint32_t*>(data)[1];
        EXPECT_EQ(stored, c.stored);
    }
}

// Six indices give two triangles. Indexed draws cull counter-clockwise and leave the vertex
// colours unchanged under a tint.
TEST_F(RenderD3D8DrawTest, IndexedDrawUsesTheCountsInUse)
{
    std::unique_ptr<IVertexBuffer> vertices = FilledBuffer(Renderer(), 4, {1, 1, 1, 1});
    std::unique_ptr<IIndexBuffer> indices = Renderer().CreateIndexBuffer(6);
    indices->SetCount(6);
    Renderer().MultiplyColor({1, 0, 0, 1});
    Renderer().DrawIndexed(vertices.get(), indices.get(), &texture);
    EXPECT_TRUE(LastDraw().indexed);
    EXPECT_EQ(LastDraw().primitiveCount, 2);
    EXPECT_EQ(LastDraw().texture, &texture.device);
    EXPECT_EQ(Device().GetRenderState(RenderState::CullMode), Value(Cull::CounterClockwise));
    // The modulation is not applied to indexed draws.
    EXPECT_EQ(DeviceVertexOf(*vertices, 0).color, 0xffffffffu);
}

// When both index formats are refused, the failure is logged, and `DrawIndexed` then sets no
// render state and records no draw.
TEST_F(RenderD3D8DrawTest, IndexedDrawWithoutIndexBufferDoesNothing)
{
    Device().refusedIndexFormats = {port::d3d8::IndexFormat::Index16,
                                    port::d3d8::IndexFormat::Index32};
    std::unique_ptr<IIndexBuffer> indices = Renderer().CreateIndexBuffer(6);
    EXPECT_TRUE(fake.Logged("Error: failed to create index buffer"));
    std::unique_ptr<IVertexBuffer> vertices = FilledBuffer(Renderer(), 4, {1, 1, 1, 1});
    const std::size_t states = Device().renderStateLog.size();
    const std::size_t draws = Device().draws.size();
    Renderer().DrawIndexed(vertices.get(), indices.get(), nullptr);
    EXPECT_EQ(Device().renderStateLog.size(), states);
    EXPECT_EQ(Device().draws.size(), draws);

    // A negative count leaves the buffer with zero capacity.
    std::unique_ptr<IIndexBuffer> negative = Renderer().CreateIndexBuffer(-1);
    EXPECT_EQ(negative->GetCapacity(), 0u);
}

} // namespace
} // namespace render
