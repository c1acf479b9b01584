/*
 * Checks the keyboard facade, which forwards calls to an installed driver and owns it, and the
 * SDL-backed driver run through the shared platform fixture. Events are queued in onInit and each
 * scripted frame samples key state or typed text, so the expected vectors show what each frame
 * sees.
 */
#include "vyr/input/Keyboard.h"

#include "tests/input/PlatformFixture.h"
#include "tests/support/SdlEvents.h"
#include "vyr/input/KeyboardWin32.h"

#include <gtest/gtest.h>

namespace
{

using testing_support::ScriptedApplication;
using testsupport::PushKey;
using testsupport::PushText;

class FakeKeyboard : public input::IKeyboard
{
public:
    // Sets the caller's flag on destruction so the test can see when it was deleted.
    explicit FakeKeyboard(bool& deleted) : m_deleted(deleted) {}
    ~FakeKeyboard() override { m_deleted = true; }

    void Update() override {}
    bool IsKeyDown(int virtualKey) const override { return virtualKey == 'K'; }
    std::string GetTypedText() override { return "fake"; }

private:
    bool& m_deleted;
};

TEST(Keyboard, WithoutDriverNothingIsDownOrTyped)
{
    input::Keyboard keyboard;
    keyboard.Update();
    for (const int code : {0, 13, int{'A'}, 255})
    {
        EXPECT_FALSE(keyboard.IsKeyDown(code)) << code;
    }
    EXPECT_EQ(keyboard.GetTypedText(), "");
}

TEST(Keyboard, InstallingADriverDeletesTheOneBefore)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    {
        input::Keyboard keyboard;
        keyboard.SetImplementation(new FakeKeyboard(firstDeleted));
        keyboard.SetImplementation(new FakeKeyboard(secondDeleted));
        // Installing the second driver deletes the first one at once.
        EXPECT_TRUE(firstDeleted);
        EXPECT_FALSE(secondDeleted);
        EXPECT_TRUE(keyboard.IsKeyDown('K'));
        EXPECT_EQ(keyboard.GetTypedText(), "fake");
    }
    EXPECT_TRUE(secondDeleted) << "the facade owns its driver";
}

class KeyboardWin32 : public testing_support::PlatformFixture
{
protected:
    input::KeyboardWin32 keyboard;
};

TEST_F(KeyboardWin32, AShortTapIsSeenDownForAFrame)
{
    std::vector<bool> down;
    ScriptedApplication application;
    application.onInit = []
    {
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
        PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
    };
    // Down and up are both queued before the first frame, yet frame one still reads space (code
    // 32) as down.
    application.frames.assign(3, [&] { down.push_back(keyboard.IsKeyDown(32)); });

    Platform()->Run(&application);

    EXPECT_EQ(down, (std::vector<bool>{true, false, false}));
}

TEST_F(KeyboardWin32, TypedTextIsTakenOnceAndArrivesAfterItsKey)
{
    std::vector<std::string> firstReads;
    std::vector<std::string> secondReads;
    ScriptedApplication application;
    application.onInit = []
    {
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_H);
        PushText("h");
        PushText("i\xE2\x82\xAC");
    };
    // Each frame reads the text twice, and the second read is always empty, so a read takes the
    // text away.
    application.frames.assign(5,
                              [&]
                              {
                                  firstReads.push_back(keyboard.GetTypedText());
                                  secondReads.push_back(keyboard.GetTypedText());
                              });

    Platform()->Run(&application);

    // Nothing is typed on the first frame, since text shows from the frame after its key. The
    // second text event is spread over the next two frames.
    const std::vector<std::string> expected = {"", "h", "i", "\x80", ""};
    EXPECT_EQ(firstReads, expected);
    EXPECT_EQ(secondReads, std::vector<std::string>(5, ""));
    EXPECT_TRUE(keyboard.IsKeyDown('H'));
    EXPECT_FALSE(keyboard.IsKeyDown('I'));
}

} // namespace
