#pragma once

#include "port/d3d8/IndexBuffer.h"
#include "port/d3d8/Texture.h"
#include "port/d3d8/Types.h"
#include "port/d3d8/VertexBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace port::d3d8
{

// A drawing device on the game window: one back buffer that keeps its picture
// between frames, fixed-function transforms and states, and draws from client
// memory. Screen positions follow the pixel-centre convention: after the
// projection, pixel (i, j) has its centre at (i, j), so a square from
// (i - 0.5, j - 0.5) to (i + 0.5, j + 0.5) covers exactly that pixel.
// States are lost by Reset and start at their defaults (identity transforms,
// everything off, modulate texture by diffuse on stage 0, point filtering).
class Device
{
public:
    virtual ~Device() = default;

    // Whether the device can draw now; a lost device stays lost until its display
    // is back, then reports DeviceNotReset until Reset.
    virtual CooperativeLevel TestCooperativeLevel() = 0;
    virtual bool Reset(const PresentParameters& parameters) = 0;

    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    // Shows the back buffer in the window; the back buffer keeps its picture.
    virtual void Present() = 0;
    // Empties what the flags (clear::Target, clear::ZBuffer, clear::Stencil) name.
    virtual void Clear(std::uint32_t flags, std::uint32_t color, float z,
                       std::uint32_t stencil) = 0;

    // Points are transformed by world, then view, then projection.
    virtual void SetTransform(TransformKind kind, const Matrix& matrix) = 0;
    virtual Matrix GetTransform(TransformKind kind) const = 0;
    // transform := matrix * transform (the matrix acts on a point first).
    virtual void MultiplyTransform(TransformKind kind, const Matrix& matrix) = 0;

    // Plane a x + b y + c z + d in world space; what lies on its negative side is cut
    // away while the plane is switched on (RenderState::ClipPlaneEnable).
    virtual void SetClipPlane(int index, const std::array<float, 4>& plane) = 0;

    virtual void SetRenderState(RenderState state, std::uint32_t value) = 0;
    virtual std::uint32_t GetRenderState(RenderState state) const = 0;
    virtual bool SetTextureStageState(int stage, StageState state, std::uint32_t value) = 0;
    virtual std::uint32_t GetTextureStageState(int stage, StageState state) const = 0;

    // Binds a texture (or none) to a stage; the device does not own it.
    virtual void SetTexture(int stage, Texture* texture) = 0;
    virtual void SetStreamSource(const VertexBuffer* buffer, int stride) = 0;
    virtual void SetIndices(const IndexBuffer* buffer, int baseVertex) = 0;
    virtual void SetVertexFormat(std::uint32_t vertexFormat) = 0;

    virtual void DrawPrimitive(Primitive type, int startVertex, int primitiveCount) = 0;
    virtual void DrawIndexedPrimitive(Primitive type, int minIndex, int vertexCount, int startIndex,
                                      int primitiveCount) = 0;
    // Draws vertices given in memory, stride bytes apart, in the current vertex format.
    virtual void DrawPrimitiveUP(Primitive type, int primitiveCount, const void* vertices,
                                 int stride) = 0;

    // Null when the device cannot make it.
    virtual std::unique_ptr<Texture> CreateTexture(int width, int height, Format format) = 0;
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(std::size_t byteSize,
                                                             std::uint32_t vertexFormat) = 0;
    virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(std::size_t count,
                                                           IndexFormat format) = 0;

    // The back buffer as 0xAARRGGBB pixels, top row first.
    virtual std::vector<std::uint32_t> ReadBackBuffer() = 0;
};

} // namespace port::d3d8
