/*
 * Checks the state a RenderD3D8 keeps and the device state it writes, using a FakeRenderer whose
 * fake device records transforms, render and stage states, clip planes, clears and draws. The
 * fixture initialises one renderer per test. Each test calls renderer methods, then reads back the
 * renderer's getters or the recorded device values. The world, view, clip and colour stacks are
 * checked for save, restore and popping when empty. Blend modes, filters and the stencil steps of
 * masking are checked against the device states they set.
 */
#include "tests/render/FakeRenderer.h"
#include "vyr/render/DeviceVertex.h"

#include <gtest/gtest.h>

namespace render
{
namespace
{

using port::d3d8::Blend;
using port::d3d8::RenderState;
using port::d3d8::StageState;
using testing::FakeRenderer;

// Turns a device enum into the raw 32-bit value the fake device stores, so EXPECT_EQ compares like
// with like.
template <class Enum> std::uint32_t Value(Enum value)
{
    return static_cast<std::uint32_t>(value);
}

class RenderD3D8StateTest : public ::testing::Test
{
protected:
    // ASSERT_TRUE in SetUp ends the test before its body runs if the fake renderer cannot be
    // initialised.
    void SetUp() override { ASSERT_TRUE(fake.Init()); }

    RenderD3D8& Renderer() { return *fake.renderer; }
    testing::FakeDevice& Device() { return fake.Device(); }

    // Maps a point through the renderer's current world matrix, so tests check the matrix by its
    // effect rather than by its entries.
    math::Point WorldOf(float x, float y)
    {
        return math::Matrix::TransformPoint(Renderer().GetWorld(), {x, y});
    }

