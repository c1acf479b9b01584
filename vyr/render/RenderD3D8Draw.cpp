/*
 * Draws primitives for RenderD3D8. Rectangles and triangles are written into the shared
 * four-vertex buffer and drawn as a fan after SetRectDrawStates. Quads go from memory through
 * DrawPrimitiveUP, and buffers made here are drawn by stream. Colours pass through DrawColor where
 * the colour state applies, texture coordinates pass through the texture's MapRect or scale, and
 * every path that draws sets its own cull and lighting states.
 */
#include "vyr/core/Log.h"
#include "vyr/render/DeviceVertex.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/IndexBufferD3D8.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextureD3D8.h"
#include "vyr/render/Tile.h"
#include "vyr/render/VertexBufferD3D8.h"

#include <array>

namespace render
{

namespace
{

using port::d3d8::Cull;
using port::d3d8::Primitive;
using port::d3d8::RenderState;

// Stride given to SetStreamSource and DrawPrimitiveUP: the size of one DeviceVertex.
constexpr int DeviceVertexStride = sizeof(DeviceVertex);

// Screen positions put pixel centres on whole coordinates; rectangle corners move half a
// pixel up and left so that texels land on pixels.
constexpr float PixelCentre = 0.5f;

// Depth given to quad corners; rectangle and triangle vertices use 0.
constexpr float QuadDepth = 0.5f;

// Turns a port enum into the 32-bit value that the device state setters take.
template <class Enum> std::uint32_t Value(Enum value)
{
    return static_cast<std::uint32_t>(value);
}

port::d3d8::Texture* DeviceTextureOf(const ITexture* texture)
{
    return texture ? texture->GetDeviceTexture() : nullptr;
}

// Corners 0 to 3 get the texture's left-top, right-top, right-bottom and left-bottom, each scaled
// by the texture's scale: a right of 1 with scaleU 0.625 gives u 0.625. Unlike rectangles, quad
// corners are not shifted by half a pixel.
std::array<DeviceVertex, 4> QuadVertices(const math::Quad& quad, std::uint32_t color,
                                         const math::Rect& texCoords, float scaleU, float scaleV)
{
    const float left = texCoords.left * scaleU;
    const float right = texCoords.right * scaleU;
    const float top = texCoords.top * scaleV;
    const float bottom = texCoords.bottom * scaleV;
    const auto& c = quad.corners;
    return {{
        {c[0].x, c[0].y, QuadDepth, color, left, top},
        {c[1].x, c[1].y, QuadDepth, color, right, top},
        {c[2].x, c[2].y, QuadDepth, color, right, bottom},
        {c[3].x, c[3].y, QuadDepth, color, left, bottom},
    }};
}

} // namespace

math::Color RenderD3D8::DrawColor(const math::Color& color) const
{
    // With colour (1, 0, 0, 1) and only alphaActive at alpha 0.5 the result is (1, 0, 0, 0.5);
    // with colorActive the state colour replaces everything.
    math::Color drawn = m_colorState.colorActive ? m_colorState.color : color;
    if (m_colorState.alphaActive)
    {
        drawn.a = m_colorState.color.a;
    }
    return drawn;
}

bool RenderD3D8::FillRectVertices(const math::Rect& destination, const math::Color& color,
                                  const math::Rect& texCoords)
{
    if (!m_rectVertexBuffer)
    {
        return false;
    }
    auto* vertices = static_cast<DeviceVertex*>(m_rectVertexBuffer->Lock());
    if (!vertices)
    {
        core::Log::Instance()->Write("Can't lock rect vertex buffer");
        return false;
    }
    const std::uint32_t packed = ToDeviceColor(color);
    // Rectangle 0, 0, 10, 10 gives corners from -0.5 to 9.5, in the order top-left, top-right,
    // bottom-right, bottom-left that the fan needs.
    const float left = destination.left - PixelCentre;
    const float top = destination.top - PixelCentre;
    const float right = destination.right - PixelCentre;
    const float bottom = destination.bottom - PixelCentre;
    vertices[0] = {left, top, 0.0f, packed, texCoords.left, texCoords.top};
    vertices[1] = {right, top, 0.0f, packed, texCoords.right, texCoords.top};
    vertices[2] = {right, bottom, 0.0f, packed, texCoords.right, texCoords.bottom};
    vertices[3] = {left, bottom, 0.0f, packed, texCoords.left, texCoords.bottom};
    m_rectVertexBuffer->Unlock();
    return true;
}

void RenderD3D8::SetRectDrawStates()
{
    m_device->SetStreamSource(m_rectVertexBuffer.get(), DeviceVertexStride);
    m_device->SetRenderState(RenderState::Lighting, 0);
    m_device->SetRenderState(RenderState::CullMode, Value(Cull::None));
    // Turns off the alpha test that ApplyFrameStates enabled, and culling is off so the winding
    // never hides a rectangle.
    m_device->SetRenderState(RenderState::AlphaTestEnable, 0);
    m_device->SetVertexFormat(DeviceVertex::Format);
}

void RenderD3D8::DrawRectVertices(port::d3d8::Texture* texture)
{
    SetRectDrawStates();
    m_device->SetTexture(0, texture);
    // Four fan vertices make two triangles; FillRectVertices must have filled the buffer just
    // before.
    m_device->DrawPrimitive(Primitive::TriangleFan, 0, 2);
}

void RenderD3D8::DrawTexture(const math::Rect& destination, const math::Color& color,
                             ITexture* texture, const math::Rect& source)
{
    // Without a texture the rectangle is drawn untextured.
    const math::Rect texCoords = texture ? texture->MapRect(source) : source;
    // Nothing is drawn without a device or when the buffer cannot be filled; the colour passes
    // through DrawColor, so the colour state overrides it.
    if (m_device && FillRectVertices(destination, DrawColor(color), texCoords))
    {
        DrawRectVertices(DeviceTextureOf(texture));
    }
}

void RenderD3D8::DrawTile(const math::Rect& destination, const Tile& tile)
{
    // Keeps the tile's texture in a local for the whole draw; its MapRect maps the tile rectangle,
    // or the raw rectangle is used without a texture.
    const core::ptr<ITexture> held = tile.GetTexture();
    ITexture* texture = held.Get();
    const math::Rect texCoords = texture ? texture->MapRect(tile.rect) : tile.rect;
    if (m_device && FillRectVertices(destination, DrawColor(tile.color), texCoords))
    {
        DrawRectVertices(DeviceTextureOf(texture));
    }
}

void RenderD3D8::FillRect(const math::Rect& rect, const math::Color& color)
{
    // Uses the colour as given, without DrawColor; the unit texture coordinates go unused because
    // no texture is bound.
    if (m_device && FillRectVertices(rect, color, math::Rect::Unit))
    {
        DrawRectVertices(nullptr);
    }
}

void RenderD3D8::DrawTriangle(const math::Point& p0, const math::Point& p1, const math::Point& p2,
                              const math::Color& color)
{
    if (!m_device || !m_rectVertexBuffer)
    {
        return;
    }
    auto* vertices = static_cast<DeviceVertex*>(m_rectVertexBuffer->Lock());
    if (!vertices)
    {
        core::Log::Instance()->Write("Can't lock rect vertex buffer");
        return;
    }
    const std::uint32_t packed = ToDeviceColor(DrawColor(color));
    // Only the position and colour of three vertices are written; a one-triangle fan never reads
    // the fourth, and with no texture bound the texture coordinates left from earlier draws go
    // unused.
    for (const math::Point& point : {p0, p1, p2})
    {
        DeviceVertex& vertex = *vertices++;
        vertex.x = point.x - PixelCentre;
        vertex.y = point.y - PixelCentre;
        vertex.z = 0.0f;
        vertex.color = packed;
    }
    m_rectVertexBuffer->Unlock();
    SetRectDrawStates();
    m_device->SetTexture(0, nullptr);
    m_device->DrawPrimitive(Primitive::TriangleFan, 0, 1);
}

void RenderD3D8::FillQuad(const math::Quad& quad, const math::Color& color)
{
    if (!m_device)
    {
        return;
    }
    // Uses the colour as given; ColorVertex carries no texture coordinates, blending is off, and
    // counter-clockwise culling drops quads wound that way.
    const std::uint32_t packed = ToDeviceColor(color);
    std::array<ColorVertex, 4> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i] = {quad.corners[i].x, quad.corners[i].y, QuadDepth, packed};
    }
    m_device->SetRenderState(RenderState::CullMode, Value(Cull::CounterClockwise));
    m_device->SetRenderState(RenderState::Lighting, 0);
    m_device->SetRenderState(RenderState::AlphaTestEnable, 0);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    m_device->SetTexture(0, nullptr);
    m_device->SetVertexFormat(ColorVertex::Format);
    m_device->DrawPrimitiveUP(Primitive::TriangleFan, 2, vertices.data(), sizeof(ColorVertex));
}

