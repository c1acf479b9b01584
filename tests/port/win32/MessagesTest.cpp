/*
 * Tests how PeekMessage turns SDL events into Win32-style messages. Keys become key or system-key
 * messages carrying virtual key codes, typed text becomes one Char message per Windows-1252
 * character, and buttons and window events get their own messages, while motion, wheel and unknown
 * events give nothing. Events are pushed with the test support helpers onto the fixture window's
 * queue, which the fixture empties before and after each test. The last test checks that
 * TakeActivationMessages pulls focus changes out ahead of everything else.
 */
#include "port/win32/Messages.h"

#include "tests/port/win32/SdlWindowFixture.h"
#include "tests/support/SdlEvents.h"

#include <optional>
#include <vector>

namespace
{

using port::win32::Message;
using port::win32::MessageType;
using testsupport::Push;
using testsupport::PushButton;
using testsupport::PushKey;
using testsupport::PushText;
using testsupport::PushWindowEvent;

class Messages : public testing_support::SdlWindowFixture
{
protected:
    // Gives the next message, or nullopt once the queue is empty; the Quit it starts with is
    // overwritten whenever PeekMessage returns true.
    static std::optional<Message> Next()
    {
        Message message{MessageType::Quit};
        if (!port::win32::PeekMessage(message))
        {
            return std::nullopt;
        }
        return message;
    }

    // An ASSERT inside this void helper ends only the helper, not the test; the context string
    // names the failing case.
    static void ExpectNext(MessageType type, std::uint32_t wParam, const std::string& context)
    {
        const std::optional<Message> message = Next();
        ASSERT_TRUE(message.has_value()) << context;
        EXPECT_EQ(message->type, type) << context;
        EXPECT_EQ(message->wParam, wParam) << context;
    }
};

// An empty expected value means the key must produce no message at all; virtualKey is the wParam
// expected otherwise.
struct KeyCase
{
    Uint32 type;
    SDL_Scancode scancode;
    Uint16 modifiers;
    std::optional<MessageType> expected;
    std::uint32_t virtualKey;
};

TEST_F(Messages, KeysBecomeKeyOrSystemKeyMessages)
{
    // Alt held, or Alt and F10 pressed alone, give system-key messages; for example, F4 with left
    // Alt gives SysKeyDown 115. Right Alt alone also does, but Ctrl with right Alt gives an
    // ordinary KeyDown, and Mute has no virtual key, so it gives nothing.
    const KeyCase cases[] = {
        {SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, MessageType::KeyDown, 'A'},
        {SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE, MessageType::KeyUp, 'A'},
        {SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT, MessageType::KeyDown, 'A'},
        {SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, MessageType::KeyDown, 13},
        {SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT, MessageType::SysKeyDown, 18},
        {SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE, MessageType::SysKeyUp, 18},
        {SDL_KEYDOWN, SDL_SCANCODE_F10, KMOD_NONE, MessageType::SysKeyDown, 121},
        {SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT, MessageType::SysKeyDown, 115},
        {SDL_KEYUP, SDL_SCANCODE_A, KMOD_RALT, MessageType::SysKeyUp, 'A'},
        // AltGr arrives with Ctrl and types characters: an ordinary key.
        {SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, MessageType::KeyDown, 'Q'},
        {SDL_KEYDOWN, SDL_SCANCODE_MUTE, KMOD_NONE, std::nullopt, 0},
    };
    for (const KeyCase& key : cases)
    {
        const std::string context = SDL_GetScancodeName(key.scancode) +
                                    std::string(key.type == SDL_KEYDOWN ? " down" : " up") +
                                    " mod " + std::to_string(key.modifiers);
        PushKey(key.type, key.scancode, key.modifiers);
        if (key.expected)
        {
            ExpectNext(*key.expected, key.virtualKey, context);
        }
        // The queue must be empty after each case, so one key event yields at most one message.
        EXPECT_FALSE(Next().has_value()) << context;
    }
}

TEST_F(Messages, TypedTextGivesOneCharacterPerMessage)
{
    // The text is 'a', é in two bytes, a CJK character in three and the euro sign in three.
    // Windows-1252 has é as 0xE9 and the euro as 0x80 but lacks the CJK character, so three Char
    // messages are expected.
    PushText("a\xC3\xA9\xE4\xB8\xAD\xE2\x82\xAC");
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_NONE);

    ExpectNext(MessageType::Char, 'a', "a");
    ExpectNext(MessageType::Char, 0xE9, "e acute");
    ExpectNext(MessageType::Char, 0x80, "euro, after the dropped CJK character");
    ExpectNext(MessageType::KeyDown, 'B', "the next event");
    EXPECT_FALSE(Next().has_value());
}

TEST_F(Messages, PointerMotionAndOtherEventsAreNoMessages)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    Push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    Push(wheel);
    PushWindowEvent(SDL_WINDOWEVENT_MOVED);
    // The X1 button has no message and is dropped like the motion, wheel and move events before
    // it.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);

    ExpectNext(MessageType::LButtonDown, 0, "the first message after the dropped events");
    EXPECT_FALSE(Next().has_value());
}

TEST_F(Messages, ButtonsAndWindowEvents)
{
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    // ActivateApp carries 1 for focus gained and 0 for focus lost.
    const std::pair<MessageType, std::uint32_t> expected[] = {
        {MessageType::LButtonDown, 0}, {MessageType::LButtonUp, 0},   {MessageType::RButtonDown, 0},
        {MessageType::RButtonUp, 0},   {MessageType::MButtonDown, 0}, {MessageType::MButtonUp, 0},
        {MessageType::ActivateApp, 1}, {MessageType::ActivateApp, 0}, {MessageType::Size, 0},
        {MessageType::Close, 0},       {MessageType::Quit, 0},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        ExpectNext(expected[i].first, expected[i].second, "message " + std::to_string(i));
    }
    EXPECT_FALSE(Next().has_value());
}

TEST_F(Messages, ActivationIsTakenAheadOfOtherEventsWhichKeepTheirOrder)
{
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushText("x");
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);

    // The two focus events come out in queue order, lost then gained, while the other three stay
    // in the queue in their original order.
    const std::vector<Message> taken = port::win32::TakeActivationMessages();

    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].type, MessageType::ActivateApp);
    EXPECT_EQ(taken[0].wParam, 0u);
    EXPECT_EQ(taken[1].wParam, 1u);
    ExpectNext(MessageType::KeyDown, 'A', "first left");
    ExpectNext(MessageType::Char, 'x', "second left");
    ExpectNext(MessageType::Close, 0, "third left");
    EXPECT_FALSE(Next().has_value());
    // A second call finds nothing, since the focus messages were removed by the first.
    EXPECT_TRUE(port::win32::TakeActivationMessages().empty());
}

} // namespace
