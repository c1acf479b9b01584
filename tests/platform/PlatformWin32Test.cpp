/*
 * Tests PlatformWin32 against a real SDL video subsystem. Each test gets a fresh platform, its own
 * XDG data folder, a captured log, a RecordingRender installed as the render implementation and an
 * empty event queue. Tests call the platform directly or through Run with a ScriptedApplication
 * whose Init and frames push synthetic SDL events. They then read back window state from SDL, the
 * renderer's recorded calls, the application's call list and the platform's input state. Death
 * tests run window creation in a child process with the log sent to standard error, and check for
 * exit code 1 and the logged reason.
 */
#include "vyr/platform/PlatformWin32.h"

#include "port/win32/Cursor.h"
#include "port/win32/Window.h"
#include "port/win32/WindowClass.h"
#include "tests/platform/RecordingRender.h"
#include "tests/platform/ScriptedApplication.h"
#include "tests/port/win32/SdlWindowFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedTmpdir.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"
#include "vyr/core/Log.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{

using testing_support::RecordingRender;
using testing_support::ScriptedApplication;
using testsupport::LogCapture;
using testsupport::PushButton;
using testsupport::PushKey;
using testsupport::PushQuit;
using testsupport::PushText;
using testsupport::PushWindowEvent;
using testsupport::ScopedEnvironment;
using testsupport::TempFolder;
using testsupport::WorkingFolder;

// The title every window here is made with; the window class checks look the window up by this
// same string.
const std::string kTitle = "VelmoraPlatformTest";

// Sends the log to standard error, where a death test's matcher reads it.
class ErrorStreamWriter : public core::Log::Writer
{
public:
    void Write(const std::string& message) override { Write(message.c_str()); }
    // One message per line, so a death test's regex can find the logged reason in the child's
    // standard error.
    void Write(const char* message) override { std::fprintf(stderr, "%s\n", message); }
};

// A platform in a user data folder of its own, with a renderer that records
// how it is started, the log collected and the event queue empty.
class PlatformWin32Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Video must be up before the platform makes a window. The queue is flushed after this so
        // that events left by an earlier test cannot reach this test's frames.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        testing_support::KeepGlLibraryLoaded();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The recorder is installed before any window exists, because window creation starts
        // whichever render implementation is current; the death tests show that a null one ends
        // the process.
        render::Render::Instance()->SetImplementation(&renderer);
    }

    void TearDown() override
    {
        // The renderer is uninstalled first because it is a fixture member destroyed after
        // TearDown. Any window the platform made is then destroyed, and leftover events are
        // flushed.
        render::Render::Instance()->SetImplementation(nullptr);
        if (platform.GetWindowHandle())
        {
            SDL_DestroyWindow(platform.GetWindowHandle());
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void CreateWindow(bool fullscreen = false)
    {
        platform.CreateWindow(800, 600, 32, fullscreen, kTitle);
    }

    // Member order matters: data exists before xdg points XDG_DATA_HOME at it, and log is
    // installed before platform is built, so the lines the platform logs when it is made land in
    // log.Lines().
    TempFolder data;
    ScopedEnvironment xdg{"XDG_DATA_HOME", data.Path()};
    LogCapture log;
    RecordingRender renderer;
    platform::PlatformWin32 platform;
    ScriptedApplication application;
};

// The constructor is expected to log the OS line first and then a memory line with its own
// trailing newline, such as "Memory: 8000000K total, 512K free\n".
TEST_F(PlatformWin32Test, LogsTheSystemAndItsMemoryWhenMade)
{
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_TRUE(std::regex_match(log.Lines()[0], std::regex("OS: Linux \\S+"))) << log.Lines()[0];
    EXPECT_TRUE(std::regex_match(log.Lines()[1], std::regex("Memory: [1-9][0-9]*K total, "
                                                            "[0-9]+K free\n")))
        << log.Lines()[1];
}

TEST_F(PlatformWin32Test, CreateWindowRegistersTheTitleAndStartsTheRendererOnTheWindow)
{
    CreateWindow();

    SDL_Window* window = platform.GetWindowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), kTitle.c_str());
    EXPECT_TRUE(port::win32::GetWindowRect(window) == port::win32::CenteredRect(800, 600));
    ASSERT_EQ(renderer.initCalls.size(), 1u);
    EXPECT_EQ(renderer.initCalls[0].window, window);
    EXPECT_EQ(renderer.initCalls[0].width, 800);
    EXPECT_EQ(renderer.initCalls[0].height, 600);
    EXPECT_EQ(renderer.initCalls[0].bitsPerPixel, 32);
    EXPECT_FALSE(renderer.initCalls[0].fullscreen);
    // Exactly one "WM_CREATE event" line is expected per window made.
    EXPECT_EQ(log.Count("WM_CREATE event"), 1);
    // A second copy now finds this one by the window class, named after the title.
    EXPECT_TRUE(port::win32::FindWindow(kTitle).has_value());
}

