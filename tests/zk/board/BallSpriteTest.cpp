/*
 * Checks ball sprites in the board code. Copies from zk::CopyBallSprite keep separate animations.
 * A ball draws its copy only once placed, at its cell plus its draw offset. A ball made by
 * zk::BallGenerator gets a sprite sized, and with effects shown or hidden, as the generator is
 * set, while the shared prototype stays unchanged. The first two tests install a recording
 * renderer by hand and unset it at the end.
 */
#include "zk/board/BallSprite.h"

#include "tests/game/GameTestSupport.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ScratchFiles.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/Render.h"
#include "zk/board/Ball.h"
#include "zk/board/BallGenerator.h"
#include "zk/board/SpecialBalls.h"

#include <gtest/gtest.h>

namespace
{

// A ball sprite of one cell with the animations "default" and "over".
core::ptr<game::Sprite> LoadCellSprite(testsupport::ScratchFiles& files)
{
    return zk::LoadBallSprite(
        files.Write("<sprite w='28' h='28'><animation name='default' default='1' loop='1'>"
                    "<frame/></animation><animation name='over'><frame/></animation></sprite>"));
}

TEST(BallSpriteTest, EachBallGetsItsOwnCopyOfItsKindsPrototype)
{
    testsupport::ScratchFiles files;
    ASSERT_TRUE(files.IsReady());
    const core::ptr<game::Sprite> prototype = LoadCellSprite(files);
    ASSERT_TRUE(prototype);
    const core::ptr<game::Sprite> first = zk::CopyBallSprite(prototype);
    const core::ptr<game::Sprite> second = zk::CopyBallSprite(prototype);
    ASSERT_TRUE(first && second);
    // The copies are distinct objects, so setting "over" on one leaves the other and the prototype
    // on "default".
    EXPECT_NE(first, second);
    first->SetAnimation("over");
    EXPECT_EQ(first->GetCurrent()->GetName(), "over");
    EXPECT_EQ(second->GetCurrent()->GetName(), "default");
    EXPECT_EQ(prototype->GetCurrent()->GetName(), "default");
    EXPECT_FALSE(zk::CopyBallSprite({})) << "a ghost has no sprite";
}

// Where the one frame of a ball's sprite lands when the ball draws.
TEST(BallSpriteTest, ABallDrawsItsSpriteAtItsCellMovedByItsSlideAndOnlyOncePlaced)
{
    testsupport::ScratchFiles files;
    ASSERT_TRUE(files.IsReady());
    const core::ptr<game::Sprite> prototype = LoadCellSprite(files);
    ASSERT_TRUE(prototype);
    testsupport::RecordingRender renderer;
    render::Render::Instance()->SetImplementation(&renderer);
    zk::Ball ball(zk::CopyBallSprite(prototype), {28.0f, 28.0f}, 1);

    ball.Draw();
    EXPECT_TRUE(renderer.draws.empty()) << "not placed yet";

    ball.Place(2, 3);
    ball.SetDrawOffset({5.0f, -7.0f});
    ball.Draw();
    ball.SetDrawOffset({0.0f, 0.0f});
    ball.Draw();
    ASSERT_EQ(renderer.draws.size(), 2u);
    // Cell (2, 3) of 28-unit cells starts at (56, 84); the slide offset (5, -7) moves the first
    // corner to (61, 77).
    EXPECT_EQ(renderer.draws[0].quad.corners[0], math::Point(61.0f, 77.0f)) << "sliding";
    EXPECT_EQ(renderer.draws[1].quad.corners[0], math::Point(56.0f, 84.0f)) << "back at its cell";

    ball.SetHighlighted(true);
    EXPECT_EQ(ball.GetSprite()->GetCurrent()->GetName(), "over");
    // Cleared so that only the ghost's draw, if any, would be counted next.
    renderer.Forget();
    zk::Ghost ghost(0, 100, {28.0f, 28.0f});
    ghost.Place(1, 1);
    ghost.Draw();
    EXPECT_TRUE(renderer.draws.empty()) << "a ghost has no picture";
    // Unset so that later tests do not draw into this recorder after it goes out of scope.
    render::Render::Instance()->SetImplementation(nullptr);
}

class GeneratedBallSpriteTest : public gametest::SpriteFixture
{
};

// A 28 by 28 ball sprite that plays a marker sprite over its frame, built by
// a generator as a preview's view sets it up (12-unit cells, effects hidden)
// and as a generator is left without a view.
TEST_F(GeneratedBallSpriteTest, SpriteTakesTheGeneratorsSizeAndEffectsFlag)
{
    const std::string marker =
        Write("<sprite w='4' h='4'><animation default='1' loop='1'><frame x='9'/></animation>"
              "</sprite>");
    const core::ptr<game::Sprite> prototype =
        Load("<sprite w='28' h='28'><animation default='1' loop='1'><frame x='1'/>"
             "<over_effect><sprite filename='" +
             marker + "'/></over_effect></animation></sprite>");
    // Each case holds whether the generator is set up as a preview, the rectangle the ball's
    // sprite is drawn in, and the frames drawn.
    const struct
    {
        bool preview;
        math::Rect drawn;
        std::vector<float> frames;
    } cases[] = {
        {true, {12, 12, 24, 24}, {1}},
        {false, {28, 28, 56, 56}, {1, 9}},
    };
    for (const auto& c : cases)
    {
        // The preview uses 12-unit cells and sprites and hides effects; the other case sets only
        // 28-unit cells and keeps the generator's defaults.
        const math::Point cell = c.preview ? math::Point(12, 12) : math::Point(28, 28);
        zk::BallGenerator generator;
        generator.SetCellSize(cell);
        if (c.preview)
        {
            generator.SetSpriteSize(cell);
            generator.SetHideEffects(true);
        }
        generator.AddKind(1, prototype, 1, 0);
        const core::ptr<zk::Ball> ball = generator.CreateBall(1);
        // Placed at (1, 1), the ball's rectangle runs from one cell size to two: 12 to 24 in the
        // preview, 28 to 56 otherwise.
        ball->Place(1, 1);
        ball->Draw();
        ASSERT_FALSE(m_render.draws.empty());
        EXPECT_EQ(m_render.draws[0].rect, c.drawn) << "preview " << c.preview;
        // The marker's frame, at x 9, is drawn over the ball's frame, at x 1, only when effects
        // are not hidden.
        EXPECT_EQ(Drawn(), c.frames) << "preview " << c.preview;
    }
    // Sizing the preview's sprite to 12 leaves the prototype the generator was given at 28 by 28.
    EXPECT_EQ(static_cast<const math::Rect&>(*prototype), math::Rect(0, 0, 28, 28));
}

} // namespace
