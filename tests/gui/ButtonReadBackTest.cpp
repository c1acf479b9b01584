/*
 * Draws a real button through the OpenGL-backed D3D8 renderer in an SDL window, then reads back
 * the back buffer. The pixels show where the button lies, first in its normal colour and then
 * under the pointer. The test installs the renderer as the global implementation and puts the
 * previous one back afterwards. Resources are dropped before and after use.
 */
#include "tests/gui/GuiTestSupport.h"
#include "tests/port/d3d8/GlWindow.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/StyleRegistry.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextureManager.h"

#include <gtest/gtest.h>

namespace
{

// Pixels are compared as 32-bit values with full alpha in the top byte.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;

// Styles, fonts and pictures are loaded afresh for the OpenGL renderer and
// forgotten with it.
void ForgetResources()
{
    gui::StyleRegistry::Instance()->Clear();
    render::FontManager::Instance()->Clear();
    render::TextureManager::Instance()->Clear();
}

using ButtonReadBackTest = guitest::GuiTest;

// A 60 by 30 button at 100, 100 whose style tiles are plain red, and green
// under the pointer, drawn by the OpenGL renderer on a black screen.
TEST_F(ButtonReadBackTest, AButtonIsDrawnWhereItStandsInTheColourOfItsState)
{
    const port::d3d8::testing::GlWindow window;
    ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
    render::RenderD3D8 renderer;
    ASSERT_TRUE(renderer.Init(window.Get(), 800, 600, 32, false));
    // Saved so the previous implementation can be restored after drawing.
    render::IRender* previous = render::Render::Instance()->GetImplementation();
    render::Render::Instance()->SetImplementation(&renderer);
    renderer.SetVirtualSize(800, 600);
    // Clearing first stops resources made for another renderer from being reused by this one.
    ForgetResources();

    gui::Container screen("screen", math::Rect(0, 0, 800, 600));
    screen.AddChild(
        guitest::Build(R"(<button x="100" y="100" style="gui/widgets/plain_button.xml"/>)"));
    // Each frame clears to black before drawing, so only the button's pixels differ.
    const auto drawn = [&]
    {
        renderer.BeginFrame();
        renderer.Clear();
        screen.Draw();
        return renderer.GetDevice()->ReadBackBuffer();
    };
    // Pixels come in rows of 800, the virtual width set above.
    const auto at = [](const std::vector<std::uint32_t>& pixels, int x, int y)
    { return pixels.at(std::size_t(y) * 800 + x); };

    const std::vector<std::uint32_t> normal = drawn();
    screen.HandleEvent(gui::Event(gui::Event::MOVE, math::Point(130, 115), math::Point(130, 115)));
    const std::vector<std::uint32_t> hover = drawn();
    // The frames are already copied into vectors, so resources can be dropped and the renderer
    // handed back before the checks.
    ForgetResources();
    render::Render::Instance()->SetImplementation(previous);

    // The button spans x 100 to 159 and y 100 to 129, so x 99, x 160 and y 130 are the first
    // pixels outside it.
    EXPECT_EQ(at(normal, 100, 100), kRed);
    EXPECT_EQ(at(normal, 159, 129), kRed);
    EXPECT_EQ(at(normal, 99, 115), kBlack);
    EXPECT_EQ(at(normal, 160, 115), kBlack);
    EXPECT_EQ(at(normal, 130, 130), kBlack);
    EXPECT_EQ(at(hover, 130, 115), kGreen);
    EXPECT_EQ(at(hover, 159, 129), kGreen);
    EXPECT_EQ(at(hover, 160, 115), kBlack);
}

} // namespace
