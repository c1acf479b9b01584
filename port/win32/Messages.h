#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace port::win32
{

enum class MessageType
{
    Close,       // the user closed the window
    Quit,        // the process was asked to end (last window closed, SIGINT, SIGTERM)
    ActivateApp, // wParam 1: the program became active; 0: another program did
    Size,        // the window's size changed
    KeyDown,     // wParam: virtual-key code
    KeyUp,
    SysKeyDown, // Alt, F10 and keys pressed while Alt is held
    SysKeyUp,
    Char, // wParam: a typed character's Windows-1252 code
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
    MButtonDown,
    MButtonUp,
    ShowWindow, // wParam: a ShowCommand asked for by another process
};

struct Message
{
    MessageType type;
    std::uint32_t wParam = 0;
};

// Takes the next waiting message without ever waiting for one. Events that
// are no message (pointer motion among them) are dropped on the way; one
// event may give several messages (a text of several characters).
bool PeekMessage(Message& message);

// Takes the activation messages waiting in the queue, in order, and leaves
// every other event in place: the window's owner handles them at once, as
// when the window gains the focus while it is being made.
std::vector<Message> TakeActivationMessages();

// What the system does with a message its owner passes on: carries out
// ShowWindow requests on the window; nothing for the others.
void DefWindowProc(SDL_Window* window, const Message& message);

} // namespace port::win32
