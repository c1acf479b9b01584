/*
 * Gives every IRender operation it overrides a body that does nothing, so a fake renderer only
 * writes the calls it cares about. Setters keep nothing, so their getters ignore them:
 * GetBlendMode and GetFilter answer 0 after any Set call, and GetWorld, GetView and GetClipRect
 * answer default-constructed values. Every creation call answers null, which callers see as a
 * resource that could not be made.
 */
#pragma once

#include "vyr/render/IRender.h"

#include <memory>

namespace testsupport
{

// A renderer that draws nothing: every operation IRender leaves open does
// nothing or answers false, zero, an empty matrix or rect, or no object.
// Fakes derive from it and override what they record or supply.
class NullRender : public render::IRender
{
public:
    // Mode, size and fullscreen changes all report failure, so code under test takes its failure
    // path for them.
    bool SetMode(int, int, int, bool) override { return false; }
    bool Resize(int, int) override { return false; }
    bool SetFullscreen(bool) override { return false; }
    void BeginFrame() override {}
    void EndFrame() override {}
    void Clear() override {}
    void Reset() override {}
    void SetVirtualSize(float, float) override {}

    void PushWorld() override {}
    void PopWorld() override {}
    void SetWorld(const math::Matrix&) override {}
    void MultiplyWorld(const math::Matrix&) override {}
    // A default-constructed matrix whatever was set or multiplied, since PushWorld and PopWorld
    // keep no stack either.
    math::Matrix GetWorld() const override { return {}; }
    void PushView() override {}
    void PopView() override {}
    void SetView(const math::Matrix&) override {}
    void MultiplyView(const math::Matrix&) override {}
    math::Matrix GetView() const override { return {}; }

    // No texture for a page image, a stream or a size alike; QuietRender overrides LoadTexture to
    // give one whenever the stream is set.
    std::unique_ptr<render::ITexture> CreatePageTexture(const render::Image&) override
    {
        return nullptr;
    }
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream>) override
    {
        return nullptr;
    }
    std::unique_ptr<render::ITexture> CreateTexture(int, int) override { return nullptr; }
    void ReleaseUnusedPages() override {}

    void SetBlendMode(int) override {}
    void SetFilter(int) override {}
    int GetBlendMode() const override { return 0; }
    int GetFilter() const override { return 0; }

    void SetClipRect(const math::Rect&) override {}
    void DisableClip() override {}
    math::Rect GetClipRect() const override { return {}; }
    void PushClip() override {}
    void PopClip() override {}

    void DrawTriangle(const math::Point&, const math::Point&, const math::Point&,
                      const math::Color&) override
    {
    }
    void FillRect(const math::Rect&, const math::Color&) override {}
    void DrawTexture(const math::Rect&, const math::Color&, render::ITexture*,
                     const math::Rect&) override
    {
    }
    void DrawTile(const math::Rect&, const render::Tile&) override {}
    void FillQuad(const math::Quad&, const math::Color&) override {}
    void DrawTextureQuad(const math::Quad&, const math::Color&, render::TextureD3D8*,
                         const math::Rect&) override
    {
    }
    void DrawTileQuad(const math::Quad&, const render::Tile&) override {}
    void DrawDualTextureQuad(const math::Quad&, const math::Color&, render::TextureD3D8*,
                             const math::Rect&, const math::Color&, render::TextureD3D8*) override
    {
    }

    // Null buffers make draw code face a failed creation; QuietRender returns a MemoryVertexBuffer
    // instead.
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned) override { return nullptr; }
    void DrawVertexBuffer(render::IVertexBuffer*, render::ITexture*) override {}
    std::unique_ptr<render::IIndexBuffer> CreateIndexBuffer(int) override { return nullptr; }
    void DrawIndexed(render::IVertexBuffer*, render::IIndexBuffer*, render::ITexture*) override {}
};

} // namespace testsupport
