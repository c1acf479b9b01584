#pragma once

#include "port/win32/Messages.h"
#include "port/win32/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace testing_support
{

// SDL unloads the OpenGL library with the last OpenGL window it destroys,
// which hides the driver's own allocations from the leak checker's
// suppressions; one more reference keeps it loaded. Needs the video started.
inline void KeepGlLibraryLoaded()
{
    SDL_GL_LoadLibrary(nullptr);
}

// A game window on the test display, with an empty message queue before and
// after each test.
class SdlWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window =
            port::win32::CreateWindow("Velmora test", port::win32::CenteredRect(800, 600), false);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        KeepGlLibraryLoaded();
        DrainMessages();
    }

    void TearDown() override
    {
        DrainMessages();
        if (window)
        {
            SDL_DestroyWindow(window);
        }
    }

    static void DrainMessages()
    {
        port::win32::Message message;
        while (port::win32::PeekMessage(message))
        {
        }
    }

    SDL_Window* window = nullptr;
};

} // namespace testing_support