TEST_F(PlatformWin32Test, TheWindowTakesTheClassThisProcessClaimedEarlier)
{
    // The class is registered under the title before the platform tries. Because this same process
    // holds it, CreateWindow is expected to go on rather than end the process.
    auto claim = port::win32::RegisterClass(kTitle);
    ASSERT_NE(claim, nullptr);

    CreateWindow(); // ends the process when the class is refused

    EXPECT_NE(platform.GetWindowHandle(), nullptr);
    // Even after the early claim is released, the class is still found, so the platform keeps its
    // own registration.
    claim.reset();
    EXPECT_TRUE(port::win32::FindWindow(kTitle).has_value()) << "the platform holds it on";
}

TEST_F(PlatformWin32Test, EndingThePlatformFreesTheWindowClass)
{
    {
        // A separate platform with a different title, so its class does not depend on the
        // fixture's. Its window is destroyed by hand because TearDown only knows the fixture's
        // platform.
        platform::PlatformWin32 first;
        first.CreateWindow(800, 600, 32, false, "VelmoraSecondClass");
        SDL_DestroyWindow(first.GetWindowHandle());
    }
    // Once first has been destroyed, its class can no longer be found.
    EXPECT_FALSE(port::win32::FindWindow("VelmoraSecondClass").has_value());
}

