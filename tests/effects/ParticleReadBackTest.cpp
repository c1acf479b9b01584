/*
 * Draws one green particle through the real renderer into an OpenGL window. It then reads the back
 * buffer to check the quad's size and place in pixels.
 */
#include "tests/port/d3d8/GlWindow.h"
#include "tests/support/XmlText.h"
#include "vyr/effects/ParticleSystem.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"

#include <gtest/gtest.h>

namespace
{

// A particle system drawn by the OpenGL renderer on a black 800 x 600 screen.
TEST(ParticleReadBackTest, ParticleIsDrawnWhereItIs)
{
    const port::d3d8::testing::GlWindow window;
    ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
    render::RenderD3D8 renderer;
    // The screen is 800 by 600 at 32 bits and windowed. The virtual size matches it, so the
    // effect's coordinates are pixel positions.
    ASSERT_TRUE(renderer.Init(window.Get(), 800, 600, 32, false));
    render::Render::Instance()->SetImplementation(&renderer);
    renderer.SetVirtualSize(800, 600);
    renderer.BeginFrame();
    renderer.Clear();

    const testsupport::XmlText xml("<particle_system w='20' h='10' start_color='00ff00ff'"
                                   " end_color='00ff00ff'/>");
    effects::ParticleSystem system(xml.Root());
    effects::Particle particle;
    particle.x = 300.0f;
    particle.y = 200.0f;
    particle.energy = particle.initialEnergy = 1.0f;
    system.AddParticle(particle);
    system.Draw();
    // The pixels are read while the renderer is still installed, before it is detached.
    const std::vector<std::uint32_t> pixels = renderer.GetDevice()->ReadBackBuffer();
    render::Render::Instance()->SetImplementation(nullptr);

    // The buffer is row-major, with 800 pixels per row.
    const auto at = [&pixels](int x, int y) { return pixels.at(std::size_t(y) * 800 + x); };
    constexpr std::uint32_t green = 0xFF00FF00;
    constexpr std::uint32_t black = 0xFF000000;
    EXPECT_EQ(at(300, 200), green);
    // The 20 by 10 quad centred at (300, 200) spans x 290 to 310 and y 195 to 205, so these points
    // near its corners are inside.
    EXPECT_EQ(at(291, 196), green);
    EXPECT_EQ(at(308, 204), green);
    EXPECT_EQ(at(300, 207), black) << "the quad is 10 high";
    EXPECT_EQ(at(312, 200), black) << "and 20 wide";
    EXPECT_EQ(at(100, 100), black);
}

} // namespace