void RenderD3D8::DrawTextureQuad(const math::Quad& quad, const math::Color& color,
                                 TextureD3D8* texture, const math::Rect& texCoords)
{
    if (!m_device)
    {
        return;
    }
    // A null texture gives scale 1 and unbinds stage 0; the blend is source times alpha plus
    // destination times one minus alpha.
    const float scaleU = texture ? texture->GetScaleU() : 1.0f;
    const float scaleV = texture ? texture->GetScaleV() : 1.0f;
    const auto vertices = QuadVertices(quad, ToDeviceColor(color), texCoords, scaleU, scaleV);
    m_device->SetRenderState(RenderState::CullMode, Value(Cull::CounterClockwise));
    m_device->SetRenderState(RenderState::Lighting, 0);
    m_device->SetRenderState(RenderState::AlphaTestEnable, 0);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    m_device->SetRenderState(RenderState::SrcBlend, Value(port::d3d8::Blend::SrcAlpha));
    m_device->SetRenderState(RenderState::DestBlend, Value(port::d3d8::Blend::InvSrcAlpha));
    m_device->SetRenderState(RenderState::BlendOp, Value(port::d3d8::BlendOp::Add));
    m_device->SetTexture(0, DeviceTextureOf(texture));
    m_device->SetVertexFormat(DeviceVertex::Format);
    m_device->DrawPrimitiveUP(Primitive::TriangleFan, 2, vertices.data(), DeviceVertexStride);
}

