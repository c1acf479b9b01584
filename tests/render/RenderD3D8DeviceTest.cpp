/*
 * Drives RenderD3D8 through FakeRenderer. Its FakeSystem lists display modes, depth formats and
 * the desktop and records each device's present parameters, and its FakeDevice counts scenes,
 * presents, resets and clears and keeps render states and transforms. The tests cover choosing the
 * full-screen mode and depth-stencil, the ways Init fails, full screen scaled onto the desktop
 * with its pointer mapping, the states each frame sets, lost-device handling, the virtual screen's
 * projection and clip, and calls made with no device.
 */
#include "port/win32/Cursor.h"
#include "tests/render/FakeRenderer.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

namespace render
{
namespace
{

using port::d3d8::CooperativeLevel;
using port::d3d8::DisplayMode;
using port::d3d8::Format;
using port::d3d8::RenderState;
using port::d3d8::StageState;
using testing::FakeRenderer;

TEST(RenderD3D8DeviceTest, ChoosesTheFullScreenFormatAndDepthStencil)
{
    const struct
    {
        const char* name;
        std::vector<DisplayMode> modes;
        int bitsPerPixel;
        std::set<Format> depthFormats;
        Format expectedFormat;
        bool expectedDepthStencil;
        Format expectedDepthFormat;
        const char* expectedLine;
    } cases[] = {
        {"32 bits: best rank of the exact size",
         {{800, 600, Format::R5G6B5}, {800, 600, Format::X8R8G8B8}, {1024, 768, Format::A8R8G8B8}},
         32,
         {},
         Format::X8R8G8B8,
         true,
         Format::D24S8,
         "Mode: 800 x 600 x X8R8G8B8\n"},
        {"first mode of the highest rank wins",
         {{800, 600, Format::X8R8G8B8}, {800, 600, Format::A8R8G8B8}, {800, 600, Format::X8R8G8B8}},
         32,
         {},
         Format::A8R8G8B8,
         true,
         Format::D24S8,
         "Mode: 800 x 600 x A8R8G8B8\n"},
        {"16 bits skip 32-bit modes and check depth formats in order",
         {{800, 600, Format::R5G6B5}, {800, 600, Format::X8R8G8B8}},
         16,
         {Format::D24X4S4, Format::D15S1},
         Format::R5G6B5,
         true,
         Format::D15S1,
         "Info: Set ZB format to D3DFMT_D15S1"},
        {"16 bits take D24S8 first when it fits",
         {{800, 600, Format::R5G6B5}},
         16,
         {Format::D24X4S4, Format::D15S1, Format::D24S8},
         Format::R5G6B5,
         true,
         Format::D24S8,
         "Info: Set ZB format to D3DFMT_D24S8"},
        {"16 bits without a fitting depth format",
         {{800, 600, Format::X1R5G5B5}},
         16,
         {},
         Format::X1R5G5B5,
         false,
         Format::D24S8,
         "Info: Disable ZB"},
    };
    for (const auto& c : cases)
    {
        FakeRenderer fake;
        fake.system->modes = c.modes;
        fake.system->depthFormats = c.depthFormats;
        ASSERT_TRUE(fake.Init(true, c.bitsPerPixel)) << c.name;
        // at(0) holds the parameters of the first device created.
        const port::d3d8::PresentParameters& created = fake.system->deviceParameters.at(0);
        EXPECT_EQ(created.backBufferFormat, c.expectedFormat) << c.name;
        EXPECT_FALSE(created.windowed) << c.name;
        EXPECT_FALSE(created.scaleToDesktop) << c.name;
        EXPECT_TRUE(created.immediatePresent) << c.name;
        EXPECT_EQ(created.autoDepthStencil, c.expectedDepthStencil) << c.name;
        if (c.expectedDepthStencil)
        {
            EXPECT_EQ(created.depthStencilFormat, c.expectedDepthFormat) << c.name;
        }
        EXPECT_TRUE(fake.Logged(c.expectedLine)) << c.name;
    }
}

TEST(RenderD3D8DeviceTest, LogsTheDriverAndTheModes)
{
    FakeRenderer fake;
    fake.system->desktop = {1280, 1024, Format::A8R8G8B8};
    ASSERT_TRUE(fake.Init());
    const std::vector<std::string> expected = {"D3D Driver: fake driver",
                                               "Description: fake adapter", "Version: 1.2.3.4",
                                               "Desktop Mode: 800 x 600 x A8R8G8B8\n"};
    for (const std::string& line : expected)
    {
        EXPECT_TRUE(fake.Logged(line)) << line;
    }
    // A windowed device copies its 800 x 600 back buffer and, unlike full screen, has no immediate
    // present.
    const port::d3d8::PresentParameters& created = fake.system->deviceParameters.at(0);
    EXPECT_TRUE(created.windowed);
    EXPECT_EQ(created.backBufferFormat, Format::A8R8G8B8);
    EXPECT_EQ(created.backBufferWidth, 800);
    EXPECT_EQ(created.backBufferHeight, 600);
    EXPECT_EQ(created.swapEffect, port::d3d8::SwapEffect::Copy);
    EXPECT_FALSE(created.immediatePresent);
}

TEST(RenderD3D8DeviceTest, InitFailsWhereTheDeviceCannotBeHad)
{
    {
        FakeRenderer fake;
        // With no system to hand over, the factory yields null.
        fake.pendingSystem.reset();
        EXPECT_FALSE(fake.Init());
        EXPECT_TRUE(fake.Logged("Can't create D3D interface"));
    }
    {
        FakeRenderer fake;
        fake.system->desktopReadable = false;
        EXPECT_FALSE(fake.Init(false));
        EXPECT_TRUE(fake.Logged("Can't determine desktop video mode"));
    }
    {
        FakeRenderer fake;
        // An unreadable desktop fails a windowed Init but not a full-screen one with a matching
        // mode, which still logs the failure.
        fake.system->desktopReadable = false;
        fake.system->modes = {{800, 600, Format::X8R8G8B8}};
        EXPECT_TRUE(fake.Init(true));
        EXPECT_TRUE(fake.Logged("Can't determine desktop video mode"));
    }
    {
        FakeRenderer fake;
        fake.system->deviceCreatable = false;
        EXPECT_FALSE(fake.Init());
        EXPECT_TRUE(fake.Logged("Can't create D3D device"));
        // After a failed Init, BeginFrame opens nothing.
        fake.renderer->BeginFrame();
        EXPECT_FALSE(fake.renderer->IsInFrame());
    }
}

TEST(RenderD3D8DeviceTest, FullScreenWithoutAnExactModeIsScaledOnTheDesktop)
{
    FakeRenderer fake;
    // Only 1024 x 768 is offered, so no mode fits 800 x 600 and the device goes full screen scaled
    // to the desktop.
    fake.system->modes = {{1024, 768, Format::X8R8G8B8}};
    ASSERT_TRUE(fake.Init(true));
    const port::d3d8::PresentParameters& created = fake.system->deviceParameters.at(0);
    EXPECT_FALSE(created.windowed);
    EXPECT_TRUE(created.scaleToDesktop);
    EXPECT_EQ(created.backBufferFormat, Format::X8R8G8B8);
    EXPECT_TRUE(fake.Logged("Can't find appropriate full screen video mode"));
    EXPECT_TRUE(fake.Logged("Full screen: 800 x 600 scaled to the desktop's 1024 x 768"));
}

TEST(RenderD3D8DeviceTest, ScaledFullScreenMapsThePointerBackOntoThePicture)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pointer", 0, 0, 2000, 1200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    port::win32::WatchPointer();
    FakeRenderer fake;
    fake.system->desktop = {2000, 1200, Format::X8R8G8B8};
    ASSERT_TRUE(fake.renderer->Init(window, 800, 600, 32, true));
    // Twice as large, 200 desktop pixels in from the left and the right.
    testsupport::PushMotion(1200, 600);
    // The smaller of 2000 / 800 and 1200 / 600 is 2, giving a 1600 x 1200 picture; (1200 - 200) /
    // 2 = 500 and 600 / 2 = 300. The client rectangle reports the picture's size, not the
    // window's.
    EXPECT_EQ(port::win32::GetCursorPos(window), (port::win32::Point{500, 300}));
    EXPECT_EQ(port::win32::GetClientRect(window), (port::win32::Rect{0, 0, 800, 600}));

