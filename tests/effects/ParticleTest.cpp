/*
 * Tests of particle systems and emitters. On the system side they cover how it sizes its vertex
 * buffer, moves particles, and turns each live particle into a rotated quad whose size and colour
 * slide from start to end over its life. On the emitter side they cover how emitters place and
 * time their births. The fixture builds systems through the factory or as clones, reads the memory
 * vertex buffer that BufferRender made, and makes resting particles by hand so a test sets every
 * value. Emitters reach their system through ParticleSystem::Current, which starting a system sets
 * and destroying it clears.
 */
#include "tests/effects/EffectsTestSupport.h"
#include "vyr/core/Random.h"
#include "vyr/effects/TransformStack.h"

#include <gtest/gtest.h>

namespace
{

class ParticleTest : public effectstest::EffectKindTest
{
protected:
    core::ptr<effects::ParticleSystem> System(const std::string& xml)
    {
        return core::DynamicCast<effects::ParticleSystem>(Make(xml));
    }
    // A copy of the system, as users play it.
    core::ptr<effects::ParticleSystem> CopyOf(const std::string& xml)
    {
        return core::DynamicCast<effects::ParticleSystem>(Make(xml)->Clone());
    }
    static const testsupport::MemoryVertexBuffer& Buffer(const effects::ParticleSystem& system)
    {
        // BufferRender makes every vertex buffer a MemoryVertexBuffer, so the cast holds while it
        // is installed.
        return static_cast<const testsupport::MemoryVertexBuffer&>(*system.GetVertexBuffer());
    }
    static effects::Particle Still(float x, float y, float energy = 1.0f)
    {
        effects::Particle particle;
        particle.x = x;
        particle.y = y;
        // Energy and initial energy start equal, so the particle begins at the start of its life.
        particle.energy = particle.initialEnergy = energy;
        return particle;
    }
    // Positions of the particles that the system's emitters made.
    static std::vector<math::Point> Births(const effects::ParticleSystem& system)
    {
        std::vector<math::Point> births;
        for (const effects::Particle& particle : system.GetParticles())
        {
            births.emplace_back(particle.x, particle.y);
        }
        return births;
    }
};

TEST_F(ParticleTest, VertexBufferGrowsWithRoomToSpare)
{
    const auto system = System("<particle_system w='4' h='4'/>");
    // A quad takes six vertices, and a new system starts with room for one.
    EXPECT_EQ(m_render.created, std::vector<unsigned>{6});
    for (int particle = 1; particle <= 7; ++particle)
    {
        system->AddParticle(Still(0, 0));
    }
    // The buffer grows at the 2nd, 4th and 7th particle, to room for 3, 6 and 11 quads.
    EXPECT_EQ(m_render.created, (std::vector<unsigned>{6, 18, 36, 66}));
    system->Clone();
    // The copy holds 7 particles, so it makes 42 vertices for them plus 48 spare.
    EXPECT_EQ(m_render.created.back(), 42u + 6 * 8) << "a copy makes its own, spare room kept";
}

TEST_F(ParticleTest, VertexBufferNeverOutgrowsTheMostParticles)
{
    const auto system = System("<particle_system w='4' h='4'/>");
    for (std::size_t particle = 0; particle < effects::ParticleSystem::MaxParticles; ++particle)
    {
        system->AddParticle(Still(0, 0));
    }
    // Even when filled to the most particles, no buffer may exceed six vertices for each of them.
    constexpr unsigned most = 6 * effects::ParticleSystem::MaxParticles;
    for (const unsigned capacity : m_render.created)
    {
        EXPECT_LE(capacity, most);
    }
    system->Clone();
    EXPECT_EQ(m_render.created.back(), most) << "a copy's spare room is capped too";
}

TEST_F(ParticleTest, ParticlesAreTurnedQuadsSlidingFromStartToEnd)
{
    const auto system = System("<particle_system w='4' h='2' start_size='1' end_size='0'"
                               " start_color='ff0000ff' end_color='0000ff00'>"
                               "<rect x='0.5' y='0' w='0.5' h='0.5'/></particle_system>");
    // The energies are 2 and 1. Since 400 ms gives dt 0.5 in the motion test, 800 ms is a dt of 1,
    // which leaves energies of 1 and 0.
    effects::Particle turned = Still(10, 20, 2.0f);
    turned.angle = 3.14159265f / 2.0f;
    system->AddParticle(turned);
    system->AddParticle(Still(0, 0, 1.0f));
    system->Start(false);
    m_clock.Advance(800);
    system->Update();
    system->Draw();

    ASSERT_EQ(system->GetParticles().size(), 1u) << "an energy reaching exactly 0 dies";
    const testsupport::MemoryVertexBuffer& buffer = Buffer(*system);
    ASSERT_EQ(buffer.GetCount(), 6u);
    const auto& topLeft = buffer.vertices[0];
    // Half its life: size 0.5, so the corner (-2, -1) * 0.5 turned a quarter.
    EXPECT_NEAR(topLeft.x, 10.5f, 1e-5f);
    EXPECT_NEAR(topLeft.y, 19.0f, 1e-5f);
    // The colour is halfway from the start colour to the end colour.
    EXPECT_EQ(topLeft.color.ToString(), "7f007f7f");
    // The rect sets the texture coordinates: u starts at 0.5, and v at the bottom is 0 + 0.5.
    EXPECT_EQ(topLeft.u, 0.5f);
    EXPECT_EQ(buffer.vertices[2].v, 0.5f);
    // The quad is two triangles, and the sixth vertex repeats the first.
    EXPECT_EQ(buffer.vertices[5].x, topLeft.x);
    EXPECT_EQ(buffer.vertices[5].y, topLeft.y);
    // One blend mode is set and the colour reset once, then a single draw covers all quads.
    EXPECT_EQ(m_render.log,
              (std::vector<std::string>{"SetBlendMode 1", "ResetColor", "DrawVertexBuffer"}));
}

TEST_F(ParticleTest, MotionFollowsVelocityAccelerationAndTheRadialPull)
{
    const auto system = System("<particle_system x='0' y='0'/>");
    // Energy 100 keeps both particles alive through the step.
    effects::Particle moving = Still(10, 0, 100.0f);
    moving.vx = 8;
    moving.ay = 4;
    // The radial pull points away from the system's centre at the origin, here along +x. The
    // tangential pull points across it, here along +y.
    moving.radial = 2;
    moving.tangential = 1;
    effects::Particle centred = Still(0, 0, 100.0f);
    centred.radial = 1000;
    system->AddParticle(moving);
    system->AddParticle(centred);
    system->Start(false);
    m_clock.Advance(400);
    system->Update();
    const effects::Particle& moved = system->GetParticles()[0];
    // dt = 0.5: v = (8 + 0.5 * 2, 0.5 * 4 + 0.5 * 1) = (9, 2.5).
    EXPECT_FLOAT_EQ(moved.vx, 9.0f);
    EXPECT_FLOAT_EQ(moved.vy, 2.5f);
    // Positions move by the new velocity: 10 + 9 × 0.5 = 14.5 and 2.5 × 0.5 = 1.25.
    EXPECT_FLOAT_EQ(moved.x, 14.5f);
    EXPECT_FLOAT_EQ(moved.y, 1.25f);
    EXPECT_EQ(system->GetParticles()[1].x, 0.0f) << "no direction at the centre";
}

TEST_F(ParticleTest, SystemWithoutParticlesDrawsNothingAndLocksNothing)
{
    const auto system = System("<particle_system/>");
    system->Draw();
    // An empty system neither locks its buffer nor draws, and it is not running.
    EXPECT_EQ(Buffer(*system).locks, 0);
    EXPECT_TRUE(m_render.draws.empty());
    EXPECT_FALSE(system->IsRunning());
}

TEST_F(ParticleTest, EmitterBirthsOnceDelayedOrPeriodically)
{
    const struct
    {
        const char* attributes;
        std::vector<std::uint32_t> steps;
        std::vector<std::size_t> particles;
    } cases[] = {
        {"count='2'", {0, 1000}, {2, 2}},
        {"count='1' delay='500'", {499, 1, 1000}, {0, 1, 1}},
        {"count='1' period='100'", {0, 99, 1, 50, 50, 300}, {0, 0, 1, 1, 2, 3}},
        {"count='1' period='100' delay='300'", {399, 1, 100}, {0, 1, 2}},
        {"count='1' period='0' delay='20'", {10, 10, 1, 1}, {0, 1, 2, 3}},
        {"count='0' period='10'", {10, 10}, {0, 0}},
    };
    // Each case lists clock advances and the particle count after each update. Without a period
    // the batch comes at once. With a period, the first batch comes one period after the start, or
    // after delay plus period. The last step of 300 ms adds only one batch. Period 0 emits on
    // every update once the delay has passed. Count 0 emits nothing.
    for (const auto& entry : cases)
    {
        const auto system = CopyOf(std::string("<particle_system><emitter energy='1000' ") +
                                   entry.attributes + "/></particle_system>");
        system->Start(false);
        for (std::size_t step = 0; step < entry.steps.size(); ++step)
        {
            m_clock.Advance(entry.steps[step]);
            system->Update();
            EXPECT_EQ(system->GetParticles().size(), entry.particles[step])
                << entry.attributes << " step " << step;
        }
    }
}

TEST_F(ParticleTest, ParticleBornWithoutEnergyIsSpentAtOnce)
{
    const auto system = System("<particle_system w='2' h='2'>"
                               "<emitter count='3' energy='0'/></particle_system>");
    // Particles born with energy 0 are removed at once, so the draw makes no quads from them.
    system->Start(false);
    system->Draw();
    EXPECT_TRUE(system->GetParticles().empty());
    EXPECT_EQ(Buffer(*system).GetCount(), 0u) << "no quad of a size or colour that is not a number";
}

TEST_F(ParticleTest, EmitterDrawsEveryPropertyInItsOrder)
{
    const auto system = System("<particle_system><emitter x='100' y='100' count='1'"
                               " energy='2' energy_max='3'>"
                               "  <position left='0' right='10' top='0' bottom='20'/>"
                               "  <speed direction='90' spread='0' min='50' max='50'/>"
                               "  <acceleration left='0.9' right='1.9' top='-2' bottom='2'"
                               "    radial_min='1' tangential='3' tangential_max='5'/>"
                               "  <spin min='0' max='0'/>"
                               "</emitter></particle_system>");
    // Forcing the random sequence pins each drawn property to an end of its range. The
    // expectations therefore also fix the order in which the emitter draws the properties.
    core::Random::Instance()->Force({0, 32767, 32767, 32767, 0, 0, 0, 0, 3, 1});
    system->Start(false);
    ASSERT_EQ(system->GetParticles().size(), 1u);
    const effects::Particle& particle = system->GetParticles()[0];
    // Radial has only a min, so its value is that min. The maxima win for tangential and energy,
    // and the initial energy matches the energy.
    EXPECT_EQ(particle.radial, 1.0f);
    EXPECT_EQ(particle.tangential, 5.0f);
    EXPECT_EQ(particle.energy, 3.0f);
    EXPECT_EQ(particle.initialEnergy, 3.0f);
    EXPECT_EQ(particle.y, 20.0f + 1.0f + 100.0f);
    EXPECT_EQ(particle.x, 0.0f + 1.0f + 100.0f) << "the point (1, 1) through the transform";
    EXPECT_NEAR(particle.vx, 0.0f, 1e-5f);
    // Direction 90 at speed 50 points along +y.
    EXPECT_FLOAT_EQ(particle.vy, 50.0f) << "straight down";
    EXPECT_EQ(particle.ay, 1.0f);
    EXPECT_EQ(particle.ax, 1.0f) << "the ends cut to 0 and 1";
}

TEST_F(ParticleTest, BirthFollowsTheTransformAndStaysPut)
{
    const auto system = System("<particle_system><emitter count='1'/></particle_system>");
    effects::TransformStack* stack = effects::TransformStack::Instance();
    stack->Push();
    // The stack is pushed only around Start. The births take its translation then, and popping it
    // afterwards moves nothing.
    stack->CopyState({math::Matrix::Translation(30, 40, 0), math::Color(1, 1, 1, 1)});
    system->SetPosition(math::Point(5.0f, 5.0f));
    system->Start(false);
    stack->Pop();
    // The birth point is the emitter's point, moved by the stack's translation (30, 40) and by the
    // system's position (5, 5).
    EXPECT_EQ(Births(*system), (std::vector<math::Point>{{36, 46}}));
    // Moving the system after the birth leaves its particles where they were born.
    system->SetPosition(math::Point(500.0f, 500.0f));
    system->Update();
    EXPECT_EQ(Births(*system).size(), 1u);
    EXPECT_NE(Births(*system)[0].x, 536.0f) << "particles do not follow their system";
}

TEST_F(ParticleTest, EmittersWithoutALiveSystemEmitNothing)
{
    // Clears any current system left by an earlier test, so the first emitter really has none.
    effects::ParticleSystem::SetCurrent(nullptr);
    const auto lonely = Make("<emitter count='5'/>");
    lonely->Start(false);

    auto system = System("<particle_system/>");
    system->Start(false);
    // Starting a system makes it the current one, and dropping the last pointer to it clears the
    // current one.
    EXPECT_EQ(effects::ParticleSystem::Current(), system.Get());
    system.Reset();
    EXPECT_EQ(effects::ParticleSystem::Current(), nullptr);
    // An emitter made after the system died finds no system, yet it keeps running.
    const auto orphan = Make("<emitter count='5' period='1'/>");
    orphan->Start(false);
    m_clock.Advance(10);
    orphan->Update();
    EXPECT_TRUE(orphan->IsRunning()) << "it runs on, emitting nothing";
}

TEST_F(ParticleTest, StoppedSystemDrawsItsParticlesUntilTheyDie)
{
    const auto system = CopyOf("<particle_system w='2' h='2' start_color='ffffff'>"
                               "<emitter count='3' energy='1' period='50'/></particle_system>");
    // One batch of 3 comes at 50 ms. Stop then removes the emitter but not the particles.
    system->Start(false);
    m_clock.Advance(50);
    system->Update();
    system->Stop();
    m_clock.Advance(400);
    system->Update();
    system->Draw();
    // Born at 50 ms and now 400 ms old, the particles are still drawn, in one draw.
    EXPECT_EQ(m_render.draws.size(), 1u);
    EXPECT_TRUE(system->GetChildren().empty());
    m_clock.Advance(400);
    system->Update();
    // 800 ms after birth the particles have died, as the energy-1 particle above did, so the
    // system stops.
    EXPECT_FALSE(system->IsRunning());
}

} // namespace
