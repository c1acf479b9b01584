// layer: vyr_effects
// A particle system of 10,000 particles updated and drawn each frame, beside
// raw OpenGL drawing the same vertex array. The goal is a ratio of 1.2 at most.
#define GL_GLEXT_PROTOTYPES
#include "bench/GlScene.h"
#include "tests/support/XmlText.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/effects/ParticleSystem.h"
#include "vyr/render/Render.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <cmath>
#include <vector>

namespace
{

constexpr int ParticleCount = 10000;

// A long-lived system of particles drifting and turning over the screen.
std::unique_ptr<effects::ParticleSystem> MakeSystem()
{
    // Installs the scene's renderer before the system is built, so the system is made and drawn
    // with it.
    render::Render::Instance()->SetImplementation(&bench::GlScene::Instance().renderer);
    const testsupport::XmlText xml("<particle_system x='400' y='300' w='8' h='8'"
                                   " start_color='ff8000ff' end_color='ff000000'"
                                   " start_size='1' end_size='0.5'/>");
    auto system = std::make_unique<effects::ParticleSystem>(xml.Root());
    for (int i = 0; i < ParticleCount; ++i)
    {
        effects::Particle particle;
        // Spreads particles over 800 × 600: for i = 30, x = 1110 % 800 = 310 and y = 1590 % 600 =
        // 390.
        particle.x = static_cast<float>((i * 37) % 800);
        particle.y = static_cast<float>((i * 53) % 600);
        // vx ranges from −3 to 3 and vy from −2 to 2; for i = 30, vx = 2 − 3 = −1 and vy = 0 − 2 =
        // −2.
        particle.vx = static_cast<float>(i % 7) - 3.0f;
        particle.vy = static_cast<float>(i % 5) - 2.0f;
        particle.spin = 0.1f;
        // The very large energy keeps every particle alive through the run; the count check after
        // the timed loop relies on this.
        particle.energy = particle.initialEnergy = 1e6f;
        system->AddParticle(particle);
    }
    return system;
}

void BM_ParticleSystem(benchmark::State& state)
{
    bench::GlScene& scene = bench::GlScene::Instance();
    if (!scene.ready)
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    const auto system = MakeSystem();
    // Starts from the timer's current time and advances by 1 per frame, so every Update sees a
    // later time.
    std::uint32_t now = core::FrameTimer::Instance()->Now();
    for (auto _ : state)
    {
        scene.renderer.BeginFrame();
        now += 1;
        system->Update(now);
        system->Draw();
        bench::SubmitDraws(scene.renderer);
        bench::FinishUntimed(state);
    }
    // Any particle lost during the run would change the count and turn the result into an error.
    if (system->GetParticles().size() != ParticleCount)
    {
        state.SkipWithError("particles died");
    }
    state.SetItemsProcessed(state.iterations() * ParticleCount);
}
BENCHMARK(BM_ParticleSystem)->Unit(benchmark::kMicrosecond);

using bench::RawVertex;

// The vertices the system drew, drawn again straight through OpenGL.
void BM_RawGlVertexArray(benchmark::State& state)
{
    bench::GlScene& scene = bench::GlScene::Instance();
    if (!scene.ready)
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    const auto system = MakeSystem();
    std::vector<RawVertex> vertices;
    for (const effects::Particle& particle : system->GetParticles())
    {
        // Emits two triangles per particle covering an 8 × 8 square around its centre, matching
        // w='8' h='8'. Six vertices per particle give 60,000 in total.
        for (const auto& [dx, dy] : {std::pair{-4, -4}, {4, -4}, {4, 4}, {4, 4}, {-4, 4}, {-4, -4}})
        {
            vertices.push_back({particle.x + static_cast<float>(dx),
                                particle.y + static_cast<float>(dy), 0.0f, 0xffff8000, 0, 0});
        }
    }
    // One frame drawn through the renderer first leaves OpenGL in the renderer's states. The
    // texture is then unbound, because the raw vertices have no texture coordinates.
    scene.renderer.BeginFrame();
    system->Draw();
    bench::SubmitDraws(scene.renderer);
    glBindTexture(GL_TEXTURE_2D, 0);
    // OpenGL keeps a pointer to this vector's storage, so the vector must not reallocate until the
    // loop ends.
    bench::UseClientArrays(vertices.data());
    for (auto _ : state)
    {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        bench::FinishUntimed(state);
    }
    state.SetItemsProcessed(state.iterations() * ParticleCount);
    // The renderer's own record of the vertex arrays is stale now.
    scene.renderer.Reset();
}
BENCHMARK(BM_RawGlVertexArray)->Unit(benchmark::kMicrosecond);

} // namespace
