#include "vyr/render/Render.h"

#include "tests/render/FakeRenderer.h"

#include <gtest/gtest.h>

namespace render
{
namespace
{

TEST(RenderTest, StartsWithoutImplementationAtDetailTen)
{
    Render render;
    EXPECT_EQ(render.GetImplementation(), nullptr);
    EXPECT_FALSE(render.Init(nullptr, 800, 600, 32, false));
    EXPECT_FALSE(render.SetFullscreen(true));
    EXPECT_EQ(render.GetLod(), 10);
    render.SetLod(3);
    EXPECT_EQ(render.GetLod(), 3);
}

TEST(RenderTest, ForwardsStartUpAndFullScreenToTheInstalledImplementation)
{
    testing::FakeRenderer first;
    testing::FakeRenderer second;
    Render render;
    render.SetImplementation(first.renderer.get());
    render.SetImplementation(second.renderer.get());
    EXPECT_EQ(render.GetImplementation(), second.renderer.get());

    EXPECT_TRUE(render.Init(nullptr, 800, 600, 32, false));
    EXPECT_EQ(first.system->device, nullptr);
    ASSERT_NE(second.system->device, nullptr);
    EXPECT_TRUE(render.SetFullscreen(true));
    EXPECT_FALSE(second.Device().resetParameters.back().windowed);
}

TEST(RenderTest, NeutralImplementationAnswersWithoutDrawing)
{
    struct Neutral : Render::Implementation
    {
        bool SetMode(int, int, int, bool) override { return true; }
        bool Resize(int, int) override { return true; }
        bool SetFullscreen(bool) override { return true; }
        void BeginFrame() override {}
        void EndFrame() override {}
        void Clear() override {}
        void Reset() override {}
        void SetVirtualSize(float, float) override {}
        void PushWorld() override {}
        void PopWorld() override {}
        void SetWorld(const math::Matrix&) override {}
        void MultiplyWorld(const math::Matrix&) override {}
        math::Matrix GetWorld() const override { return {}; }
        void PushView() override {}
        void PopView() override {}
        void SetView(const math::Matrix&) override {}
        void MultiplyView(const math::Matrix&) override {}
        math::Matrix GetView() const override { return {}; }
        std::unique_ptr<ITexture> CreatePageTexture(const Image&) override { return nullptr; }
        std::unique_ptr<ITexture> LoadTexture(core::ptr<io::IStream>) override { return nullptr; }
        std::unique_ptr<ITexture> CreateTexture(int, int) override { return nullptr; }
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
        void DrawTexture(const math::Rect&, const math::Color&, ITexture*,
                         const math::Rect&) override
        {
        }
        void DrawTile(const math::Rect&, const Tile&) override {}
        void FillQuad(const math::Quad&, const math::Color&) override {}
        void DrawTextureQuad(const math::Quad&, const math::Color&, TextureD3D8*,
                             const math::Rect&) override
        {
        }
        void DrawTileQuad(const math::Quad&, const Tile&) override {}
        void DrawDualTextureQuad(const math::Quad&, const math::Color&, TextureD3D8*,
                                 const math::Rect&, const math::Color&, TextureD3D8*) override
        {
        }
        std::unique_ptr<IVertexBuffer> CreateVertexBuffer(unsigned) override { return nullptr; }
        void DrawVertexBuffer(IVertexBuffer*, ITexture*) override {}
        std::unique_ptr<IIndexBuffer> CreateIndexBuffer(int) override { return nullptr; }
        void DrawIndexed(IVertexBuffer*, IIndexBuffer*, ITexture*) override {}
    } neutral;
    Render render;
    render.SetImplementation(&neutral);
    EXPECT_FALSE(render.Init(nullptr, 800, 600, 32, false));
    EXPECT_TRUE(neutral.IsInFrame());
}

} // namespace
} // namespace render
