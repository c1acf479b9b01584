#pragma once

#include <SDL2/SDL.h>
#include <cstring>
#include <gtest/gtest.h>

// Input and window events put on SDL's queue as the system would deliver them.
namespace testsupport
{

inline void Push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    Push(event);
}

inline void PushText(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    Push(event);
}

inline void PushButton(Uint32 type, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    Push(event);
}

// The pointer seen over the window at a window pixel.
inline void PushMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

inline void PushWindowEvent(Uint8 windowEvent)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    Push(event);
}

inline void PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    Push(event);
}

} // namespace testsupport
