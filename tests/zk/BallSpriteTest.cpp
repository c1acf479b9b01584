/*
 * Checks ball sprites loaded by zk::LoadBallSprite and copied by zk::CopyBallSprite. Each copy
 * keeps its current animation apart from its prototype and from other copies, and an empty
 * prototype copies to nothing. A ball draws its copy only once placed, at its cell plus its draw
 * offset, and highlighting switches it to "over". Drawing goes to a RecordingRender installed as
 * the render implementation for the test and unset at its end.
 */
#include "zk/BallSprite.h"

#include "tests/support/RecordingRender.h"
#include "tests/support/ScratchFiles.h"
#include "vyr/game/Sprite.h"
#include "vyr/render/Render.h"
#include "zk/Ball.h"
#include "zk/SpecialBalls.h"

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
    // The two copies are distinct objects, so changing the animation of one leaves the other and
    // the prototype on "default".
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
    // Cell (2, 3) of 28-unit cells starts at (56, 84); the offset (5, -7) moves the first corner
    // to (61, 77).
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
    // Unset so that later tests do not draw into this recorder once it has gone out of scope.
    render::Render::Instance()->SetImplementation(nullptr);
}

} // namespace
