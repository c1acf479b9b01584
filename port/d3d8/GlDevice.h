#pragma once

#include "port/d3d8/Device.h"

#include <SDL2/SDL.h>
#include <array>
#include <memory>

namespace port::d3d8
{

class GlTexture;

// The device on an OpenGL 2.1 compatibility context of the game window. The back
// buffer is a framebuffer object that Present copies into the window (scaled and
// letterboxed when the window's drawable differs in size), so the picture persists.
// Stage 0 always shows texture times diffuse; stage 1 is not drawn.
// Draws are gathered into one triangle list while texture, states and transforms
// stay the same, and handed to OpenGL as one draw when any of them changes, when
// the picture is cleared, read back or presented, or when a texture they use
// changes; the order of what is drawn never changes.
class GlDevice : public Device
{
public:
    // Takes over the window's context, or makes one when none is given. Null when
    // the context or the back buffer cannot be made.
    static std::unique_ptr<GlDevice> Create(const PresentParameters& parameters,
                                            SDL_GLContext context = nullptr);
    ~GlDevice() override;

    // Called by a texture as it is deleted: every device forgets it was bound.
    static void ForgetTexture(const Texture* texture);
    // Called by a texture before its texels change: draws that use it are made first.
    static void TextureChanging(const Texture* texture);

    // Draws handed to OpenGL since the device was made.
    std::uint64_t GetDrawCallCount() const { return m_drawCalls; }

    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    CooperativeLevel TestCooperativeLevel() override;
    bool Reset(const PresentParameters& parameters) override;
    void BeginScene() override;
    void EndScene() override;
    void Present() override;
    void Clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil) override;

    void SetTransform(TransformKind kind, const Matrix& matrix) override;
    Matrix GetTransform(TransformKind kind) const override;
    void MultiplyTransform(TransformKind kind, const Matrix& matrix) override;
    void SetClipPlane(int index, const std::array<float, 4>& plane) override;

    void SetRenderState(RenderState state, std::uint32_t value) override;
    std::uint32_t GetRenderState(RenderState state) const override;
    bool SetTextureStageState(int stage, StageState state, std::uint32_t value) override;
    std::uint32_t GetTextureStageState(int stage, StageState state) const override;

    void SetTexture(int stage, Texture* texture) override;
    void SetStreamSource(const VertexBuffer* buffer, int stride) override;
    void SetIndices(const IndexBuffer* buffer, int baseVertex) override;
    void SetVertexFormat(std::uint32_t vertexFormat) override;

    void DrawPrimitive(Primitive type, int startVertex, int primitiveCount) override;
    void DrawIndexedPrimitive(Primitive type, int minIndex, int vertexCount, int startIndex,
                              int primitiveCount) override;
    void DrawPrimitiveUP(Primitive type, int primitiveCount, const void* vertices,
                         int stride) override;

    std::unique_ptr<Texture> CreateTexture(int width, int height, Format format) override;
    std::unique_ptr<VertexBuffer> CreateVertexBuffer(std::size_t byteSize,
                                                     std::uint32_t vertexFormat) override;
    std::unique_ptr<IndexBuffer> CreateIndexBuffer(std::size_t count, IndexFormat format) override;

    std::vector<std::uint32_t> ReadBackBuffer() override;

private:
    static constexpr int RenderStateCount = static_cast<int>(RenderState::StencilPass) + 1;
    static constexpr int StageStateCount = static_cast<int>(StageState::MinFilter) + 1;
    static constexpr int StageCount = 2;

    GlDevice(SDL_Window* window, SDL_GLContext context);

    void Forget(const Texture* texture);

    bool ApplyPresentation(const PresentParameters& parameters);
    bool ApplyWindowMode(const PresentParameters& parameters);
    bool CreateBackBuffer(int width, int height, bool depthStencil);
    void DestroyBackBuffer();
    void ResetStates();
    void ApplyRenderState(RenderState state);
    void ApplyBlendFunction();
    void ApplyStencilFunction();
    void ApplyStencilOperations();

    // A vertex of the gathered triangle list.
    struct BatchVertex
    {
        float x, y, z;
        std::uint32_t color;
        float u, v;
    };

    void PrepareBatch();
    template <class VertexAt>
    void AppendTriangles(Primitive type, std::int64_t primitiveCount, int stride,
                         VertexAt vertexAt);
    void Flush();
    void FlushTransforms();
    void FlushTexture();

    GlDevice* m_nextDevice;
    SDL_Window* m_window;
    SDL_GLContext m_context;
    int m_driverSwapInterval = 0;
    PresentParameters m_parameters;
    bool m_needsReset = false;

    unsigned m_framebuffer = 0;
    unsigned m_colorBuffer = 0;
    unsigned m_depthStencilBuffer = 0;

    std::array<Matrix, 3> m_transforms;
    std::array<std::array<float, 4>, 4> m_clipPlanes{};
    bool m_modelviewDirty = true;
    bool m_projectionDirty = true;
    bool m_clipPlanesDirty = true;

    std::array<std::uint32_t, RenderStateCount> m_renderStates{};
    std::array<std::array<std::uint32_t, StageStateCount>, StageCount> m_stageStates{};
    std::array<Texture*, StageCount> m_textures{};
    // What the last draw bound and sampled with.
    Texture* m_appliedTexture = nullptr;
    bool m_samplingChanged = true;
    GlTexture* m_boundTexture = nullptr;
    bool m_texturingOn = false;

    const VertexBuffer* m_stream = nullptr;
    int m_streamStride = 0;
    const IndexBuffer* m_indices = nullptr;
    int m_baseVertex = 0;
    std::uint32_t m_vertexFormat = 0;

    std::vector<BatchVertex> m_batch;
    // Where OpenGL's vertex arrays point.
    const BatchVertex* m_pointerBase = nullptr;
    std::uint64_t m_drawCalls = 0;
};

} // namespace port::d3d8
