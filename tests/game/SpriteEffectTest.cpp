/*
 * Tests the sprite effect kind through effect files holding a sprite element. Clones of one loaded
 * effect share a single sprite, so they draw the same frame on one clock. The effect keeps running
 * until it is stopped, and without a filename it draws nothing yet still runs.
 */
#include "vyr/game/SpriteEffect.h"

#include "tests/game/GameTestSupport.h"
#include "vyr/effects/EffectList.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class SpriteEffectTest : public gametest::SpriteFixture
{
protected:
    // An effect file holding one sprite effect of a two-frame looping sprite.
    core::ptr<effects::Effect> LoadEffect()
    {
        // The sprite is 6×4 with two looping 100 ms frames whose texture x is 1 and 2.
        const std::string sprite =
            Write("<sprite w='6' h='4'><animation default='1' loop='1'>"
                  "<frame length='100' x='1'/><frame length='100' x='2'/></animation></sprite>");
        return core::ptr<effects::Effect>(new effects::Effect(
            Write("<effect><sprite filename='" + sprite + "' x='3'><image/></sprite></effect>")));
    }
};

TEST_F(SpriteEffectTest, CopiesShareOneSpriteDrawnAtEachPosition)
{
    const core::ptr<effects::Effect> prototype = LoadEffect();
    ASSERT_EQ(prototype->GetChildren().size(), 1u);
    // The x attribute sets the child effect's position to (3, 0).
    EXPECT_EQ(prototype->GetChildren()[0]->GetPosition(), math::Point(3.0f, 0.0f));

    effects::EffectList list;
    const core::ptr<effects::Effect> first = prototype->Clone();
    first->SetPosition(math::Point(10.0f, 20.0f));
    list.Add(first);
    // Although the second copy is added 150 ms after the first, both draw frame 2.
    m_clock.Advance(150);
    const core::ptr<effects::Effect> second = prototype->Clone();
    second->SetPosition(math::Point(30.0f, 40.0f));
    list.Add(second);
    list.Update();
    list.Draw();

    ASSERT_EQ(m_render.draws.size(), 2u);
    EXPECT_EQ(m_render.draws[0].rect, math::Rect(10.0f, 20.0f, 16.0f, 24.0f));
    EXPECT_EQ(m_render.draws[1].rect, math::Rect(30.0f, 40.0f, 36.0f, 44.0f));
    EXPECT_EQ(Drawn(), (std::vector<float>{2, 2})) << "one sprite, one clock";
}

TEST_F(SpriteEffectTest, RunsUntilStopped)
{
    effects::EffectList list;
    const core::ptr<effects::Effect> effect = list.Launch(LoadEffect()->Clone());
    // After 100 s the looping sprite effect is still in the list.
    m_clock.Advance(100000);
    list.Update();
    EXPECT_FALSE(list.IsEmpty());
    effects::StopEffect(effect);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(SpriteEffectTest, WithoutFileNameItDrawsNothing)
{
    const core::ptr<effects::Effect> effect(
        new effects::Effect(Write("<effect><sprite/></effect>")));
    effect->Start(false);
    effect->Update();
    effect->Draw();
    EXPECT_TRUE(m_render.draws.empty());
    // Having no sprite does not end the effect.
    EXPECT_TRUE(effect->IsRunning());
}

} // namespace
