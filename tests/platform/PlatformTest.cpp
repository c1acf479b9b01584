/*
 * Tests the platform::Platform facade through a FakePlatform that turns each forwarded call into a
 * text line in calls. The facade is first used without an implementation, where every call must
 * answer neutrally and Run must never start the application. With implementations installed, it
 * must keep the first one set and forward each call to it in order. It must also remember the last
 * cursor request whether or not an implementation exists. The last test drives the base
 * Application loop through ScriptedApplication: init, frames while running, then shutdown.
 */
#include "vyr/platform/Platform.h"

#include "tests/platform/ScriptedApplication.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// Records what reaches it through the facade.
class FakePlatform : public platform::IPlatform
{
public:
    std::vector<std::string> calls;
    bool fullscreen = false;

    void Sleep(int milliseconds) override
    {
        calls.push_back("sleep " + std::to_string(milliseconds));
    }
    void CreateWindow(int width, int height, int, bool fullscreen,
                      const std::string& title) override
    {
        // Builds one comparable line per call; for example, 800, 600, fullscreen true and
        // "Velmora" give "window 800x600 full Velmora", while windowed mode drops the "full "
        // part.
        calls.push_back("window " + std::to_string(width) + "x" + std::to_string(height) + " " +
                        (fullscreen ? "full " : "") + title);
    }
    void SetFullscreen(bool fullscreen) override
    {
        calls.push_back(fullscreen ? "full screen" : "windowed");
        this->fullscreen = fullscreen;
    }
    bool IsFullscreen() const override { return fullscreen; }
    void CloseWindow() override { calls.push_back("close"); }
    void Run(platform::Application*) override { calls.push_back("run"); }
    // The path is made from both arguments, so scope 1 and "Velmora" give "/settings/1/Velmora/".
    // This shows that the facade passes them through unchanged and returns the implementation's
    // answer.
    std::string GetSettingsFolder(int scope, const std::string& name) override
    {
        return "/settings/" + std::to_string(scope) + "/" + name + "/";
    }
    void SetIcon(const std::string& fileName) override { calls.push_back("icon " + fileName); }
    void SetTitle(const std::string& title) override { calls.push_back("title " + title); }
    void ShowSystemCursor(bool show) override { calls.push_back(show ? "show" : "hide"); }
    // The bool is ignored, so only the file name shows in calls.
    void SetWallpaper(const std::string& fileName, bool) override
    {
        calls.push_back("wallpaper " + fileName);
    }
};

TEST(Platform, WithoutImplementationAnswersNeutrally)
{
    platform::Platform facade;
    testing_support::ScriptedApplication application;

    EXPECT_EQ(facade.GetImplementation(), nullptr);
    // Without an implementation, both scopes are expected to give the same "./Velmora", with no
    // trailing separator.
    EXPECT_EQ(facade.GetSettingsFolder(0, "Velmora"), "./Velmora");
    EXPECT_EQ(facade.GetSettingsFolder(1, "Velmora"), "./Velmora");
    facade.Sleep(10);
    facade.CreateWindow(800, 600, 32, false, "Velmora");
    facade.SetFullscreen(true);
    facade.CloseWindow();
    facade.SetIcon("vl.ico");
    facade.SetTitle("Velmora");
    facade.SetWallpaper("wall.png", true);
    // Run without an implementation must not call Init or Frame, so the scripted application
    // records nothing.
    facade.Run(&application);
    EXPECT_TRUE(application.calls.empty()) << "nothing runs the application";
}

TEST(Platform, KeepsTheFirstImplementationAndForwardsToIt)
{
    platform::Platform facade;
    // first is handed over as a raw pointer with no delete in this test. second stays owned by its
    // unique_ptr, in line with the note that a refused implementation is left to its owner.
    auto* first = new FakePlatform;
    const auto second = std::make_unique<FakePlatform>();

    facade.SetImplementation(first);
    facade.SetImplementation(second.get()); // refused, and left to its owner

    ASSERT_EQ(facade.GetImplementation(), first);
    facade.Sleep(7);
    facade.CreateWindow(800, 600, 32, true, "Velmora");
    facade.SetFullscreen(false);
    facade.CloseWindow();
    // A null application is still forwarded, and FakePlatform::Run ignores its argument, so it
    // records just "run".
    facade.Run(nullptr);
    facade.SetIcon("vl.ico");
    facade.SetTitle("Velmora");
    facade.ShowSystemCursor(false);
    facade.SetWallpaper("wall.png", false);
    EXPECT_EQ(facade.GetSettingsFolder(1, "Velmora"), "/settings/1/Velmora/");
    const std::vector<std::string> expected = {"sleep 7",
                                               "window 800x600 full Velmora",
                                               "windowed",
                                               "close",
                                               "run",
                                               "icon vl.ico",
                                               "title Velmora",
                                               "hide",
                                               "wallpaper wall.png"};
    EXPECT_EQ(first->calls, expected);
    EXPECT_TRUE(second->calls.empty());
}

TEST(Platform, RemembersTheLastSystemCursorRequest)
{
    platform::Platform facade;
    // Before any request, the facade reports the cursor as hidden.
    EXPECT_FALSE(facade.IsSystemCursorShown());
    facade.ShowSystemCursor(false);
    EXPECT_FALSE(facade.IsSystemCursorShown());
    facade.ShowSystemCursor(true);
    EXPECT_TRUE(facade.IsSystemCursorShown());

    auto* installed = new FakePlatform;
    // Once an implementation is installed, the request is both remembered by the facade and
    // forwarded, giving exactly one "hide".
    facade.SetImplementation(installed);
    facade.ShowSystemCursor(false);
    EXPECT_FALSE(facade.IsSystemCursorShown());
    EXPECT_EQ(installed->calls, std::vector<std::string>{"hide"});
}

TEST(Application, BaseLoopRunsInitFramesWhileRunningThenShutdown)
{
    testing_support::ScriptedApplication application;
    // Frame 1 does nothing and frame 2 calls Quit, which logs "quit" after its "frame". No third
    // frame follows, so the base loop checks IsRunning between frames and goes to Shutdown as soon
    // as it turns false.
    application.frames = {[] {}, [&] { application.Quit(); }};

    EXPECT_TRUE(application.IsRunning());
    application.Run();

    EXPECT_FALSE(application.IsRunning());
    const std::vector<std::string> expected = {"init",  "init done", "frame",
                                               "frame", "quit",      "shutdown"};
    EXPECT_EQ(application.calls, expected);
}

} // namespace