TEST_F(PlatformWin32Test, FullScreenAndBackReturnsTheWindowWhereItWasLeft)
{
    // Everything runs inside Init, so the mode switches reach the application. With frames empty,
    // the first Frame call stops the loop.
    application.onInit = [&]
    {
        CreateWindow();
        SDL_SetWindowPosition(platform.GetWindowHandle(), 40, 30);
        // Trace: false (no change), true (switch), true (no change), false (switch). This gives
        // renderer.fullscreenCalls {true, false} and one "reset render" per real switch.
        platform.SetFullscreen(false); // the current mode: nothing happens
        platform.SetFullscreen(true);
        EXPECT_TRUE(SDL_GetWindowFlags(platform.GetWindowHandle()) & SDL_WINDOW_FULLSCREEN);
        platform.SetFullscreen(true);
        platform.SetFullscreen(false);
    };
    application.frames = {};

    platform.Run(&application);

    // Leaving full screen restores the position of 40, 30 set beforehand, at the original 800
    // width.
    const port::win32::Rect rect = port::win32::GetWindowRect(platform.GetWindowHandle());
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_FALSE(SDL_GetWindowFlags(platform.GetWindowHandle()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(renderer.fullscreenCalls, (std::vector<bool>{true, false}));
    const std::vector<std::string> expected = {"init", "reset render", "reset render", "init done",
                                               "shutdown"};
    EXPECT_EQ(application.Events(), expected);
}

TEST_F(PlatformWin32Test, AWindowMadeInFullScreenLeavesItCentred)
{
    // Made in full screen from the start, so no windowed position was ever recorded; leaving full
    // screen is expected to centre it.
    CreateWindow(true);
    EXPECT_TRUE(renderer.initCalls.at(0).fullscreen);
    EXPECT_TRUE(SDL_GetWindowFlags(platform.GetWindowHandle()) & SDL_WINDOW_FULLSCREEN);

    platform.SetFullscreen(false);

    EXPECT_TRUE(port::win32::GetWindowRect(platform.GetWindowHandle()) ==
                port::win32::CenteredRect(800, 600));
}

TEST_F(PlatformWin32Test, ActivationReachesTheApplicationInOrderAlsoDuringWindowCreation)
{
    // The focus event pushed before the window exists is delivered while the window is being
    // created. That places "activate" before "init done"; the three events pushed in frame 1 then
    // arrive in order over the later frames.
    application.onInit = [&]
    {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        CreateWindow();
    };
    application.frames = {[]
                          {
                              PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                              PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                              PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                          },
                          [] {}, [] {}, [] {}};

    platform.Run(&application);

    const std::vector<std::string> expected = {"init",     "activate",   "init done", "deactivate",
                                               "activate", "deactivate", "shutdown"};
    EXPECT_EQ(application.Events(), expected);
}

TEST_F(PlatformWin32Test, AQuitRequestEndsTheLoopAfterTheFrameOfItsTurn)
{
    // Each request is made in frame 1. The expected calls show that it becomes Quit on the next
    // turn and that this turn's frame still runs, so the loop ends before frames 3 and 4; both
    // signals are expected to be handled like the other requests rather than end the test.
    const struct
    {
        const char* name;
        std::function<void()> request;
    } requests[] = {{"quit", [] { PushQuit(); }},
                    {"close", [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }},
                    {"terminate", [] { raise(SIGTERM); }},
                    {"interrupt", [] { raise(SIGINT); }}};
    for (const auto& request : requests)
    {
        // A fresh application for each request, since a used one has consumed its frames. The same
        // platform is reused, and the queue is flushed afterwards so nothing is left for the next
        // request.
        ScriptedApplication quitting;
        quitting.frames = {request.request, [] {}, [] {}, [] {}};

        platform.Run(&quitting);

        const std::vector<std::string> expected = {"init", "init done", "frame",
                                                   "quit", "frame",     "shutdown"};
        EXPECT_EQ(quitting.calls, expected) << request.name;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

TEST_F(PlatformWin32Test, KeysAreRecordedByVirtualKeyButSystemKeysAreNot)
{
    std::vector<std::string> seen;
    const auto record = [&]
    {
        std::string keys;
        // The columns are 'A', 'B' and the codes 13, 18 and 121. In the expected strings only 'A'
        // and 13 ever read as down: 13 goes down in frame 2 and up in frame 7, one pushed event
        // taking effect per frame.
        for (const int key : {int{'A'}, int{'B'}, 13, 18, 121})
        {
            keys += platform.IsKeyDown(key) ? "1" : "0";
        }
        seen.push_back(keys);
    };
    application.onInit = []
    {
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_LALT);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
    };
    application.frames.assign(8, record);

    // Frames 3 to 6 cover the Alt press, Alt+B, F10 and the focus loss, and none of them changes a
    // column.
    platform.Run(&application);

    // A, Enter; Alt, Alt+B, F10 and the focus loss change nothing; then Enter up.
    const std::vector<std::string> expected = {"10000", "10100", "10100", "10100",
                                               "10100", "10100", "10000", "10000"};
    EXPECT_EQ(seen, expected);
    // Codes outside the usual key range, here -1 and 256, are expected to read as up.
    EXPECT_FALSE(platform.IsKeyDown(-1));
    EXPECT_FALSE(platform.IsKeyDown(256));
}

TEST_F(PlatformWin32Test, TypedCharactersQueueAFrameAfterTheirKeyAndControlCharactersDoNot)
{
    std::vector<std::string> queued;
    const auto record = [&]
    {
        // Nothing pops typedCharacters in this test, so each recorded string is the whole queue up
        // to that frame.
        const std::deque<char>& characters = platform.GetInput().typedCharacters;
        queued.emplace_back(characters.begin(), characters.end());
    };
    application.onInit = []
    {
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);
        // The first frame's queue is empty, and the characters appear from the next frame on. Of
        // the six control bytes in the second text, only the last is expected to be queued, after
        // the two characters from the first text.
        PushText("q\xC3\xA9");
        PushText("\b\t\n\r\x1b\x01");
    };
    application.frames.assign(10, record);

    platform.Run(&application);

    ASSERT_GE(queued.size(), 4u);
    EXPECT_EQ(queued[0], "") << "the key comes first";
    EXPECT_EQ(queued[1], "q");
    EXPECT_EQ(queued[2], "q\xE9");
    EXPECT_EQ(queued.back(), "q\xE9\x01") << "only control characters that are no keys";
}

TEST_F(PlatformWin32Test, MouseButtonsAreRecordedOnlyOnceTheMouseIsEnabled)
{
    std::vector<std::string> seen;
    const auto record = [&]
    {
        const auto& buttons = platform.GetInput().buttons;
        seen.push_back(std::to_string(buttons[0]) + std::to_string(buttons[1]) +
                       std::to_string(buttons[2]));
    };
    // Frame by frame: the left and middle presses land in frames 1 and 2, while the mouse is off.
    // The right press and release show in the second column in frames 3 and 4. The middle release
    // in frame 5 changes nothing, because that button was never recorded as down, and the last
    // middle press shows in the third column.
    application.onInit = []
    {
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    };
    // The mouse is enabled only after frame 2 has been recorded, so that frame still reads "000".
    application.frames = {record,
                          [&]
                          {
                              record();
                              platform.GetInput().mouseEnabled = true;
                          },
                          record,
                          record,
                          record,
                          record};

    platform.Run(&application);

    // Left and middle went down before the mouse was enabled: they read as up.
    const std::vector<std::string> expected = {"000", "000", "010", "000", "000", "001"};
    EXPECT_EQ(seen, expected);
}

TEST_F(PlatformWin32Test, HidingTheSystemPointerOutweighsOneShowing)
{
    // The expected SDL state fits a count that rises on show no further than the shown level and
    // falls on every hide. Two shows and then a hide leave it one below; another hide and show
    // leave it one below again; a final show brings it back to shown.
    platform.ShowSystemCursor(true);
    platform.ShowSystemCursor(true);
    platform.ShowSystemCursor(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    platform.ShowSystemCursor(false);
    platform.ShowSystemCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    platform.ShowSystemCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(PlatformWin32Test, SettingsFolderIsTheUsersOwnAndEndsWithASeparator)
{
    // XDG_DATA_HOME points at data, so the folder is expected to be data.Base() plus the name and
    // a slash. It is created by the first call and given back unchanged by a repeat call and for
    // scope 1.
    const std::string folder = platform.GetSettingsFolder(0, "Velmora");

    EXPECT_EQ(folder, data.Base() + "Velmora/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(platform.GetSettingsFolder(0, "Velmora"), folder);
    EXPECT_EQ(platform.GetSettingsFolder(1, "Velmora"), folder) << "all users: the same folder";
    EXPECT_FALSE(log.Contains("No settings folder for the user, using ./Velmora/"));
}

TEST_F(PlatformWin32Test, WithoutAUserFolderSettingsGoBesideTheProgram)
{
    const WorkingFolder working;
    // With both XDG_DATA_HOME and HOME unset, the folder falls back to "./Velmora/". It is looked
    // for under working.Path() after the first call.
    const ScopedEnvironment noData("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironment noHome("HOME", std::nullopt);

    const std::string folder = platform.GetSettingsFolder(0, "Velmora");
    const bool created = std::filesystem::is_directory(working.Path() / "Velmora");
    const std::string allUsers = platform.GetSettingsFolder(1, "Velmora");

    EXPECT_EQ(folder, "./Velmora/");
    EXPECT_TRUE(created);
    EXPECT_EQ(allUsers, "./Velmora/");
    // Each of the two calls logs the fallback line, hence a count of 2.
    EXPECT_EQ(log.Count("No settings folder for the user, using ./Velmora/"), 2);
}

TEST_F(PlatformWin32Test, WallpaperAndIconRequestsAreHarmless)
{
    // VYR_TEST_DATA_DIR is pasted into the string literal. The icon request before any window
    // exists, the one with a missing file and the wallpaper request are only expected not to end
    // the process, while SetTitle must reach the SDL window.
    platform.SetIcon(VYR_TEST_DATA_DIR "/platform/icon.ico"); // before the window exists
    CreateWindow();
    platform.SetIcon(VYR_TEST_DATA_DIR "/platform/icon.ico");
    platform.SetIcon("missing.ico");
    platform.SetWallpaper("wall.png", true);
    platform.SetTitle("Velmora");
    EXPECT_STREQ(SDL_GetWindowTitle(platform.GetWindowHandle()), "Velmora");
}

// Window creation failures end the process with a failure code and say why.
class PlatformWin32DeathTest : public PlatformWin32Test
{
protected:
    void SetUp() override
    {
        // gtest's threadsafe style re-runs the test binary for each death statement instead of
        // forking this process. The child therefore runs SetUp itself and does not inherit the
        // open SDL state.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PlatformWin32Test::SetUp();
    }

    // Inside the death statement this replaces the captured log, so the reason the platform logs
    // before exiting reaches the matcher.
    static void LogToErrorStream() { core::Log::Instance()->SetWriter(new ErrorStreamWriter); }

    // A child process registers the class and holds it until this one ends.
    static void HoldClassInAnotherProcess()
    {
        // The pipe makes the parent wait until the class is really held: the child writes one byte
        // only after registering. If registration fails, the child exits without writing, and
        // since the parent has closed its write end, the read returns 0 and the assertion fails.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t parent = getpid();
        if (fork() == 0)
        {
            // The holder is killed when its parent ends. The getppid comparison below covers a
            // parent that ended before this took effect, so the held class never outlives the
            // death-test process.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const auto held = port::win32::RegisterClass(kTitle);
            if (held && getppid() == parent && write(ready[1], "+", 1) == 1)
            {
                // Blocks until a signal arrives, holding the class until the parent's death kills
                // this process.
                pause();
            }
            // _exit runs no exit handlers or static destructors in this forked copy of the test
            // process.
            _exit(0);
        }
        close(ready[1]);
        char answer = 0;
        ASSERT_EQ(read(ready[0], &answer, 1), 1);
    }

    // The processes that fail end without destructors, leaving their data
    // folder in this one.
    testsupport::ScopedTmpdir tmpdir;
};

TEST_F(PlatformWin32DeathTest, WithoutRendererTheProcessFails)
{
    // Uninstalling the renderer inside the child leaves CreateWindow with no implementation to
    // start.
    EXPECT_EXIT(
        {
            LogToErrorStream();
            render::Render::Instance()->SetImplementation(nullptr);
            CreateWindow();
        },
        ::testing::ExitedWithCode(1), "No render implementation found");
}

TEST_F(PlatformWin32DeathTest, ARendererThatCannotStartFailsTheProcess)
{
    // The recorder made with false returns failure from Init, and the window step is expected to
    // end the process with that message.
    EXPECT_EXIT(
        {
            LogToErrorStream();
            RecordingRender failing(false);
            render::Render::Instance()->SetImplementation(&failing);
            CreateWindow();
        },
        ::testing::ExitedWithCode(1), "Can't init render");
}

TEST_F(PlatformWin32DeathTest, AWindowThatCannotBeMadeFailsTheProcess)
{
    // Video is shut down and SDL is pointed at a driver that does not exist, so making the window
    // fails. Both changes happen only in the death-test child.
    EXPECT_EXIT(
        {
            LogToErrorStream();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            CreateWindow();
        },
        ::testing::ExitedWithCode(1), "Can't create window");
}

TEST_F(PlatformWin32DeathTest, AClassHeldByAnotherCopyFailsTheProcess)
{
    // The class is held by a separate process, unlike the in-process claim that CreateWindow
    // accepts in the test above.
    EXPECT_EXIT(
        {
            LogToErrorStream();
            HoldClassInAnotherProcess();
            CreateWindow();
        },
        ::testing::ExitedWithCode(1), "Error: Can't register window class");
}

} // namespace