    FakeRenderer fake;
};

TEST_F(RenderD3D8StateTest, WorldStackSavesAndRestoresTheTransform)
{
    Renderer().PushWorld();
    Renderer().MultiplyWorld(math::Matrix::Translation(10, 20, 0));
    EXPECT_EQ(WorldOf(0, 0), math::Point(10, 20));
    Renderer().PushWorld();
    Renderer().SetWorld(math::Matrix::Scaling(2, 2, 1));
    EXPECT_EQ(WorldOf(1, 1), math::Point(2, 2));
    Renderer().PopWorld();
    EXPECT_EQ(WorldOf(0, 0), math::Point(10, 20));
    Renderer().PopWorld();
    // Two pops balance two pushes, which brings back the identity the renderer starts with.
    EXPECT_EQ(Renderer().GetWorld(), math::Matrix::IDENTITY);
    Renderer().SetWorld(math::Matrix::Translation(1, 2, 0));
    Renderer().PopWorld(); // empty: nothing changes
    EXPECT_EQ(WorldOf(0, 0), math::Point(1, 2));
}

TEST_F(RenderD3D8StateTest, MultipliedMatrixActsOnAPointFirst)
{
    Renderer().MultiplyWorld(math::Matrix::Translation(10, 0, 0));
    Renderer().MultiplyWorld(math::Matrix::Scaling(2, 2, 1));
    // world = translation x scaling: scale first, then move.
    EXPECT_EQ(WorldOf(1, 1), math::Point(12, 2));
    // The device holds the transpose: row vectors, translation in the last row.
    const port::d3d8::Matrix device = Device().GetTransform(port::d3d8::TransformKind::World);
    // Row 3, column 0 holds the x translation of 10 and entry (0, 0) the x scale of 2, which pins
    // down the transposed layout.
    EXPECT_EQ(device(3, 0), 10.0f);
    EXPECT_EQ(device(0, 0), 2.0f);
}

TEST_F(RenderD3D8StateTest, ViewStackWorksLikeTheWorldStack)
{
    Renderer().PushView();
    Renderer().MultiplyView(math::Matrix::Translation(3, 4, 0));
    EXPECT_EQ(math::Matrix::TransformPoint(Renderer().GetView(), {0, 0}), math::Point(3, 4));
    // Changing the view leaves the world matrix at identity, so the two stacks are separate.
    EXPECT_EQ(Renderer().GetWorld(), math::Matrix::IDENTITY);
    Renderer().PopView();
    EXPECT_EQ(Renderer().GetView(), math::Matrix::IDENTITY);
    // Popping with the view stack empty keeps the identity.
    Renderer().PopView();
    EXPECT_EQ(Renderer().GetView(), math::Matrix::IDENTITY);
}

TEST_F(RenderD3D8StateTest, ClipRectangleIsStoredAndClippedInWorldSpace)
{
    Renderer().SetWorld(math::Matrix::Translation(50, 50, 0));
    Renderer().SetClipRect({0, 0, 100, 100});
    // The stored rectangle is the given one moved by the world translation of 50: (0, 0, 100, 100)
    // becomes (50, 50, 150, 150).
    EXPECT_EQ(Renderer().GetClipRect(), math::Rect(50, 50, 150, 150));
    // 0xf sets four enable bits, one for each edge plane.
    EXPECT_EQ(Device().GetRenderState(RenderState::ClipPlaneEnable), 0xfu);
    // Each plane is positive inside the rectangle and zero on its edge.
    const math::Point inside(100, 100);
    // Plane i runs through corners i and i + 1, so plane 0 lies on y = 50, plane 1 on x = 150,
    // plane 2 on y = 150 and plane 3 on x = 50.
    const math::Point corners[] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    for (int index = 0; index < 4; ++index)
    {
        const auto& plane = Device().clipPlanes[index];
        // Only x, y and the constant term are used, because the points lie at z = 0, where
        // plane[2] has no effect.
        const auto side = [&](const math::Point& p)
        { return plane[0] * p.x + plane[1] * p.y + plane[3]; };
        EXPECT_GT(side(inside), 0.0f) << index;
        EXPECT_EQ(side(corners[index]), 0.0f) << index;
        EXPECT_EQ(side(corners[(index + 1) % 4]), 0.0f) << index;
    }
}

TEST_F(RenderD3D8StateTest, ClipOfARotatedRectangleIsTheBoxOfTwoCorners)
{
    // A quarter turn maps (0, 0) to (0, 0) and (10, 20) to (-20, 10).
    Renderer().SetWorld(math::Matrix::Rotation(3.14159265f / 2, 0, 0, 1));
    Renderer().SetClipRect({0, 0, 10, 20});
    // The smallest and largest x and y of the turned corners give left -20, right 0, top 0 and
    // bottom 10.
    const math::Rect clip = Renderer().GetClipRect();
    // EXPECT_NEAR allows for the float approximation of a quarter turn, which leaves small errors
    // where exact values would be 0.
    EXPECT_NEAR(clip.left, -20, 1e-4);
    EXPECT_NEAR(clip.top, 0, 1e-4);
    EXPECT_NEAR(clip.right, 0, 1e-4);
    EXPECT_NEAR(clip.bottom, 10, 1e-4);
}

TEST_F(RenderD3D8StateTest, PopClipRestoresTheRectangleAndSwitchesClippingOn)
{
    Renderer().SetClipRect({10, 10, 200, 200});
    // PushClip saves the 10..200 rectangle before the inner rectangle replaces it.
    Renderer().PushClip();
    Renderer().SetClipRect({20, 20, 30, 30});
    Renderer().DisableClip();
    EXPECT_EQ(Device().GetRenderState(RenderState::ClipPlaneEnable), 0u);
    EXPECT_EQ(Renderer().GetClipRect(), math::Rect(20, 20, 30, 30));
    // PopClip restores the saved rectangle and enables all four planes again, even though
    // DisableClip had switched them off.
    Renderer().PopClip();
    EXPECT_EQ(Renderer().GetClipRect(), math::Rect(10, 10, 200, 200));
    EXPECT_EQ(Device().GetRenderState(RenderState::ClipPlaneEnable), 0xfu);
    // The right-hand plane follows the restored rectangle: x = 200.
    const auto& right = Device().clipPlanes[1];
    // The plane is positive at x = 199 and negative at 201, so it lies between them, on x = 200.
    EXPECT_GT(right[0] * 199 + right[1] * 100 + right[3], 0.0f);
    EXPECT_LT(right[0] * 201 + right[1] * 100 + right[3], 0.0f);

    Renderer().DisableClip();
    Renderer().PopClip(); // empty: clipping stays off
    EXPECT_EQ(Device().GetRenderState(RenderState::ClipPlaneEnable), 0u);
}

TEST_F(RenderD3D8StateTest, ColourModulationCombinesTintsAndAlphas)
{
    // One modulation call. Color uses the whole colour, Alpha uses only its alpha, and the resets
    // ignore it.
    struct Step
    {
        enum
        {
            Color,
            Alpha,
            ResetColor,
            ResetAlpha
        } kind;
        math::Color color;
    };
    // The expected colours are the products of the steps. (1, 0, 0, 1) times (0.5, 0.5, 0.5, 0.5)
    // gives (0.5, 0, 0, 0.5). An alpha of 0.5 followed by a tint with alpha 0.5 gives the tint's
    // colour with alpha 0.25.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        math::Color drawn; // of a white vertex
    } cases[] = {
        {"tints multiply",
         {{Step::Color, {1, 0, 0, 1}}, {Step::Color, {0.5f, 0.5f, 0.5f, 0.5f}}},
         {0.5f, 0, 0, 0.5f}},
        {"alpha alone keeps the vertex colour", {{Step::Alpha, {0, 0, 0, 0.5f}}}, {1, 1, 1, 0.5f}},
        {"a tint after an alpha takes the alpha along",
         {{Step::Alpha, {0, 0, 0, 0.5f}}, {Step::Color, {0.2f, 0.4f, 0.6f, 0.5f}}},
         {0.2f, 0.4f, 0.6f, 0.25f}},
        {"after ResetColor the next tint starts afresh",
         {{Step::Color, {0.5f, 0.5f, 0.5f, 1}},
          {Step::ResetColor, {}},
          {Step::Color, {1, 1, 0, 1}}},
         {1, 1, 0, 1}},
        {"alphas multiply while a tint is on",
         {{Step::Color, {1, 1, 1, 0.5f}}, {Step::Alpha, {0, 0, 0, 0.5f}}},
         {1, 1, 1, 0.25f}},
        {"ResetAlpha leaves the tint's own alpha",
         {{Step::Color, {1, 1, 1, 0.5f}}, {Step::Alpha, {0, 0, 0, 0.5f}}, {Step::ResetAlpha, {}}},
         {1, 1, 1, 0.25f}},
    };
    for (const auto& c : cases)
    {
        // Each case gets a fresh renderer, because tints and alphas build up across calls and
        // every case must start from neutral.
        FakeRenderer local;
        ASSERT_TRUE(local.Init());
        for (const Step& step : c.steps)
        {
            switch (step.kind)
            {
            case Step::Color:
                local.renderer->MultiplyColor(step.color);
                break;
            case Step::Alpha:
                local.renderer->MultiplyAlpha(step.color.a);
                break;
            case Step::ResetColor:
                local.renderer->ResetColor();
                break;
            case Step::ResetAlpha:
                local.renderer->ResetAlpha();
                break;
            }
        }
        // A white vertex colour makes the drawn colour equal to the current modulation, so it can
        // be compared with drawn directly.
        local.renderer->DrawTexture({0, 0, 1, 1}, {1, 1, 1, 1}, nullptr, math::Rect::Unit);
        // Vertex 0 of the last recorded draw carries the modulated colour.
        const auto& vertex = local.Device().draws.back().VertexAt<DeviceVertex>(0);
        EXPECT_EQ(vertex.color, ToDeviceColor(c.drawn)) << c.name;
    }
}

TEST_F(RenderD3D8StateTest, PopColorRestoresFlagsAndColourTogether)
{
    Renderer().MultiplyColor({0.5f, 0.5f, 0.5f, 1});
    // PushColor saves the 0.5 grey tint; the reset and the alpha applied after it are undone by
    // the matching PopColor.
    Renderer().PushColor();
    Renderer().ResetColor();
    Renderer().MultiplyAlpha(0.25f);
    Renderer().PopColor();
    Renderer().DrawTexture({0, 0, 1, 1}, {1, 1, 1, 1}, nullptr, math::Rect::Unit);
    // The 0.5 grey tint packs to 0x7f in each colour channel with an opaque 0xff alpha, so the
    // alpha of 0.25 is gone.
    EXPECT_EQ(Device().draws.back().VertexAt<DeviceVertex>(0).color, 0xff7f7f7fu);
    Renderer().PopColor(); // empty: nothing changes
    Renderer().DrawTexture({0, 0, 1, 1}, {1, 1, 1, 1}, nullptr, math::Rect::Unit);
    EXPECT_EQ(Device().draws.back().VertexAt<DeviceVertex>(0).color, 0xff7f7f7fu);
}

TEST_F(RenderD3D8StateTest, BlendModesSetTheirFactorPairs)
{
    const struct
    {
        int mode;
        Blend source;
        Blend destination;
    } modes[] = {
        {1, Blend::SrcAlpha, Blend::InvSrcAlpha},
        {2, Blend::SrcAlpha, Blend::One},
        {3, Blend::Zero, Blend::One},
        {4, Blend::One, Blend::Zero},
        {5, Blend::DestColor, Blend::Zero},
        {6, Blend::One, Blend::One},
    };
    for (const auto& m : modes)
    {
        // Mode 0 switches blending off before each mode, so each row has to switch it on again by
        // itself.
        Renderer().SetBlendMode(0);
        EXPECT_EQ(Device().GetRenderState(RenderState::AlphaBlendEnable), 0u);
        Renderer().SetBlendMode(m.mode);
        EXPECT_EQ(Renderer().GetBlendMode(), m.mode);
        EXPECT_EQ(Device().GetRenderState(RenderState::AlphaBlendEnable), 1u) << m.mode;
        EXPECT_EQ(Device().GetRenderState(RenderState::SrcBlend), Value(m.source)) << m.mode;
        EXPECT_EQ(Device().GetRenderState(RenderState::DestBlend), Value(m.destination)) << m.mode;
        // Every mode uses the additive blend operation; only the factor pair differs.
        EXPECT_EQ(Device().GetRenderState(RenderState::BlendOp), Value(port::d3d8::BlendOp::Add));
    }
}

TEST_F(RenderD3D8StateTest, UnknownBlendModeIsStoredButKeepsTheBlending)
{
    Renderer().SetBlendMode(6);
    // Clearing the recorded stage states shows that SetBlendMode(7) writes them anew.
    Device().stageStates.clear();
    Renderer().SetBlendMode(7);
    // Mode 7 is kept as given, while the factors stay at mode 6's One, One.
    EXPECT_EQ(Renderer().GetBlendMode(), 7);
    EXPECT_EQ(Device().GetRenderState(RenderState::SrcBlend), Value(Blend::One));
    EXPECT_EQ(Device().GetRenderState(RenderState::DestBlend), Value(Blend::One));
    // The texture stages are set whatever the mode: texture times vertex colour.
    using port::d3d8::TextureArg;
    // Stage 0 multiplies the texture by the diffuse colour, and stage 1 takes specular as its
    // second colour argument.
    EXPECT_EQ(Device().GetTextureStageState(0, StageState::ColorOp),
              Value(port::d3d8::TextureOp::Modulate));
    EXPECT_EQ(Device().GetTextureStageState(0, StageState::AlphaArg2), Value(TextureArg::Diffuse));
    EXPECT_EQ(Device().GetTextureStageState(1, StageState::ColorArg2), Value(TextureArg::Specular));
}

TEST_F(RenderD3D8StateTest, FiltersSetMagnificationAndMinification)
{
    using port::d3d8::Filter;
    // Filters 0 to 2 map to none, point and linear; 3 and any other value, 4 or -1 alike, give
    // anisotropic.
    const struct
    {
        int filter;
        Filter expected;
    } filters[] = {{0, Filter::None},        {1, Filter::Point},       {2, Filter::Linear},
                   {3, Filter::Anisotropic}, {4, Filter::Anisotropic}, {-1, Filter::Anisotropic}};
    for (const auto& f : filters)
    {
        Renderer().SetFilter(f.filter);
        // GetFilter returns the number as given, not the mapped filter.
        EXPECT_EQ(Renderer().GetFilter(), f.filter);
        EXPECT_EQ(Device().GetTextureStageState(0, StageState::MagFilter), Value(f.expected))
            << f.filter;
        EXPECT_EQ(Device().GetTextureStageState(0, StageState::MinFilter), Value(f.expected))
            << f.filter;
    }
}

TEST_F(RenderD3D8StateTest, RefusedFilterWritesAreLoggedAndTheOtherStillHappens)
{
    // The fake device refuses writes of MagFilter and no other stage state.
    Device().refusedStageStates = {StageState::MagFilter};
    Renderer().SetFilter(2);
    // The refused write is logged under its state name, and it does not stop the MinFilter write.
    EXPECT_TRUE(fake.Logged("Error: setting MAGFILTER failed"));
    EXPECT_FALSE(fake.Logged("Error: setting MINFILTER failed"));
    EXPECT_EQ(Device().GetTextureStageState(0, StageState::MinFilter),
              Value(port::d3d8::Filter::Linear));
}

TEST_F(RenderD3D8StateTest, MaskStepsSetTheStencilTestAndOperations)
{
    using port::d3d8::Compare;
    using port::d3d8::StencilOp;
    Renderer().ClearMask();
    // ClearMask clears only the stencil buffer.
    EXPECT_EQ(Device().clears.back().first, port::d3d8::clear::Stencil);

    // EnableMask lets pixels through only where the stencil equals the reference value 1.
    Renderer().EnableMask();
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilEnable), 1u);
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilFunc), Value(Compare::Equal));
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilRef), 1u);

    // BeginMask lets every pixel pass, and Replace writes the reference 1 into the stencil
    // wherever it draws, with all write-mask bits set.
    Renderer().BeginMask();
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilFunc), Value(Compare::Always));
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilPass), Value(StencilOp::Replace));
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilFail), Value(StencilOp::Keep));
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilZFail), Value(StencilOp::Keep));
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilWriteMask), 0xffffffffu);

    // EndMask goes back to testing against 1, and Keep stops it from changing the stencil.
    Renderer().EndMask();
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilFunc), Value(Compare::Equal));
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilPass), Value(StencilOp::Keep));

    Renderer().DisableMask();
    EXPECT_EQ(Device().GetRenderState(RenderState::StencilEnable), 0u);
}

} // namespace
} // namespace render