void RenderD3D8::DrawTileQuad(const math::Quad& quad, const Tile& tile)
{
    if (!m_device)
    {
        return;
    }
    const core::ptr<ITexture> held = tile.GetTexture();
    const ITexture* texture = held.Get();
    // Scales tile.rect directly rather than through MapRect, unlike DrawTile, and uses the tile
    // colour without DrawColor.
    const float scaleU = texture ? texture->GetScaleU() : 1.0f;
    const float scaleV = texture ? texture->GetScaleV() : 1.0f;
    const auto vertices = QuadVertices(quad, ToDeviceColor(tile.color), tile.rect, scaleU, scaleV);
    m_device->SetRenderState(RenderState::CullMode, Value(Cull::CounterClockwise));
    m_device->SetRenderState(RenderState::Lighting, 0);
    m_device->SetRenderState(RenderState::AlphaTestEnable, 0);
    if (texture)
    {
        m_device->SetTexture(0, DeviceTextureOf(texture));
    }
    m_device->SetVertexFormat(DeviceVertex::Format);
    m_device->DrawPrimitiveUP(Primitive::TriangleFan, 2, vertices.data(), DeviceVertexStride);
}

void RenderD3D8::DrawDualTextureQuad(const math::Quad&, const math::Color&, TextureD3D8*,
                                     const math::Rect&, const math::Color&, TextureD3D8*)
{
    // Not offered: nothing in the game draws with a second texture layer.
}

// Empty: this renderer shows no cursor.
void RenderD3D8::SetCursor(core::ptr<ITexture>) {}

std::unique_ptr<IVertexBuffer> RenderD3D8::CreateVertexBuffer(unsigned count)
{
    if (count == 0)
    {
        count = 4;
    }
    std::unique_ptr<port::d3d8::VertexBuffer> deviceBuffer;
    if (m_device)
    {
        // The product is taken in std::size_t, so a large count does not wrap in unsigned
        // arithmetic.
        deviceBuffer = m_device->CreateVertexBuffer(std::size_t{count} * sizeof(DeviceVertex),
                                                    DeviceVertex::Format);
    }
    if (!deviceBuffer)
    {
        core::Log::Instance()->Printf("Error: failed to create vertex buffer of size %i",
                                      static_cast<int>(count));
    }
    // Returned even without a device buffer; DrawVertexBuffer skips such buffers.
    return std::make_unique<VertexBufferD3D8>(std::move(deviceBuffer), count);
}

