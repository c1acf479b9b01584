/*
 * Provides in-memory fakes of the d3d8 texture, device and system interfaces for render tests.
 * `FakeSystem` hands each created `FakeDevice` to its caller and keeps a raw pointer to the newest
 * one in `device`. `FakeDevice` stores every state it is given so tests can read it back, logs
 * render-state calls in order, and records each draw with a copy of its vertex bytes. Public
 * switches such as `refuseTextures`, `resetSucceeds`, `level` and `deviceCreatable` let a test
 * force each failure path.
 */
#pragma once

#include "port/d3d8/Device.h"
#include "port/d3d8/System.h"

#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace render::testing
{

// A texture in memory.
class FakeTexture : public port::d3d8::Texture
{
public:
    FakeTexture(int width, int height, port::d3d8::Format format)
        : m_width(width), m_height(height), m_format(format),
          m_bytes(static_cast<std::size_t>(width) * height * port::d3d8::TexelBytes(format))
    {
    }

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    port::d3d8::Format GetFormat() const override { return m_format; }

    void Write(int x, int y, int width, int height, const void* texels, int pitch) override
    {
        // A rectangle that is empty, negative or reaches outside the texture is ignored without
        // copying anything.
        if (!Contains(x, y, width, height))
        {
            return;
        }
        for (int row = 0; row < height; ++row)
        {
            // Each source row starts `pitch` bytes after the previous one, but only `width` texels
            // are copied, so any padding in the pitch is skipped.
            std::memcpy(At(x, y + row), static_cast<const unsigned char*>(texels) + row * pitch,
                        static_cast<std::size_t>(width) * TexelBytes());
        }
    }

    void Read(int x, int y, int width, int height, void* texels, int pitch) const override
    {
        if (!Contains(x, y, width, height))
        {
            return;
        }
        for (int row = 0; row < height; ++row)
        {
            std::memcpy(static_cast<unsigned char*>(texels) + row * pitch,
                        const_cast<FakeTexture*>(this)->At(x, y + row),
                        static_cast<std::size_t>(width) * TexelBytes());
        }
    }

private:
    int TexelBytes() const { return port::d3d8::TexelBytes(m_format); }
    bool Contains(int x, int y, int width, int height) const
    {
        return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= m_width &&
               y + height <= m_height;
    }
    unsigned char* At(int x, int y)
    {
        // Rows are tightly packed at `m_width` texels. For example, with width 16 and 4-byte
        // texels, x 3 and y 2 start at byte (2 × 16 + 3) × 4, which is 140.
        return m_bytes.data() + (static_cast<std::size_t>(y) * m_width + x) * TexelBytes();
    }

    int m_width;
    int m_height;
    port::d3d8::Format m_format;
    std::vector<unsigned char> m_bytes;
};

// One recorded draw: the call and the vertex bytes it read.
struct DrawCall
{
    port::d3d8::Primitive type;
    int primitiveCount;
    bool indexed;
    std::uint32_t vertexFormat;
    int stride;
    // Stays empty for indexed draws and for draws with no bound stream.
    std::vector<unsigned char> vertices;
    // The texture bound to stage 0 when the draw was made.
    port::d3d8::Texture* texture;

    template <class Vertex> const Vertex& VertexAt(int index) const
    {
        // The offset is not checked, and `Vertex` must match the layout `stride` describes.
        return *reinterpret_cast<const Vertex*>(vertices.data() + index * stride);
    }
};

// A device that keeps every state it is given and records its draws.
class FakeDevice : public port::d3d8::Device
{
public:
    // Returned by `TestCooperativeLevel` until a `Reset` succeeds.
    port::d3d8::CooperativeLevel level = port::d3d8::CooperativeLevel::Ok;
    bool resetSucceeds = true;
    bool refuseVertexBuffers = false;
    bool refuseTextures = false;
    std::set<port::d3d8::IndexFormat> refusedIndexFormats;
    std::set<port::d3d8::StageState> refusedStageStates;

    int resets = 0;
    int scenes = 0;
    int presents = 0;
    std::vector<port::d3d8::PresentParameters> resetParameters;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> clears; // flags, colour
    std::vector<DrawCall> draws;
    // Keeps every call in order, repeats included, while `renderStates` keeps only the last value
    // for each state.
    std::vector<std::pair<port::d3d8::RenderState, std::uint32_t>> renderStateLog;
    std::map<port::d3d8::RenderState, std::uint32_t> renderStates;
    std::map<std::pair<int, port::d3d8::StageState>, std::uint32_t> stageStates;
    // Indexed by the numeric value of `TransformKind`, so that value must be below 3.
    std::array<port::d3d8::Matrix, 3> transforms{};
    std::array<std::array<float, 4>, 4> clipPlanes{};
    std::array<port::d3d8::Texture*, 2> textures{};
    const port::d3d8::VertexBuffer* stream = nullptr;
    int streamStride = 0;
    const port::d3d8::IndexBuffer* indices = nullptr;
    std::uint32_t vertexFormat = 0;

    port::d3d8::CooperativeLevel TestCooperativeLevel() override { return level; }
    // Every call is counted and its parameters recorded, even when it fails. Only a success sets
    // the level back to Ok.
    bool Reset(const port::d3d8::PresentParameters& parameters) override
    {
        ++resets;
        resetParameters.push_back(parameters);
        if (resetSucceeds)
        {
            level = port::d3d8::CooperativeLevel::Ok;
        }
        return resetSucceeds;
    }
    void BeginScene() override { ++scenes; }
    void EndScene() override {}
    void Present() override { ++presents; }
    void Clear(std::uint32_t flags, std::uint32_t color, float, std::uint32_t) override
    {
        clears.emplace_back(flags, color);
    }

    void SetTransform(port::d3d8::TransformKind kind, const port::d3d8::Matrix& matrix) override
    {
        // Each transform is stored whole and read back unchanged by `GetTransform`.
        transforms[static_cast<int>(kind)] = matrix;
    }
    port::d3d8::Matrix GetTransform(port::d3d8::TransformKind kind) const override
    {
        return transforms[static_cast<int>(kind)];
    }
    void MultiplyTransform(port::d3d8::TransformKind kind,
                           const port::d3d8::Matrix& matrix) override
    {
        // The new matrix is multiplied on the left of the stored one.
        transforms[static_cast<int>(kind)] = matrix * transforms[static_cast<int>(kind)];
    }
    void SetClipPlane(int index, const std::array<float, 4>& plane) override
    {
        // `std::array::at` throws for an index outside 0 to 3.
        clipPlanes.at(index) = plane;
    }

    void SetRenderState(port::d3d8::RenderState state, std::uint32_t value) override
    {
        renderStates[state] = value;
        renderStateLog.emplace_back(state, value);
    }
    std::uint32_t GetRenderState(port::d3d8::RenderState state) const override
    {
        const auto found = renderStates.find(state);
        // A state that was never set reads as 0.
        return found != renderStates.end() ? found->second : 0;
    }
    bool SetTextureStageState(int stage, port::d3d8::StageState state, std::uint32_t value) override
    {
        // A refused state returns false and leaves any earlier value in place.
        if (refusedStageStates.count(state))
        {
            return false;
        }
        stageStates[{stage, state}] = value;
        return true;
    }
    std::uint32_t GetTextureStageState(int stage, port::d3d8::StageState state) const override
    {
        const auto found = stageStates.find({stage, state});
        return found != stageStates.end() ? found->second : 0;
    }

    void SetTexture(int stage, port::d3d8::Texture* texture) override
    {
        // `at` throws for stages other than 0 and 1.
        textures.at(stage) = texture;
    }
    void SetStreamSource(const port::d3d8::VertexBuffer* buffer, int stride) override
    {
        stream = buffer;
        streamStride = stride;
    }
    void SetIndices(const port::d3d8::IndexBuffer* buffer, int) override { indices = buffer; }
    void SetVertexFormat(std::uint32_t format) override { vertexFormat = format; }

    void DrawPrimitive(port::d3d8::Primitive type, int startVertex, int primitiveCount) override
    {
        const unsigned char* data =
            stream ? reinterpret_cast<const unsigned char*>(stream->GetData()) : nullptr;
        // Vertex bytes are copied from the bound stream, starting `startVertex` strides in.
        // Without a stream, no bytes are recorded.
        Record(type, primitiveCount, false, data ? data + startVertex * streamStride : nullptr,
               streamStride, stream ? stream->GetByteSize() : 0);
    }
    void DrawIndexedPrimitive(port::d3d8::Primitive type, int, int, int,
                              int primitiveCount) override
    {
        // Indexed draws record no vertex bytes.
        Record(type, primitiveCount, true, nullptr, streamStride, 0);
    }
    void DrawPrimitiveUP(port::d3d8::Primitive type, int primitiveCount, const void* vertices,
                         int stride) override
    {
        // A fan of n triangles uses n + 2 vertices, and other types are sized as three per
        // primitive. For example, two triangles are 4 vertices as a fan and 6 otherwise.
        const int count =
            type == port::d3d8::Primitive::TriangleFan ? primitiveCount + 2 : primitiveCount * 3;
        Record(type, primitiveCount, false, static_cast<const unsigned char*>(vertices), stride,
               static_cast<std::size_t>(count) * stride);
    }

    std::unique_ptr<port::d3d8::Texture> CreateTexture(int width, int height,
                                                       port::d3d8::Format format) override
    {
        if (refuseTextures)
        {
            // Returning null lets a test drive the caller down its texture-creation failure path.
            return nullptr;
        }
        return std::make_unique<FakeTexture>(width, height, format);
    }
    std::unique_ptr<port::d3d8::VertexBuffer> CreateVertexBuffer(std::size_t byteSize,
                                                                 std::uint32_t format) override
    {
        if (refuseVertexBuffers)
        {
            return nullptr;
        }
        return std::make_unique<port::d3d8::VertexBuffer>(byteSize, format);
    }
    std::unique_ptr<port::d3d8::IndexBuffer>
    CreateIndexBuffer(std::size_t count, port::d3d8::IndexFormat format) override
    {
        if (refusedIndexFormats.count(format))
        {
            return nullptr;
        }
        // Returns null only for formats listed in `refusedIndexFormats`.
        return std::make_unique<port::d3d8::IndexBuffer>(count, format);
    }

    // Always returns an empty image.
    std::vector<std::uint32_t> ReadBackBuffer() override { return {}; }

private:
    void Record(port::d3d8::Primitive type, int primitiveCount, bool indexed,
                const unsigned char* data, int stride, std::size_t bytes)
    {
        // The vertex format and the stage-0 texture are captured when the draw is made, so later
        // state changes do not alter the record.
        DrawCall call{type, primitiveCount, indexed, vertexFormat, stride, {}, textures[0]};
        if (data)
        {
            call.vertices.assign(data, data + bytes);
        }
        draws.push_back(std::move(call));
    }
};

// An adapter with the modes and depth-stencil formats a test gives it; the devices it
// makes stay reachable through `device` while the renderer owns them.
class FakeSystem : public port::d3d8::System
{
public:
    port::d3d8::AdapterIdentifier identifier{"fake driver", "fake adapter", {1, 2, 3, 4}};
    bool desktopReadable = true;
    port::d3d8::DisplayMode desktop{1024, 768, port::d3d8::Format::X8R8G8B8};
    std::vector<port::d3d8::DisplayMode> modes;
    // Starts with D24S8 as the only accepted depth-stencil format.
    std::set<port::d3d8::Format> depthFormats{port::d3d8::Format::D24S8};
    bool deviceCreatable = true;
    std::vector<port::d3d8::PresentParameters> deviceParameters;
    FakeDevice* device = nullptr;

    port::d3d8::AdapterIdentifier GetIdentifier() override { return identifier; }
    bool GetDesktopMode(port::d3d8::DisplayMode& mode) override
    {
        mode = desktop;
        // `mode` is written even when the read is marked as failing, so callers must rely on the
        // return value.
        return desktopReadable;
    }
    std::vector<port::d3d8::DisplayMode> GetModes() override { return modes; }
    bool CheckDepthStencilFormat(port::d3d8::Format, port::d3d8::Format format) override
    {
        // The adapter and render formats are ignored. Only membership in `depthFormats` decides
        // the answer.
        return depthFormats.count(format) > 0;
    }
    bool CheckDepthStencilMatch(port::d3d8::Format, port::d3d8::Format,
                                port::d3d8::Format format) override
    {
        return depthFormats.count(format) > 0;
    }
    std::unique_ptr<port::d3d8::Device>
    CreateDevice(const port::d3d8::PresentParameters& parameters) override
    {
        // The parameters are recorded even when creation is refused, so a test can see what was
        // asked for.
        deviceParameters.push_back(parameters);
        if (!deviceCreatable)
        {
            return nullptr;
        }
        auto created = std::make_unique<FakeDevice>();
        // `device` points at the newest device only while its owner keeps it. A refused creation
        // leaves the previous pointer unchanged.
        device = created.get();
        return created;
    }
};

} // namespace render::testing
