/*
 * Checks the Render facade. It starts with no implementation, fails Init and SetFullscreen, and
 * reports a detail level of 10. Once implementations are installed, it forwards Init and
 * SetFullscreen to the one installed last.
 */
#include "vyr/render/Render.h"

#include "tests/render/FakeRenderer.h"
#include "tests/support/NullRender.h"

#include <gtest/gtest.h>

namespace render
{
namespace
{

TEST(RenderTest, StartsWithoutImplementationAtDetailTen)
{
    Render render;
    EXPECT_EQ(render.GetImplementation(), nullptr);
    EXPECT_FALSE(render.Init(nullptr, 800, 600, 32, false));
    EXPECT_FALSE(render.SetFullscreen(true));
    EXPECT_EQ(render.GetLod(), 10);
    render.SetLod(3);
    EXPECT_EQ(render.GetLod(), 3);
}

TEST(RenderTest, ForwardsStartUpAndFullScreenToTheInstalledImplementation)
{
    testing::FakeRenderer first;
    testing::FakeRenderer second;
    Render render;
    render.SetImplementation(first.renderer.get());
    // The second installation replaces the first, so Init creates a device only for the second.
    render.SetImplementation(second.renderer.get());
    EXPECT_EQ(render.GetImplementation(), second.renderer.get());

    EXPECT_TRUE(render.Init(nullptr, 800, 600, 32, false));
    EXPECT_EQ(first.system->device, nullptr);
    ASSERT_NE(second.system->device, nullptr);
    EXPECT_TRUE(render.SetFullscreen(true));
    // SetFullscreen(true) reaches the device as a reset with windowed cleared.
    EXPECT_FALSE(second.Device().resetParameters.back().windowed);
}

TEST(RenderTest, NeutralImplementationAnswersWithoutDrawing)
{
    struct Neutral : testsupport::NullRender
    {
        bool SetMode(int, int, int, bool) override { return true; }
        bool Resize(int, int) override { return true; }
        bool SetFullscreen(bool) override { return true; }
    } neutral;
    Render render;
    render.SetImplementation(&neutral);
    // With this implementation Init still returns false, and the implementation reports being in a
    // frame afterwards.
    EXPECT_FALSE(render.Init(nullptr, 800, 600, 32, false));
    EXPECT_TRUE(neutral.IsInFrame());
}

} // namespace
} // namespace render
