/*
 * Checks the cursor layer of the port against the live SDL window from the shared fixture. It
 * covers the show/hide counter and when SDL's pointer is visible, and cursor positions in client
 * pixels, including drags beyond the window and reads made before the move is reported. It also
 * covers the client mapping that scales and offsets the client area inside the window, and the
 * rectangle hit test. The client mapping is process-wide, so the fixture clears it after every
 * test.
 */
#include "port/win32/Cursor.h"

#include "tests/port/win32/SdlWindowFixture.h"

namespace
{

using port::win32::Point;

class Cursor : public testing_support::SdlWindowFixture
{
protected:
    // Resetting the mapping before the window goes keeps one test's mapping from changing the
    // client rectangles of the tests after it.
    void TearDown() override
    {
        port::win32::SetClientMapping({});
        SdlWindowFixture::TearDown();
    }
};

TEST_F(Cursor, SystemPointerShowsWhileTheCountIsNotNegative)
{
    // Bring the count to 0 from wherever earlier tests left it.
    int count = port::win32::ShowCursor(true);
    // ShowCursor returns the new count, so these loops step it down or up one at a time until it
    // is exactly 0, the start the step table below assumes.
    while (count > 0)
    {
        count = port::win32::ShowCursor(false);
    }
    while (count < 0)
    {
        count = port::win32::ShowCursor(true);
    }
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // Each step gives the argument to ShowCursor, the count it should return and whether SDL then
    // shows the pointer. For example, two hides from 0 reach -2, and one show brings it back to -1
    // with the pointer still hidden until the count returns to 0.
    const struct
    {
        bool show;
        int count;
        bool shown;
    } steps[] = {{false, -1, false}, {false, -2, false}, {true, -1, false},
                 {true, 0, true},    {true, 1, true},    {false, 0, true}};
    for (const auto& step : steps)
    {
        EXPECT_EQ(port::win32::ShowCursor(step.show), step.count);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), step.shown ? SDL_ENABLE : SDL_DISABLE)
            << "at count " << step.count;
    }
}

TEST_F(Cursor, PositionIsInClientPixelsAndOnlyOverTheWindow)
{
    // With no mapping set, the client rectangle starts at the origin and matches the fixture's 800
    // by 600 window.
    const port::win32::Rect client = port::win32::GetClientRect(window);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);

    port::win32::SetCursorPos(window, {120, 45});
    EXPECT_EQ(port::win32::GetCursorPos(window), std::optional<Point>(Point{120, 45}));

    // Once a leave event has been pushed, the pointer counts as off the window and no position is
    // expected.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&leave);
    EXPECT_FALSE(port::win32::GetCursorPos(window).has_value());

    // A drag out of the window reports points outside the client area.
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    // The point (830, -4) lies right of and above the client area, yet it is expected back
    // unchanged rather than clamped.
    drag.motion.x = 830;
    drag.motion.y = -4;
    SDL_PushEvent(&drag);
    EXPECT_EQ(port::win32::GetCursorPos(window), std::optional<Point>(Point{830, -4}));
    // A null window gives no position.
    EXPECT_FALSE(port::win32::GetCursorPos(nullptr).has_value());
}

TEST_F(Cursor, ASetPositionReadsBackBeforeTheDisplayReportsTheMove)
{
    // An X server reports a move some time later; held motion events stand
    // in for that delay.
    port::win32::SetCursorPos(window, {10, 10});
    // Ignoring motion events stops SDL from queuing the motion the warp produces, so only the
    // position SetCursorPos itself recorded can answer the read; motion is re-enabled right after
    // for later tests.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    port::win32::SetCursorPos(window, {300, 200});
    const std::optional<Point> read = port::win32::GetCursorPos(window);
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    EXPECT_EQ(read, std::optional<Point>(Point{300, 200}));
}

TEST_F(Cursor, ClientMappingPlacesTheClientAreaInTheWindow)
{
    // A client area drawn at half size, 100 pixels from the window's left edge.
    port::win32::SetClientMapping({0.5f, 100.0f, 0.0f});
    const port::win32::Rect client = port::win32::GetClientRect(window);
    EXPECT_EQ(client.right, 1200);
    EXPECT_EQ(client.bottom, 1200);

    // The client point maps to window pixels as offset plus point times scale: 100 + 50 × 0.5 =
    // 125 and 0 + 20 × 0.5 = 10. Reading it back reverses this to (50, 20).
    port::win32::SetCursorPos(window, {50, 20});
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 125);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(port::win32::GetCursorPos(window), std::optional<Point>(Point{50, 20}));

    // Window x 40 reads back as (40 - 100) / 0.5 = -120, left of the client rectangle, so the hit
    // test rejects it.
    SDL_WarpMouseInWindow(window, 40, 10); // left of the client area
    const std::optional<Point> beside = port::win32::GetCursorPos(window);
    ASSERT_TRUE(beside.has_value());
    EXPECT_FALSE(port::win32::PtInRect(client, *beside));

    port::win32::SetClientMapping({0.0f, 5.0f, 5.0f}); // no scale: ignored
    // The right edge stays 1200, so the mapping set earlier is still in force.
    EXPECT_EQ(port::win32::GetClientRect(window).right, 1200);
}

// The rectangle is half-open: left and top edges are inside, right and bottom edges are outside,
// so an 800 by 600 rectangle holds x from 0 to 799.
TEST(CursorRect, LeftAndTopEdgesAreInsideRightAndBottomOutside)
{
    const port::win32::Rect rect{0, 0, 800, 600};
    EXPECT_TRUE(port::win32::PtInRect(rect, {0, 0}));
    EXPECT_TRUE(port::win32::PtInRect(rect, {799, 599}));
    EXPECT_FALSE(port::win32::PtInRect(rect, {800, 10}));
    EXPECT_FALSE(port::win32::PtInRect(rect, {10, 600}));
    EXPECT_FALSE(port::win32::PtInRect(rect, {-1, 10}));
}

} // namespace
