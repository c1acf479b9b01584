/*
 * Turns SDL events into Windows-style messages held in a first-in, first-out queue. PeekMessage
 * refills the queue only when it is empty: first with a show request from another process, then by
 * polling SDL events through Translate until one yields a message. Translate sends each event kind
 * to its converter; text input may queue several Char messages at once. TakeActivationMessages
 * instead filters focus events straight out of SDL's queue, leaving the rest for PeekMessage.
 * DefWindowProc carries out only ShowWindow requests.
 */
#include "port/win32/Messages.h"

#include "port/win32/CodePage.h"
#include "port/win32/VirtualKeys.h"
#include "port/win32/Window.h"
#include "port/win32/WindowClass.h"

#include <SDL2/SDL_events.h>
#include <deque>
#include <optional>

namespace port::win32
{
namespace
{

// Virtual-key codes as VirtualKeyFromScancode gives them: 18 for either Alt key, 121 for F10.
constexpr std::uint32_t kAltKey = 18;
constexpr std::uint32_t kF10Key = 121;

// Translated messages not yet returned; one text event can leave several here.
std::deque<Message> s_pending;

std::optional<Message> FromWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        return Message{MessageType::Close};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return Message{MessageType::ActivateApp, 1};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return Message{MessageType::ActivateApp, 0};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Message{MessageType::Size};
    default:
        return std::nullopt;
    }
}

// Alt alone, F10, and keys pressed while Alt is held (but not AltGr, which
// arrives with Ctrl) are system keys.
bool IsSystemKey(std::uint32_t virtualKey, std::uint16_t modifiers)
{
    // AltGr arrives with Ctrl set, so it fails this test and its keys stay plain KeyDown and
    // KeyUp.
    const bool altHeld = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
    return virtualKey == kAltKey || virtualKey == kF10Key || altHeld;
}

std::optional<Message> FromKeyEvent(const SDL_KeyboardEvent& event)
{
    const auto virtualKey =
        static_cast<std::uint32_t>(VirtualKeyFromScancode(event.keysym.scancode));
    // Keys without a virtual-key code give no message at all, neither down nor up.
    if (virtualKey == 0)
    {
        return std::nullopt;
    }
    const bool down = event.type == SDL_KEYDOWN;
    if (IsSystemKey(virtualKey, event.keysym.mod))
    {
        return Message{down ? MessageType::SysKeyDown : MessageType::SysKeyUp, virtualKey};
    }
    return Message{down ? MessageType::KeyDown : MessageType::KeyUp, virtualKey};
}

std::optional<Message> FromButtonEvent(const SDL_MouseButtonEvent& event)
{
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button)
    {
    case SDL_BUTTON_LEFT:
        return Message{down ? MessageType::LButtonDown : MessageType::LButtonUp};
    case SDL_BUTTON_RIGHT:
        return Message{down ? MessageType::RButtonDown : MessageType::RButtonUp};
    case SDL_BUTTON_MIDDLE:
        return Message{down ? MessageType::MButtonDown : MessageType::MButtonUp};
    default:
        return std::nullopt;
    }
}

void QueueText(const char* utf8)
{
    for (const char character : Utf8ToWindows1252(utf8))
    {
        // Cast through unsigned char so codes above 127 stay positive: é arrives as char -23 and
        // queues 233.
        s_pending.push_back({MessageType::Char, static_cast<unsigned char>(character)});
    }
}

void Translate(const SDL_Event& event)
{
    std::optional<Message> message;
    switch (event.type)
    {
    case SDL_QUIT:
        message = Message{MessageType::Quit};
        break;
    case SDL_WINDOWEVENT:
        message = FromWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        message = FromKeyEvent(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        message = FromButtonEvent(event.button);
        break;
    case SDL_TEXTINPUT:
        QueueText(event.text.text);
        break;
    default:
        break;
    }
    if (message)
    {
        s_pending.push_back(*message);
    }
}

int TakeActivation(void* taken, SDL_Event* event)
{
    if (event->type != SDL_WINDOWEVENT)
    {
        return 1;
    }
    const std::optional<Message> message = FromWindowEvent(event->window);
    if (!message || message->type != MessageType::ActivateApp)
    {
        return 1;
    }
    // taken is the vector from TakeActivationMessages; returning 0 removes this event from SDL's
    // queue.
    static_cast<std::vector<Message>*>(taken)->push_back(*message);
    return 0;
}

} // namespace

bool PeekMessage(Message& message)
{
    if (s_pending.empty())
    {
        // Show requests are read only when nothing is waiting, so they queue behind messages
        // already translated.
        if (const std::optional<ShowCommand> request = ReceiveShowRequest())
        {
            s_pending.push_back({MessageType::ShowWindow, static_cast<std::uint32_t>(*request)});
        }
    }
    SDL_Event event;
    // Polling stops as soon as one event yields a message, leaving later SDL events queued; events
    // that yield nothing, such as motion, are consumed.
    while (s_pending.empty() && SDL_PollEvent(&event) == 1)
    {
        Translate(event);
    }
    if (s_pending.empty())
    {
        return false;
    }
    message = s_pending.front();
    s_pending.pop_front();
    return true;
}

std::vector<Message> TakeActivationMessages()
{
    std::vector<Message> taken;
    // Pumping first moves pending system events into SDL's queue so the filter sees them.
    SDL_PumpEvents();
    SDL_FilterEvents(&TakeActivation, &taken);
    return taken;
}

void DefWindowProc(SDL_Window* window, const Message& message)
{
    if (message.type == MessageType::ShowWindow)
    {
        // wParam holds the ShowCommand value that PeekMessage stored.
        ShowWindow(window, static_cast<ShowCommand>(message.wParam));
    }
}

} // namespace port::win32
