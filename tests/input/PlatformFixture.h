#pragma once

#include "tests/platform/RecordingRender.h"
#include "tests/platform/ScriptedApplication.h"
#include "tests/support/TempFolder.h"
#include "vyr/platform/Platform.h"
#include "vyr/platform/PlatformWin32.h"

#include <SDL2/SDL.h>
#include <cstdlib>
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
        static testsupport::TempFolder data;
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
};

} // namespace testing_support
