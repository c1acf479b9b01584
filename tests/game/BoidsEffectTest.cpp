/*
 * Tests the boids flock effect, built by the effect factory from an XML element. Step changes the
 * boids' velocities: it applies speed limits, pushes boids back from the edges and applies
 * separation, where a boid only sees flockmates ahead of it. Update advances the clock-driven
 * motion, and Draw renders one sprite per boid turned to its heading. SetUp parks the pointer far
 * away so that only the pointer test feels its pull.
 */
#include "vyr/game/BoidsEffect.h"

#include "tests/game/GameTestSupport.h"
#include "tests/support/SettableMouse.h"
#include "tests/support/XmlText.h"
#include "vyr/effects/EffectFactory.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class BoidsEffectTest : public gametest::SpriteFixture
{
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        // At x = -1000 no boid is near enough for the pointer to matter.
        testsupport::SettableMouse::Installed().x = -1000.0f;
    }

    core::ptr<effects::BoidsEffect> Flock(const std::string& attributes)
    {
        const testsupport::XmlText xml("<boids " + attributes + "/>");
        return core::DynamicCast<effects::BoidsEffect>(
            effects::EffectFactory::Instance()->Create(xml.Root()));
    }

    // Places a boid and its velocity.
    static void Set(effects::BoidsEffect::Boid& boid, float x, float y, float vx, float vy)
    {
        boid.x = x;
        boid.y = y;
        boid.vx = vx;
        boid.vy = vy;
    }
};

TEST_F(BoidsEffectTest, LoneBoidKeepsToItsSpeedsAndBound)
{
    const auto flock = Flock("count='1'");
    effects::BoidsEffect::Boid& boid = flock->GetBoids().at(0);
    // Reading the table: a speed of 50 becomes 55, zero stays zero, 600 is cut to 500, and 200 is
    // kept inside the area. At x = -60 and x = 900 the speed grows by 50 toward the inside.
    const struct
    {
        float x, vx, expected;
    } cases[] = {
        {400, 50, 55},   {400, 0, 0},     {400, 600, 500},
        {400, 200, 200}, {-60, 200, 250}, {900, -200, -250},
    };
    for (const auto& entry : cases)
    {
        Set(boid, entry.x, 300, entry.vx, 0);
        flock->Step(0);
        EXPECT_FLOAT_EQ(boid.vx, entry.expected) << entry.x << " " << entry.vx;
    }
}

TEST_F(BoidsEffectTest, BoidsSeeOnlyAheadAndPushApart)
{
    const auto flock = Flock("count='2' cohesion_k='0' alignment_k='0'");
    auto& boids = flock->GetBoids();
    // The two boids are 5 apart and face each other, so each sees the other ahead and slows by 5.
    Set(boids[0], 100, 100, 200, 0);
    Set(boids[1], 105, 100, -200, 0);
    flock->Step(0);
    EXPECT_FLOAT_EQ(boids[0].vx, 195.0f);
    EXPECT_FLOAT_EQ(boids[1].vx, -195.0f);

    // Both boids head +x with boid 1 one unit behind. Only boid 1 sees its neighbour, and it slows
    // by 1.
    Set(boids[0], 100, 100, 200, 0);
    Set(boids[1], 99, 100, 200, 0);
    flock->Step(0);
    EXPECT_FLOAT_EQ(boids[0].vx, 200.0f) << "the one behind is not seen";
    EXPECT_FLOAT_EQ(boids[1].vx, 199.0f) << "the one ahead is";
}

TEST_F(BoidsEffectTest, BoidsFleeANearPointer)
{
    testsupport::SettableMouse::Installed().x = 350.0f;
    testsupport::SettableMouse::Installed().y = 300.0f;
    const auto flock = Flock("count='1' from_mouse_k='2'");
    effects::BoidsEffect::Boid& boid = flock->GetBoids().at(0);
    // With the pointer 50 to the left and from_mouse_k='2', vx rises from 150 to 250. The 100 ms
    // update then moves x by 250 × 0.1 = 25, to 425.
    Set(boid, 400, 300, 150, 0);
    flock->Start(false);
    m_clock.Advance(100);
    flock->Update();
    EXPECT_FLOAT_EQ(boid.vx, 250.0f);
    EXPECT_FLOAT_EQ(boid.x, 425.0f) << "moved by the new velocity for 0.1 s";
}

TEST_F(BoidsEffectTest, EachBoidDrawsItsSpriteTurnedToItsFlight)
{
    const std::string sprite =
        Write("<sprite w='8' h='8'><animation default='1' loop='1'><frame/></animation></sprite>");
    const auto flock = Flock("count='2' filtering='point' filename='" + sprite + "'");
    // Draw switches to filter 1 for filtering='point' and restores the 3 set here afterwards.
    m_render.SetFilter(3);
    auto& boids = flock->GetBoids();
    Set(boids[0], 10, 20, 100, 0);
    Set(boids[1], 50, 60, -100, 0);
    m_render.Forget();
    flock->Draw();

    ASSERT_EQ(m_render.draws.size(), 2u);
    // The 8×8 sprite is drawn from the boid's position, (10,20), to (18,28).
    EXPECT_EQ(m_render.draws[0].rect, math::Rect(10, 20, 18, 28));
    // The boid flying +x is turned half a turn about its position, so (11,20) maps to (9,20). The
    // one flying −x is drawn unturned.
    const math::Point turned =
        math::Matrix::TransformPoint(m_render.draws[0].world, math::Point(11, 20));
    EXPECT_NEAR(turned.x, 9.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 20.0f, 1e-4f);
    const math::Point unturned =
        math::Matrix::TransformPoint(m_render.draws[1].world, math::Point(51, 60));
    EXPECT_NEAR(unturned.x, 51.0f, 1e-4f);
    EXPECT_NEAR(unturned.y, 60.0f, 1e-4f);
    EXPECT_EQ(m_render.log.front(), "SetFilter 1");
    EXPECT_EQ(m_render.log.back(), "SetFilter 3");
    // Depth 0 means every world push during Draw was matched by a pop.
    EXPECT_EQ(m_render.WorldDepth(), 0);
}

TEST_F(BoidsEffectTest, FlockSizeIsFiveByDefaultAndBounded)
{
    EXPECT_EQ(Flock("")->GetBoids().size(), 5u);
    // A count of four billion is clamped to MaxBoids.
    EXPECT_EQ(Flock("count='4000000000'")->GetBoids().size(), effects::BoidsEffect::MaxBoids);
    const auto flock = Flock("count='1'");
    flock->Start(false);
    flock->Stop();
    EXPECT_FALSE(flock->IsRunning());
}

} // namespace
