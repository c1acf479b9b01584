#include "zk/BallSprite.h"

#include "tests/support/ScratchFiles.h"
#include "vyr/game/Sprite.h"

#include <gtest/gtest.h>

namespace
{

TEST(BallSpriteTest, EachBallGetsItsOwnCopyOfItsKindsPrototype)
{
    testsupport::ScratchFiles files;
    ASSERT_TRUE(files.IsReady());
    const core::ptr<game::Sprite> prototype = zk::LoadBallSprite(
        files.Write("<sprite w='30' h='30'><animation name='default' default='1' loop='1'>"
                    "<frame/></animation><animation name='over'><frame/></animation></sprite>"));
    ASSERT_TRUE(prototype);
    const core::ptr<game::Sprite> first = zk::CopyBallSprite(prototype);
    const core::ptr<game::Sprite> second = zk::CopyBallSprite(prototype);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    first->SetAnimation("over");
    EXPECT_EQ(first->GetCurrent()->GetName(), "over");
    EXPECT_EQ(second->GetCurrent()->GetName(), "default");
    EXPECT_EQ(prototype->GetCurrent()->GetName(), "default");
    EXPECT_FALSE(zk::CopyBallSprite({})) << "a ghost has no sprite";
}

} // namespace
