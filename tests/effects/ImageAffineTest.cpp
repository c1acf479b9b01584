/*
 * Tests of image effects, which draw a quad centred on their position, and of affine effects,
 * which apply keyframed scale and colour to their children through the shared transform stack.
 * Fade builds a 1000 ms affine whose last key drops the alpha, so the recorded draw colours show
 * how far a fade has gone. The tests play clones and check timing, nesting, looping and placement.
 */
#include "tests/effects/EffectsTestSupport.h"
#include "vyr/effects/TransformStack.h"

#include <gtest/gtest.h>

namespace
{

using ImageAffineTest = effectstest::EffectKindTest;

// A fade over 1000 ms from opaque to transparent, holding its children.
std::string Fade(const std::string& children, const std::string& attributes = "")
{
    // Attributes such as delay or loop go into the opening tag, and the children follow the two
    // keys.
    return "<affine " + attributes +
           "><key tm='0'><scale x='1' y='1'/></key>"
           "<key tm='1000'><scale x='1' y='1'/><color value='ffffff00'/></key>" +
           children + "</affine>";
}

TEST_F(ImageAffineTest, ImageIsCentredAndTintedOnlyByTheTransformStack)
{
    const auto image = Make("<image x='100' y='50' w='20' h='10' color='ff0000'/>");
    image->Start(false);
    image->Draw();
    ASSERT_EQ(m_render.draws.size(), 1u);
    // Position (100, 50) with size 20 by 10 gives half-sizes of 10 and 5, so the rect spans 90 to
    // 110 by 45 to 55.
    EXPECT_EQ(m_render.draws[0].rect, math::Rect(90.0f, 45.0f, 110.0f, 55.0f));
    // The red colour attribute does not reach the draw; the colour is the stack's white.
    EXPECT_EQ(m_render.draws[0].color.ToString(), "ffffffff");
    image->Update(123456);
    EXPECT_TRUE(image->IsRunning()) << "it runs until stopped";
    image->Stop();
    EXPECT_FALSE(image->IsRunning());
}

TEST_F(ImageAffineTest, ImagesFadeWithTheInnermostAffineEffect)
{
    const auto outer =
        Make(Fade(Fade("<image w='2' h='2'/>", "delay='1000'") + "<image w='4' h='4'/>"))->Clone();
    outer->Start(false);
    m_clock.Advance(500);
    outer->Update();
    outer->Draw();
    ASSERT_EQ(m_render.draws.size(), 2u);
    // The inner fade waits 1000 ms, so at 500 ms its image is still opaque, while the outer image
    // is half faded.
    EXPECT_EQ(m_render.draws[0].color.ToString(), "ffffffff") << "the inner, still delayed";
    EXPECT_EQ(m_render.draws[1].color.ToString(), "ffffff7f") << "the outer, halfway";
    // After drawing, the stack's colour and world depth are back where they began, so every push
    // was popped.
    EXPECT_EQ(effects::TransformStack::Instance()->GetColor().ToString(), "ffffffff");
    EXPECT_EQ(m_render.WorldDepth(), 0);
}

TEST_F(ImageAffineTest, AffineEndsAfterItsLengthUnlessItLoops)
{
    for (const bool loop : {false, true})
    {
        const auto affine = Make(Fade("<image/>", loop ? "loop='1'" : ""))->Clone();
        affine->Start(false);
        // At exactly 1000 ms the affine still runs; one ms later only the looping one does.
        m_clock.Advance(1000);
        affine->Update();
        EXPECT_TRUE(affine->IsRunning());
        m_clock.Advance(1);
        affine->Update();
        EXPECT_EQ(affine->IsRunning(), loop);
    }
}

TEST_F(ImageAffineTest, UnplacedCopyActsAboutTheOrigin)
{
    const auto prototype = Make("<affine x='50' y='50'><key tm='0'><scale x='2' y='2'/></key>"
                                "<key tm='100'><scale x='2' y='2'/></key><image w='2' h='2'/>"
                                "</affine>");
    const auto copy = prototype->Clone();
    // The copy does not take the prototype's x and y, so it starts at the origin.
    EXPECT_EQ(copy->GetPosition(), math::Point(0.0f, 0.0f));
    copy->Start(false);
    copy->Update();
    copy->Draw();
    ASSERT_EQ(m_render.draws.size(), 1u);
    const math::Point corner =
        math::Matrix::TransformPoint(m_render.draws[0].world, math::Point(3.0f, 4.0f));
    // Scaling by 2 about the origin sends (3, 4) to (6, 8).
    EXPECT_EQ(corner, math::Point(6.0f, 8.0f));

    m_render.Forget();
    copy->SetPosition(math::Point(10.0f, 10.0f));
    copy->Draw();
    const math::Point placed =
        math::Matrix::TransformPoint(m_render.draws[0].world, math::Point(12.0f, 10.0f));
    // Placed at (10, 10), a point 2 to the right of the position lands 4 to the right of it.
    EXPECT_EQ(placed, math::Point(14.0f, 10.0f)) << "scaled about the position";
}

} // namespace
