#pragma once

#include "tests/platform/LogCapture.h"
#include "tests/platform/RecordingRender.h"
#include "tests/platform/ScriptedApplication.h"
#include "tests/port/win32/TempFolder.h"
#include "vyr/platform/Platform.h"
#include "vyr/platform/PlatformWin32.h"

#include <SDL2/SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support
{

// The platform installed in the facade with its window, made once for the
// test program in a user data folder of its own; every test starts with an
// empty event queue, no buttons down and no typed characters.
class PlatformFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (platform::Platform::Instance()->GetImplementation())
        {
            return;
        }
        static TempFolder data;
        static RecordingRender renderer;
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        render::Render::Instance()->SetImplementation(&renderer);
        auto* win32 = new platform::PlatformWin32;
        platform::Platform::Instance()->SetImplementation(win32);
        win32->CreateWindow(800, 600, 32, false, "VelmoraInputTest");
    }

    void SetUp() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        platform::IPlatform::Input& input = Platform()->GetInput();
        input = platform::IPlatform::Input{};
    }

    static platform::PlatformWin32* Platform()
    {
        return static_cast<platform::PlatformWin32*>(
            platform::Platform::Instance()->GetImplementation());
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void PushKey(Uint32 type, SDL_Scancode scancode)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        Push(event);
    }

    static void PushText(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        Push(event);
    }

    static void PushButton(Uint32 type, Uint8 button)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        Push(event);
    }

    // The pointer seen over the window at a window pixel.
    static void PushMotion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }

    static void PushLeave()
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_LEAVE;
        Push(event);
    }
};

} // namespace testing_support