    // The mapping follows the size the window has: back in a window of the
    // picture's size, the next frame maps one to one.
    fake.renderer->SetFullscreen(false);
    SDL_SetWindowSize(window, 800, 600);
    fake.renderer->BeginFrame();
    fake.renderer->EndFrame();
    EXPECT_EQ(port::win32::GetCursorPos(window), (port::win32::Point{1200, 600}));
    SDL_DestroyWindow(window);
}

TEST(RenderD3D8DeviceTest, SwitchToFullScreenWithoutAnExactModeKeepsDrawingFrames)
{
    FakeRenderer fake;
    ASSERT_TRUE(fake.Init(false));
    ASSERT_TRUE(fake.renderer->SetFullscreen(true));
    // The switch goes through Reset; its last parameters ask for a scaled full screen.
    const port::d3d8::PresentParameters& reset = fake.Device().resetParameters.back();
    EXPECT_FALSE(reset.windowed);
    EXPECT_TRUE(reset.scaleToDesktop);
    EXPECT_FALSE(fake.Logged("Can't reset D3D device"));
    for (int frame = 0; frame < 3; ++frame)
    {
        fake.renderer->BeginFrame();
        EXPECT_TRUE(fake.renderer->IsInFrame());
        fake.renderer->EndFrame();
    }
    // Each EndFrame in a frame presents once.
    EXPECT_EQ(fake.Device().presents, 3);

    ASSERT_TRUE(fake.renderer->SetFullscreen(false));
    EXPECT_TRUE(fake.Device().resetParameters.back().windowed);
}

TEST(RenderD3D8DeviceTest, FrameStartSetsThePerFrameStates)
{
    FakeRenderer fake;
    ASSERT_TRUE(fake.Init());
    // Values set before the frame are overridden: BeginFrame puts blend mode 1 and filter 1, point
    // magnification, back.
    fake.renderer->SetBlendMode(0);
    fake.renderer->SetFilter(2);
    fake.renderer->BeginFrame();
    ASSERT_TRUE(fake.renderer->IsInFrame());
    const testing::FakeDevice& device = fake.Device();
    EXPECT_EQ(device.scenes, 1);
    // Alpha testing with reference 1 and greater-or-equal drops only pixels of alpha 0.
    EXPECT_EQ(device.GetRenderState(RenderState::AlphaTestEnable), 1u);
    EXPECT_EQ(device.GetRenderState(RenderState::AlphaRef), 1u);
    EXPECT_EQ(device.GetRenderState(RenderState::AlphaFunc),
              static_cast<std::uint32_t>(port::d3d8::Compare::GreaterEqual));
    const auto clamp = static_cast<std::uint32_t>(port::d3d8::Address::Clamp);
    EXPECT_EQ(device.GetTextureStageState(0, StageState::AddressU), clamp);
    EXPECT_EQ(device.GetTextureStageState(0, StageState::AddressV), clamp);
    EXPECT_EQ(fake.renderer->GetBlendMode(), 1);
    EXPECT_EQ(device.GetRenderState(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(fake.renderer->GetFilter(), 1);
    EXPECT_EQ(device.GetTextureStageState(0, StageState::MagFilter),
              static_cast<std::uint32_t>(port::d3d8::Filter::Point));
    fake.renderer->EndFrame();
    EXPECT_FALSE(fake.renderer->IsInFrame());
    EXPECT_EQ(device.presents, 1);
    // A second EndFrame outside a frame presents nothing.
    fake.renderer->EndFrame();
    EXPECT_EQ(device.presents, 1);
}

TEST(RenderD3D8DeviceTest, LostDeviceOpensNoFrameUntilItCanBeReset)
{
    FakeRenderer fake;
    ASSERT_TRUE(fake.Init());
    testing::FakeDevice& device = fake.Device();
    // While lost, BeginFrame neither resets nor opens a frame, and EndFrame presents nothing.
    device.level = CooperativeLevel::DeviceLost;
    fake.renderer->BeginFrame();
    EXPECT_FALSE(fake.renderer->IsInFrame());
    fake.renderer->EndFrame();
    EXPECT_EQ(device.presents, 0);
    EXPECT_EQ(device.resets, 0);

    device.level = CooperativeLevel::DeviceNotReset;
    // A device that is not reset gets a Reset at each BeginFrame, and a failed one leaves the
    // frame closed.
    device.resetSucceeds = false;
    fake.renderer->BeginFrame();
    EXPECT_FALSE(fake.renderer->IsInFrame());
    EXPECT_EQ(device.resets, 1);

    device.resetSucceeds = true;
    // Clearing the transforms means the projection check below proves it was set again after the
    // reset.
    device.transforms = {};
    fake.renderer->BeginFrame();
    EXPECT_TRUE(fake.renderer->IsInFrame());
    EXPECT_EQ(device.resets, 2);
    EXPECT_TRUE(fake.Logged("device->Reset done from within BeginScene"));
    // The virtual screen came back: its projection and the full-screen clip.
    EXPECT_NE(device.GetTransform(port::d3d8::TransformKind::Projection), port::d3d8::Matrix{});
    EXPECT_EQ(fake.renderer->GetClipRect(), math::Rect(0, 0, 800, 600));
}

TEST(RenderD3D8DeviceTest, RestoreResetsAndSetsTheVirtualScreenEvenWhenTheResetFails)
{
    FakeRenderer fake;
    ASSERT_TRUE(fake.Init());
    testing::FakeDevice& device = fake.Device();
    device.level = CooperativeLevel::DeviceLost;
    device.resetSucceeds = false;
    // A clip set before the failed reset is replaced by the full virtual screen anyway.
    fake.renderer->SetClipRect({10, 10, 20, 20});
    fake.renderer->Restore();
    EXPECT_TRUE(fake.Logged("D3D device lost"));
    EXPECT_TRUE(fake.Logged("Resetting D3D device"));
    EXPECT_TRUE(fake.Logged("Can't reset D3D device"));
    EXPECT_EQ(fake.renderer->GetClipRect(), math::Rect(0, 0, 800, 600));

    fake.renderer->Reset();
    EXPECT_TRUE(fake.Logged("Restting D3D device"));
    // One reset comes from Restore and one from Reset.
    EXPECT_EQ(device.resets, 2);
}

TEST(RenderD3D8DeviceTest, VirtualScreenCoversTheWholeBackBuffer)
{
    FakeRenderer fake;
    ASSERT_TRUE(fake.Init());
    fake.renderer->SetWorld(math::Matrix::Translation(5, 5, 0));
    fake.renderer->SetVirtualSize(400, 300);
    const testing::FakeDevice& device = fake.Device();
    const port::d3d8::Matrix projection =
        device.GetTransform(port::d3d8::TransformKind::Projection);
    // Row-vector transform: x and y times the first two rows, plus the translation row.
    const auto project = [&](float x, float y)
    {
        return std::pair(x * projection(0, 0) + y * projection(1, 0) + projection(3, 0),
                         x * projection(0, 1) + y * projection(1, 1) + projection(3, 1));
    };
    // (0, 0) goes to the top-left (-1, 1) and (400, 300) to the bottom-right (1, -1), so the 400 x
    // 300 virtual screen fills the back buffer.
    EXPECT_EQ(project(0, 0), std::pair(-1.0f, 1.0f));
    EXPECT_EQ(project(400, 300), std::pair(1.0f, -1.0f));
    // SetVirtualSize drops the earlier translation: world and view go back to identity, depth
    // testing goes off, the clip covers the screen, and 0xf turns on four clip planes, one bit
    // each.
    EXPECT_EQ(fake.renderer->GetWorld(), math::Matrix::IDENTITY);
    EXPECT_EQ(fake.renderer->GetView(), math::Matrix::IDENTITY);
    EXPECT_EQ(device.GetRenderState(RenderState::ZEnable), 0u);
    EXPECT_EQ(fake.renderer->GetClipRect(), math::Rect(0, 0, 400, 300));
    EXPECT_EQ(device.GetRenderState(RenderState::ClipPlaneEnable), 0xfu);
}

TEST(RenderD3D8DeviceTest, ClearEmptiesOnlyTheColourToOpaqueBlack)
{
    FakeRenderer fake;
    ASSERT_TRUE(fake.Init());
    fake.renderer->Clear();
    ASSERT_EQ(fake.Device().clears.size(), 1u);
    // Only the colour target is cleared, to opaque black; depth and stencil are not named.
    EXPECT_EQ(fake.Device().clears[0],
              std::pair(port::d3d8::clear::Target, std::uint32_t{0xff000000}));
}

TEST(RenderD3D8DeviceTest, WithoutADeviceNothingIsTouched)
{
    // The factory gives no system and Init is never called, so there is no device; each call below
    // must just return, and SetMode and Resize still report success.
    RenderD3D8 renderer([](SDL_Window*) { return nullptr; });
    renderer.SetVirtualSize(800, 600);
    renderer.BeginFrame();
    EXPECT_FALSE(renderer.IsInFrame());
    renderer.EndFrame();
    renderer.FillRect({0, 0, 10, 10}, {1, 1, 1, 1});
    renderer.PopWorld();
    EXPECT_EQ(renderer.GetWorld(), math::Matrix::IDENTITY);
    EXPECT_TRUE(renderer.SetMode(1, 1, 32, true));
    EXPECT_TRUE(renderer.Resize(1, 1));
}

} // namespace
} // namespace render
