/*
 * Checks the mouse facade and the SDL-backed mouse driver. Unlike the keyboard facade, replacing a
 * driver here does not delete the one before, but the facade does delete the driver it holds when
 * it ends. The fixture tells the platform the game's system pointer is off in SetUp. The driver
 * then hides the pointer while it is inside the 800 by 600 window and shows it when it leaves,
 * logging each switch once. Position changes show only after Update.
 */
#include "vyr/input/Mouse.h"

#include "port/win32/Cursor.h"
#include "tests/input/PlatformFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SdlEvents.h"
#include "vyr/input/MouseWin32.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using testing_support::ScriptedApplication;
using testsupport::LogCapture;
using testsupport::PushButton;
using testsupport::PushMotion;
using testsupport::PushWindowEvent;

class FakeMouse : public input::IMouse
{
public:
    // Records its own deletion in the caller's flag.
    explicit FakeMouse(bool& deleted) : m_deleted(deleted) {}
    ~FakeMouse() override { m_deleted = true; }

    void Update() override {}
    int GetX() const override { return 7; }
    int GetY() const override { return 8; }
    std::pair<float, float> GetPosition() const override { return {7.0f, 8.0f}; }
    bool GetButton(int index) const override { return index == 1; }
    bool IsOutsideWindow() const override { return true; }
    void SetPosition(int, int) override {}

private:
    bool& m_deleted;
};

TEST(Mouse, ReplacingTheDriverLeavesTheFirstAliveAndTheFacadeDeletesTheLast)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    const auto first = std::make_unique<FakeMouse>(firstDeleted);
    {
        input::Mouse mouse;
        EXPECT_EQ(mouse.GetX(), 0) << "no driver: neutral answers";
        EXPECT_FALSE(mouse.GetButton(0));
        EXPECT_FALSE(mouse.IsOutsideWindow());
        // The first driver belongs to the unique_ptr, so the facade must not delete it when it is
        // replaced or when the facade is destroyed.
        mouse.SetImplementation(first.get());
        mouse.SetImplementation(new FakeMouse(secondDeleted));
        EXPECT_FALSE(firstDeleted);
        EXPECT_EQ(mouse.GetX(), 7);
        EXPECT_EQ(mouse.GetPosition(), (std::pair<float, float>{7.0f, 8.0f}));
        EXPECT_TRUE(mouse.GetButton(1));
        EXPECT_TRUE(mouse.IsOutsideWindow());
    }
    EXPECT_FALSE(firstDeleted);
    EXPECT_TRUE(secondDeleted);
}

class MouseWin32 : public testing_support::PlatformFixture
{
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // Tells the platform the game does not show the system pointer, which is the state from
        // which the driver hides and shows it.
        platform::Platform::Instance()->ShowSystemCursor(false);
    }

    // Asks SDL directly rather than the driver, so the check sees the real pointer state.
    static bool SystemCursorVisible() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

    LogCapture log;
};

TEST_F(MouseWin32, ButtonsCountFromTheDriversCreation)
{
    std::vector<std::string> seen;
    std::unique_ptr<input::MouseWin32> mouse;
    const auto record = [&]
    {
        seen.push_back(std::to_string(mouse->GetButton(0)) + std::to_string(mouse->GetButton(1)) +
                       std::to_string(mouse->GetButton(2)));
    };
    ScriptedApplication application;
    application.onInit = []
    {
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    };
    // Creating the driver inside the first frame means only the events it sees afterwards count.
    application.frames = {[&]
                          {
                              mouse = std::make_unique<input::MouseWin32>();
                              record();
                          },
                          record, record, record};

    Platform()->Run(&application);

    // The left button went down before the driver existed and reads as up.
    EXPECT_EQ(seen, (std::vector<std::string>{"000", "010", "011", "001"}));
    // Indices 0 to 2 are left, right and middle; any index outside that range reads as up.
    EXPECT_FALSE(mouse->GetButton(-1));
    EXPECT_FALSE(mouse->GetButton(3));
}

TEST_F(MouseWin32, OutsideTheClientAreaThePositionStaysAndTheSystemPointerShows)
{
    input::MouseWin32 mouse;

    PushMotion(120, 45);
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 120);
    EXPECT_EQ(mouse.GetY(), 45);
    EXPECT_EQ(mouse.GetPosition(), (std::pair<float, float>{120.0f, 45.0f}));
    EXPECT_FALSE(mouse.IsOutsideWindow());
    EXPECT_FALSE(SystemCursorVisible());
    EXPECT_TRUE(mouse.IsSystemCursorHidden());
    // The first motion inside the window hides the pointer and logs that once.
    EXPECT_EQ(log.Count("SYSTEM CURSOR OFF"), 1);

    PushMotion(300, 200);
    mouse.Update();
    EXPECT_EQ(log.Count("SYSTEM CURSOR OFF"), 1) << "hidden once only";

    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    mouse.Update();
    // Two updates after leaving still log the switch back on only once.
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 300) << "the last position inside";
    EXPECT_EQ(mouse.GetY(), 200);
    EXPECT_TRUE(mouse.IsOutsideWindow());
    EXPECT_TRUE(SystemCursorVisible());
    EXPECT_EQ(log.Count("SYSTEM CURSOR ON"), 1);

    PushMotion(820, 100); // dragged beyond the right edge
    mouse.Update();
    // Motion outside the window is ignored, so x stays at 300.
    EXPECT_EQ(mouse.GetX(), 300);
    EXPECT_TRUE(mouse.IsOutsideWindow());

    // 799, 599 is the far corner inside the 800 by 600 window, so the pointer is back inside and
    // hidden again, giving the second OFF line.
    PushMotion(799, 599);
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 799);
    EXPECT_FALSE(mouse.IsOutsideWindow());
    EXPECT_FALSE(SystemCursorVisible());
    EXPECT_EQ(log.Count("SYSTEM CURSOR OFF"), 2);
    EXPECT_EQ(log.Count("SYSTEM CURSOR ON"), 1);
}

TEST_F(MouseWin32, WhileTheGameShowsTheSystemPointerItIsNeverHidden)
{
    platform::Platform::Instance()->ShowSystemCursor(true);
    // Keeps calling ShowCursor until the count it returns is not negative, so the pointer really
    // shows whatever state earlier tests left.
    while (port::win32::ShowCursor(true) < 0)
    {
    }
    input::MouseWin32 mouse;

    PushMotion(50, 60);
    mouse.Update();
    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    mouse.Update();

    // With the game showing the pointer, leaving the window neither hides nor shows it and logs
    // nothing.
    EXPECT_EQ(mouse.GetX(), 50);
    EXPECT_TRUE(SystemCursorVisible());
    EXPECT_FALSE(mouse.IsSystemCursorHidden());
    EXPECT_EQ(log.Count("SYSTEM CURSOR OFF"), 0);
    EXPECT_EQ(log.Count("SYSTEM CURSOR ON"), 0);
}

TEST_F(MouseWin32, AMovedPointerIsSeenAtTheNextUpdate)
{
    input::MouseWin32 mouse;
    PushMotion(10, 10);
    mouse.Update();

    // SetPosition takes effect only at the next Update, so x still reads 10 right after it.
    mouse.SetPosition(640, 480);
    EXPECT_EQ(mouse.GetX(), 10);
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 640);
    EXPECT_EQ(mouse.GetY(), 480);
}

} // namespace
