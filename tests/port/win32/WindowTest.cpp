/*
 * Tests the SDL window helpers on the fixture's window. It checks the window's flags, its centred
 * 800 by 600 rectangle, its title and the OpenGL context it can create. It checks that leaving
 * fullscreen applies the requested windowed rectangle, and that title, icon and rectangle calls
 * accept missing files and null windows.
 */
#include "port/win32/Window.h"

#include "tests/port/win32/SdlWindowFixture.h"

namespace
{

using Window = testing_support::SdlWindowFixture;

TEST_F(Window, IsAFixedSizeOpenGlWindowWithTheRendererBuffers)
{
    const Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
    const port::win32::Rect rect = port::win32::GetWindowRect(window);
    // The window is expected to sit exactly where `CenteredRect` places an 800 by 600 rectangle.
    EXPECT_TRUE(rect == port::win32::CenteredRect(800, 600));
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
    SDL_Rect screen{};
    SDL_GetDisplayBounds(0, &screen);
    // The left margin must equal the right margin. For example, on a 1920-wide screen at x 0 a
    // rectangle from 560 to 1360 leaves 560 on each side.
    EXPECT_EQ(rect.left - screen.x, screen.x + screen.w - rect.right) << "centred across";
    EXPECT_EQ(rect.top - screen.y, screen.y + screen.h - rect.bottom) << "centred down";
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Velmora test");

    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    int major = 0;
    int minor = 0;
    int depth = 0;
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_DeleteContext(context);
    // The version is packed as major times ten plus minor, so 2.1 gives 21 and 3.0 gives 30, and
    // both pass.
    EXPECT_GE(major * 10 + minor, 21);
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
}

TEST_F(Window, LeavingFullScreenPutsTheWindowWhereAsked)
{
    // The rectangle is empty when entering fullscreen, since only leaving fullscreen uses it.
    port::win32::SetWindowFullscreen(window, true, {});
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});

    const port::win32::Rect windowed{100, 50, 900, 650};
    port::win32::SetWindowFullscreen(window, false, windowed);

    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(port::win32::GetWindowRect(window) == windowed);
}

TEST_F(Window, TitleAndIconChangesAreSafeWithAnyInput)
{
    port::win32::SetWindowText(window, "Velmora");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Velmora");

    port::win32::SetWindowIcon(window, VYR_TEST_DATA_DIR "/platform/icon.ico");
    // A missing icon file, a null window for the icon and a null window for the title must each
    // return without crashing.
    port::win32::SetWindowIcon(window, VYR_TEST_DATA_DIR "/platform/missing.ico");
    port::win32::SetWindowIcon(nullptr, VYR_TEST_DATA_DIR "/platform/icon.ico");
    port::win32::SetWindowText(nullptr, "ignored");
    // A null window reads as a zero rectangle.
    EXPECT_EQ(port::win32::GetWindowRect(nullptr).right, 0);
}

} // namespace