void RenderD3D8::DrawVertexBuffer(IVertexBuffer* buffer, ITexture* texture)
{
    // The cast rejects buffers that this renderer did not make, and those are not drawn.
    auto* vertices = dynamic_cast<VertexBufferD3D8*>(buffer);
    if (!m_device || !vertices || !vertices->GetDeviceBuffer())
    {
        return;
    }
    // Vertex colours are rewritten only when the multiply colour differs from the last tint
    // applied, so drawing one buffer twice with the same colour rewrites it once.
    if (m_colorState.colorActive)
    {
        const math::Color& tint = m_colorState.color;
        const math::Color& last = vertices->GetTint();
        if (!vertices->HasTint() || last.r != tint.r || last.g != tint.g || last.b != tint.b ||
            last.a != tint.a)
        {
            vertices->SetTint(tint);
            vertices->Lock();
            for (unsigned i = 0; i < vertices->GetCount(); ++i)
            {
                vertices->SetColor(i, tint);
            }
            vertices->Unlock();
        }
    }
    // Alpha alone stores a black tint with that alpha and rewrites only the alpha; when
    // colorActive has already applied the tint its alpha already matches, so no second pass runs.
    if (m_colorState.alphaActive)
    {
        const float alpha = m_colorState.color.a;
        if (!vertices->HasTint() || vertices->GetTint().a != alpha)
        {
            vertices->SetTint({0.0f, 0.0f, 0.0f, alpha});
            vertices->Lock();
            for (unsigned i = 0; i < vertices->GetCount(); ++i)
            {
                vertices->SetAlpha(i, alpha);
            }
            vertices->Unlock();
        }
    }
    m_device->SetStreamSource(vertices->GetDeviceBuffer(), DeviceVertexStride);
    m_device->SetVertexFormat(DeviceVertex::Format);
    m_device->SetTexture(0, DeviceTextureOf(texture));
    m_device->SetRenderState(RenderState::CullMode, Value(Cull::None));
    m_device->SetRenderState(RenderState::Lighting, 0);
    // The vertex count gives whole triangles: 7 vertices draw 2, and the last vertex is ignored.
    m_device->DrawPrimitive(Primitive::TriangleList, 0, static_cast<int>(vertices->GetCount() / 3));
}

std::unique_ptr<IIndexBuffer> RenderD3D8::CreateIndexBuffer(int count)
{
    std::unique_ptr<port::d3d8::IndexBuffer> deviceBuffer;
    if (m_device && count >= 0)
    {
        const auto size = static_cast<std::size_t>(count);
        // 16-bit indices are tried first, with 32-bit as the fallback.
        deviceBuffer = m_device->CreateIndexBuffer(size, port::d3d8::IndexFormat::Index16);
        if (!deviceBuffer)
        {
            deviceBuffer = m_device->CreateIndexBuffer(size, port::d3d8::IndexFormat::Index32);
        }
    }
    if (!deviceBuffer)
    {
        core::Log::Instance()->Write("Error: failed to create index buffer");
    }
    // A negative count is recorded as capacity 0.
    return std::make_unique<IndexBufferD3D8>(std::move(deviceBuffer),
                                             static_cast<unsigned>(std::max(count, 0)));
}

void RenderD3D8::DrawIndexed(IVertexBuffer* vertexBuffer, IIndexBuffer* indexBuffer,
                             ITexture* texture)
{
    auto* vertices = dynamic_cast<VertexBufferD3D8*>(vertexBuffer);
    auto* indices = dynamic_cast<IndexBufferD3D8*>(indexBuffer);
    if (!m_device || !vertices || !indices || !indices->GetDeviceBuffer())
    {
        return;
    }
    m_device->SetStreamSource(vertices->GetDeviceBuffer(), DeviceVertexStride);
    m_device->SetIndices(indices->GetDeviceBuffer(), 0);
    m_device->SetVertexFormat(DeviceVertex::Format);
    m_device->SetTexture(0, DeviceTextureOf(texture));
    m_device->SetRenderState(RenderState::CullMode, Value(Cull::CounterClockwise));
    m_device->SetRenderState(RenderState::Lighting, 0);
    // Index count gives the triangles (9 indices draw 3), and the vertex count bounds the vertices
    // the indices may use.
    m_device->DrawIndexedPrimitive(Primitive::TriangleList, 0,
                                   static_cast<int>(vertices->GetCount()), 0,
                                   static_cast<int>(indices->GetCount() / 3));
}

} // namespace render
