/*
 * Tests RJApp, an application that is never started, against recording fakes for render, script,
 * audio and the platform. Each test drives one RJApp method and checks the ordered event lines
 * those fakes and the log produce, filtered by prefix through EventsStartingWith. SetUp installs
 * the fake render and script engines, empties the texture and sample caches and loads a screen
 * without handlers; TearDown clears the root window and puts back the implementations it found.
 * Scene switches run in child processes through EXPECT_EXIT, because the board's resources load
 * only once per process.
 */
#include "app/RJApp.h"

#include "tests/app/AppTestSupport.h"
#include "tests/support/GameClock.h"
#include "tests/support/ScopedTmpdir.h"
#include "tests/support/TempFolder.h"
#include "vyr/audio/SampleCache.h"
#include "vyr/core/Context.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/io/XmlCache.h"
#include "vyr/render/TextureManager.h"
#include "zk/levels/LevelSet.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using namespace app_test;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Every value stored under the key while it lives.
class ContextRecorder : public core::Context::Link
{
public:
    explicit ContextRecorder(const std::string& key) : Link(key) {}

    // Each change appends one value, so Values() holds one entry per change made while this
    // recorder exists, in order.
    void OnChange() override
    {
        Link::OnChange();
        m_values.push_back(GetValue().AsFloat());
    }

    const std::vector<float>& Values() const { return m_values; }

private:
    std::vector<float> m_values;
};

// Names and code are pasted in unescaped, so they must hold no quote, angle bracket or ampersand;
// {{"on_load", "x"}} gives one line, <handler name="on_load" code="x"/>, inside the handlers
// block.
std::string ScreenWithHandlers(const std::vector<std::pair<std::string, std::string>>& handlers)
{
    std::string text = "<gui>\n  <handlers>\n";
    for (const auto& [name, code] : handlers)
    {
        text += "    <handler name=\"" + name + "\" code=\"" + code + "\"/>\n";
    }
    return text + "  </handlers>\n</gui>\n";
}

// A file's text (null: no file) and the log line it gives.
struct FileCase
{
    const char* text;
    const char* line;
};

// One scene switch: the RJApp routine that performs it, the text its screen's on_load handler
// evaluates, that screen's path, and whether the switch loads the board's resources.
struct Scene
{
    void (RJApp::*routine)();
    const char* name;
    const char* screen;
    // Compared with whether "log: LOAD: data/tilemaps/board.xml" appears during the switch.
    bool boardResources;
};

// An application that was never started, on recording services.
class RJAppTest : public testing::Test
{
protected:
    // The caches are emptied so that a texture or sample left by an earlier test cannot satisfy a
    // load without logging it.
    void SetUp() override
    {
        InstalledPlatform();
        UseResources(m_resources);
        // The implementation found here is kept so that TearDown can put it back.
        m_previousRender = render::Render::Instance()->GetImplementation();
        render::Render::Instance()->SetImplementation(&m_render);
        m_previousScript = script::Engine::Instance()->GetImplementation();
        script::Engine::Instance()->SetImplementation(&m_script);
        // Sample names resolve under this folder, which is why the preload test stores b.ogg as
        // data/sfx/b.ogg yet lists it as b.ogg.
        audio::SampleCache::Instance()->SetBaseFolder("data/sfx/");
        audio::SampleCache::Instance()->Clear();
        render::TextureManager::Instance()->Clear();
        // A screen without handlers, so that none is left from another test.
        AddResource("data/gui/empty.xml", "<gui/>");
        gui::RootWindow::Instance()->Load("data/gui/empty.xml", true);
        // Events from the setup itself must not count toward any test's expectations.
        Events::Clear();
    }

    void TearDown() override
    {
        // The root window is cleared while the fake script engine is still installed, before the
        // previous engines return.
        gui::RootWindow::Instance()->Clear();
        script::Engine::Instance()->SetImplementation(m_previousScript);
        render::Render::Instance()->SetImplementation(m_previousRender);
    }

    void AddResource(const std::string& name, const std::string& text)
    {
        WriteFile(m_resources.Path() / name, text);
    }

    // The resource holds the text, or is gone when it is null; no parse of
    // it stays cached.
    void ReplaceResource(const std::string& name, const char* text)
    {
        // The cache is emptied first, so a parse of the same name from an earlier case cannot be
        // reused.
        io::XmlCache::Instance()->Clear();
        std::filesystem::remove(m_resources.Path() / name);
        if (text)
        {
            AddResource(name, text);
        }
    }

    // The switch logs only the line: no loading screen, nothing else changed,
    // and the screen it started from keeps its handlers.
    void ExpectSwitchRefused(void (RJApp::*routine)(), const std::string& line)
    {
        // If the refused switch still showed the loading screen, "script.Eval(loading screen)"
        // would appear and the single-line match would fail.
        AddResource("data/gui/load.xml", ScreenWithHandlers({{"on_load", "loading screen"}}));
        AddResource("data/gui/load_nl.xml", "<gui/>");
        AddResource("data/gui/from.xml",
                    ScreenWithHandlers({{"on_pop", "from back"}, {"on_esc", "from esc"}}));
        gui::RootWindow::Instance()->Load("data/gui/from.xml", true);
        Events::Clear();

        (m_app.*routine)();

        // Errors, script calls, render calls and loading logs are all collected, so exactly one
        // matching line proves nothing else happened.
        EXPECT_THAT(EventsStartingWith({"log: Error", "script.", "render.", "log: Loading"}),
                    ElementsAre(line));
        Events::Clear();
        // Only from.xml defines on_esc, so getting its code back shows that screen is still the
        // loaded one.
        gui::RootWindow::Instance()->FireHandler("on_esc");
        EXPECT_THAT(EventsStartingWith({"script."}), ElementsAre("script.Eval(from esc)"))
            << "the screen's handlers are still in place";
    }

    // Ends the process: 0 when the switch went through the loading screen to
    // the scene's screen and loaded the board's resources when it should.
    [[noreturn]] void FinishSwitch(const Scene& scene)
    {
        gui::RootWindow::Instance()->Load("data/gui/current.xml", true);
        Events::Clear();
        (m_app.*scene.routine)();
        // Order required: the listed texture loads, the loading screen is taken down (its on_pop
        // runs), and only then does the scene's screen load and run its on_load.
        const std::vector<std::string> expected = {"log: Loading texture listed.png",
                                                   "script.Eval(loading screen down)",
                                                   std::string("script.Eval(") + scene.name + ")"};
        // The render's first call must be ReleaseUnusedPages, meaning the caches are emptied
        // before anything is drawn.
        const bool switched =
            EventsStartingWith({"render."}).front() == "render.ReleaseUnusedPages" &&
            EventsStartingWith({"log: Loading texture", "script."}) == expected;
        const bool boardLoaded =
            !EventsStartingWith({"log: LOAD: data/tilemaps/board.xml"}).empty();
        // The stack was empty before the switch, so a pop finds nothing to do.
        const std::size_t eventCount = Events::List().size();
        // If the switch left an extra screen on the stack, this pop would restore it and log
        // events, changing the count.
        gui::RootWindow::Instance()->Pop();
        const bool balanced = Events::List().size() == eventCount;
        std::cerr << (switched ? "" : "wrong switch ")
                  << (boardLoaded == scene.boardResources ? "" : "wrong board resources ")
                  << (balanced ? "" : "screen stack left deeper");
        // std::_Exit ends the child without running destructors; its code is what EXPECT_EXIT
        // checks, and cerr, being unbuffered, has already written the reasons.
        std::_Exit(switched && boardLoaded == scene.boardResources && balanced ? 0 : 1);
    }

    testsupport::TempFolder m_resources;
    FakeRender m_render;
    FakeScriptEngine m_script;
    // Built fresh for each test and never started, so IsRunning starts out true.
    RJApp m_app;

private:
    render::IRender* m_previousRender = nullptr;
    script::IEngine* m_previousScript = nullptr;
};

// Deactivation pauses the sound before the screen's handler runs; activation unpauses, runs
// on_activate and then hides the system pointer.
TEST_F(RJAppTest, ActivationChangesReachSoundScreenAndPointerInOrder)
{
    AddResource("data/gui/activation.xml", ScreenWithHandlers({{"on_activate", "activated"},
                                                               {"on_deactivate", "deactivated"}}));
    gui::RootWindow::Instance()->Load("data/gui/activation.xml", true);
    const std::vector<std::string> devices = {"audio.", "script.", "platform."};

    Events::Clear();
    m_app.OnDeactivate();
    EXPECT_THAT(EventsStartingWith(devices),
                ElementsAre("audio.Pause(1)", "script.Eval(deactivated)"));

    Events::Clear();
    m_app.OnActivate();
    EXPECT_THAT(EventsStartingWith(devices), ElementsAre("audio.Pause(0)", "script.Eval(activated)",
                                                         "platform.ShowSystemCursor(0)"));
}

// The empty screen from SetUp has no handlers, so only audio and the pointer show up.
TEST_F(RJAppTest, ActivationWithoutScreenHandlersStillSwitchesTheSound)
{
    const std::vector<std::string> devices = {"audio.", "script.", "platform."};
    m_app.OnDeactivate();
    m_app.OnActivate();
    EXPECT_THAT(EventsStartingWith(devices),
                ElementsAre("audio.Pause(1)", "audio.Pause(0)", "platform.ShowSystemCursor(0)"));
}

TEST_F(RJAppTest, ResetRenderHidesThePointerAndSetsUpTheNewRenderer)
{
    // A second render shows that ResetRender sets up whichever implementation is current, here
    // with an 800 by 600 virtual size.
    FakeRender replacement;
    render::Render::Instance()->SetImplementation(&replacement);
    m_app.ResetRender();
    EXPECT_THAT(EventsStartingWith({"platform.", "render."}),
                ElementsAre("platform.ShowSystemCursor(0)", "render.SetVirtualSize(800, 600)"));
    // The fixture's render is put back before the replacement is destroyed at the end of the body,
    // so no pointer to it remains for TearDown.
    render::Render::Instance()->SetImplementation(&m_render);
}

TEST_F(RJAppTest, ExitAndQuitEndTheLoop)
{
    EXPECT_TRUE(m_app.IsRunning());
    m_app.Exit();
    EXPECT_FALSE(m_app.IsRunning());

    // A second app shows that Quit, like Exit, ends the loop.
    RJApp closed;
    closed.Quit();
    EXPECT_FALSE(closed.IsRunning());
}

// A preload list's text, the log lines its names should give in order, and the progress values
// published.
struct PreloadCase
{
    const char* description;
    const char* list;
    std::vector<std::string> fetched;
    std::vector<float> progress;
};

// Each name is loaded into its cache after a frame of its own, behind the
// base and overlay screens, while the display can show every frame.
TEST_F(RJAppTest, PreloadSceneLoadsEveryNameBehindAFrame)
{
    testsupport::GameClock clock;
    // With 16 ms passing on every read, every gap since the last present reaches 16 ms, so a frame
    // comes before each name.
    clock.AdvanceOnEveryRead(16);
    AddResource("data/gui/base.xml", ScreenWithHandlers({{"on_load", "base loaded"}}));
    AddResource("data/gui/overlay.xml", ScreenWithHandlers({{"on_load", "overlay loaded"}}));
    AddResource("a.png", "picture");
    AddResource("data/sfx/b.ogg", "sound");
    const std::string texture = "log: Loading texture a.png";
    const std::string sample = "log: Loading sample b.ogg";
    // A final line feed adds an empty fourth name, logged as a texture with no name, and progress
    // moves in quarters (0, 0.25, 0.5, 0.75, 1) instead of thirds.
    const PreloadCase cases[] = {
        {"line feeds",
         "a.png\nb.ogg\nc1.xml",
         {texture, sample, "log: LOAD: c1.xml"},
         {0.0f, 1.0f / 3, 2.0f / 3, 1.0f}},
        {"CRLF line ends",
         "a.png\r\nb.ogg\r\nc2.xml",
         {texture, sample, "log: LOAD: c2.xml"},
         {0.0f, 1.0f / 3, 2.0f / 3, 1.0f}},
        {"a final line feed",
         "a.png\nb.ogg\nc3.xml\n",
         {texture, sample, "log: LOAD: c3.xml", "log: Loading texture "},
         {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    };
    for (const PreloadCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.description);
        AddResource("data/preload_test", testCase.list);
        // Emptied per case, so a.png and b.ogg are loaded and logged again.
        audio::SampleCache::Instance()->Clear();
        render::TextureManager::Instance()->Clear();
        Events::Clear();
        // Created after the clear and destroyed at the end of each iteration, so it records only
        // this case's progress: 0 first, then k/n after the k-th of n names.
        ContextRecorder progress("reload_progress");

        m_app.PreloadScene("test", "data/gui/base.xml", "data/gui/overlay.xml");

        // Both screens' on_load handlers run before the first frame or load.
        std::vector<std::string> expected = {"script.Eval(base loaded)",
                                             "script.Eval(overlay loaded)"};
        for (const std::string& line : testCase.fetched)
        {
            expected.insert(expected.end(), {"render.BeginFrame", "render.EndFrame", line});
        }
        // The "log: LOAD: c" prefix picks up c1.xml, c2.xml and c3.xml and no other LOAD line.
        EXPECT_THAT(EventsStartingWith({"script.", "render.BeginFrame", "render.EndFrame",
                                        "log: Loading ", "log: LOAD: c"}),
                    ElementsAreArray(expected));
        EXPECT_THAT(progress.Values(), testing::Pointwise(testing::FloatEq(), testCase.progress));
    }
}

// A render whose pictures take a set time to load on the test's clock.
class SlowLoadingRender : public FakeRender
{
public:
    SlowLoadingRender(testsupport::GameClock& clock, std::uint32_t loadMs)
        : m_clock(clock), m_loadMs(loadMs)
    {
    }

    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        // The clock moves before the load is handed on, so the preload sees the time as spent on
        // this picture.
        m_clock.Advance(m_loadMs);
        return FakeRender::LoadTexture(stream);
    }

private:
    testsupport::GameClock& m_clock;
    std::uint32_t m_loadMs;
};

// Frames are presented before the first and the last name, and before any
// other once 16 ms have passed since the last present; the progress is
// published after every name all the same.
TEST_F(RJAppTest, PreloadPresentsAtMostOneFramePerSixteenMsOfLoading)
{
    // The same empty screen serves as base and overlay, so no script events appear between the
    // frames.
    AddResource("data/gui/base.xml", "<gui/>");
    std::string list;
    for (int index = 0; index < 8; ++index)
    {
        AddResource("p" + std::to_string(index) + ".png", "picture");
        // Names are joined by line feeds with none after the last, so the list has exactly eight
        // names.
        list += (index ? "\n" : "") + std::string("p") + std::to_string(index) + ".png";
    }
    AddResource("data/preload_test", list);
    // At 5 ms, the first frame comes before p0; before p4, 4 × 5 = 20 ms have passed, so a frame
    // follows; p5 and p6 arrive at 5 and 10 ms, and p7 is last; that gives {0, 4, 7}. At 8 ms
    // every second name reaches 16 ms.
    const struct
    {
        std::uint32_t loadMs;
        std::vector<int> presentedBefore;
    } cases[] = {
        {0, {0, 7}},
        {5, {0, 4, 7}},
        {8, {0, 2, 4, 6, 7}},
        {16, {0, 1, 2, 3, 4, 5, 6, 7}},
        {100, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.loadMs);
        testsupport::GameClock clock;
        SlowLoadingRender slow(clock, testCase.loadMs);
        render::Render::Instance()->SetImplementation(&slow);
        render::TextureManager::Instance()->Clear();
        Events::Clear();
        ContextRecorder progress("reload_progress");

        m_app.PreloadScene("test", "data/gui/base.xml", "data/gui/base.xml");

        std::vector<std::string> expected;
        for (int index = 0; index < 8; ++index)
        {
            if (std::count(testCase.presentedBefore.begin(), testCase.presentedBefore.end(), index))
            {
                expected.insert(expected.end(), {"render.BeginFrame", "render.EndFrame"});
            }
            expected.push_back("log: Loading texture p" + std::to_string(index) + ".png");
        }
        EXPECT_THAT(EventsStartingWith({"render.BeginFrame", "render.EndFrame", "log: Loading "}),
                    ElementsAreArray(expected));
        // One value for the start plus one after each of the eight names.
        EXPECT_EQ(progress.Values().size(), 9u);
        // Emptied so the next case loads every picture again, and the fixture's render returns
        // before slow is destroyed.
        render::TextureManager::Instance()->Clear();
        render::Render::Instance()->SetImplementation(&m_render);
    }
}

// With no data/preload_unlisted, not even the base screen's on_load runs and no progress is
// published.
TEST_F(RJAppTest, WithoutAPreloadListNothingChanges)
{
    AddResource("data/gui/base.xml", ScreenWithHandlers({{"on_load", "base loaded"}}));
    ContextRecorder progress("reload_progress");
    m_app.PreloadScene("unlisted", "data/gui/base.xml", "data/gui/base.xml");
    EXPECT_THAT(EventsStartingWith({"script.", "render.", "log: Loading "}), testing::IsEmpty());
    EXPECT_THAT(progress.Values(), testing::IsEmpty());
}

TEST_F(RJAppTest, PreloadShowsTheLogoScreensAndLeavesTheLoadedOneOnTop)
{
    AddResource("data/gui/logo.xml",
                ScreenWithHandlers({{"on_load", "logo loaded"}, {"on_pop", "logo restored"}}));
    AddResource("data/gui/logo_not_loaded.xml", ScreenWithHandlers({{"on_load", "loading"}}));
    AddResource("data/gui/logo_loaded.xml", ScreenWithHandlers({{"on_load", "loaded"}}));
    AddResource("data/preload_main", "x.png");
    // Expected order: fullscreen off, the logo screen loads, the not-loaded overlay shows for one
    // frame, the logo reloads and runs its on_pop, then the loaded overlay appears.
    m_app.Preload();
    // Taking the logo overlay down loads the logo screen again.
    EXPECT_THAT(
        EventsStartingWith({"platform.", "script.", "render.BeginFrame", "render.EndFrame"}),
        ElementsAre("platform.SetFullscreen(0)", "script.Eval(logo loaded)", "script.Eval(loading)",
                    "render.BeginFrame", "render.EndFrame", "script.Eval(logo loaded)",
                    "script.Eval(logo restored)", "script.Eval(loaded)"));
}

TEST_F(RJAppTest, PlayShowsTheSplashScreen)
{
    AddResource("data/gui/splash/splash1.xml", ScreenWithHandlers({{"on_load", "splash"}}));
    m_app.Play();
    EXPECT_THAT(EventsStartingWith({"script.Eval"}), ElementsAre("script.Eval(splash)"));
}

// Without a list the caches are still emptied, the switch pops whatever
// screen was saved before and shows the scene's screen.
TEST_F(RJAppTest, ASceneWithoutAPreloadListStillShowsItsScreen)
{
    AddResource("data/gui/load.xml", ScreenWithHandlers({{"on_load", "loading screen"}}));
    AddResource("data/gui/saved.xml", ScreenWithHandlers({{"on_pop", "saved screen back"}}));
    AddResource("data/gui/map2.xml", ScreenWithHandlers({{"on_load", "map"}}));
    gui::RootWindow::Instance()->Load("data/gui/saved.xml", true);
    // The saved screen is pushed, so the switch must pop it back (its on_pop runs) before the map
    // screen loads.
    gui::RootWindow::Instance()->Push();
    Events::Clear();

    m_app.PreloadMap();

    ASSERT_FALSE(EventsStartingWith({"render."}).empty());
    EXPECT_EQ(EventsStartingWith({"render."}).front(), "render.ReleaseUnusedPages");
    EXPECT_THAT(EventsStartingWith({"script.", "render.BeginFrame"}),
                ElementsAre("script.Eval(saved screen back)", "script.Eval(map)"));
}

// A scene whose screen is missing or broken logs why and leaves the player on
// the screen they came from: no loading screen, nothing else changed.
TEST_F(RJAppTest, ASceneWhoseScreenCannotBeLoadedStaysOnTheScreenItCameFrom)
{
    // The screen file missing, cut off in mid-element, and with the wrong root element, each
    // giving its own log line.
    const FileCase cases[] = {
        {nullptr, "log: Error loading gui: data/gui/shop.xml : not found"},
        {"<gui><button", "log: Error loading gui: data/gui/shop.xml : Failed to read Element name"},
        {"<screen/>", "log: Error loading gui: data/gui/shop.xml : no gui element"},
    };
    // A preload list exists, so the refusal comes from the screen file, not from a missing list.
    AddResource("data/preload_shop", "listed.png");
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        ReplaceResource("data/gui/shop.xml", c.text);
        ExpectSwitchRefused(&RJApp::PreloadShop, c.line);
    }
}

// Without a level to play the game scene does not begin: the log says why
// the level set is empty and the player stays on the screen they came from.
TEST_F(RJAppTest, TheGameWithoutALevelToPlayStaysOnTheScreenItCameFrom)
{
    const FileCase cases[] = {
        {nullptr, "log: Error loading level: data/cut_levels.xml : not found"},
        {"<levelset><level name=\"1\"",
         "log: Error loading level: data/cut_levels.xml : Error parsing Element."},
        {"<levelset/>", "log: Error loading level: data/cut_levels.xml : no level"},
    };
    AddResource("data/preload_game", "listed.png");
    AddResource("data/gui/game.xml", ScreenWithHandlers({{"on_load", "game"}}));
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        ReplaceResource("data/cut_levels.xml", c.text);
        // Destroyed before loading so each case starts from a fresh level set holding only that
        // case's file.
        LevelSet::Destroy();
        LevelSet::Instance()->Load("data/cut_levels.xml");
        ExpectSwitchRefused(&RJApp::PreloadGame, c.line);
    }
    // Destroyed again so later tests do not see the last case's empty level set.
    LevelSet::Destroy();
}

// Only the main and game scenes load the board's resources; map and custom use the screens
// map2.xml and map.xml.
const Scene scenes[] = {
    {&RJApp::PreloadMain, "main", "data/gui/main.xml", true},
    {&RJApp::PreloadMap, "map", "data/gui/map2.xml", false},
    {&RJApp::PreloadCustom, "custom", "data/gui/map.xml", false},
    {&RJApp::PreloadGame, "game", "data/gui/game.xml", true},
    {&RJApp::PreloadJigsaw, "jigsaw", "data/gui/jigsaw.xml", false},
    {&RJApp::PreloadGallery, "gallery", "data/gui/gallery.xml", false},
    {&RJApp::PreloadGarden, "garden", "data/gui/garden.xml", false},
    {&RJApp::PreloadGarden2, "garden2", "data/gui/garden2.xml", false},
    {&RJApp::PreloadGarden3, "garden3", "data/gui/garden3.xml", false},
    {&RJApp::PreloadShop, "shop", "data/gui/shop.xml", false},
};

// The board's resources load once per process, so every switch runs in a
// process of its own.
TEST_F(RJAppTest, EverySceneSwitchesThroughTheLoadingScreenToItsScreen)
{
    // The threadsafe style starts a new process for each EXPECT_EXIT and reruns the test up to
    // that statement, so each switch begins with the board's resources not yet loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testsupport::ScopedTmpdir tmpdir;
    AddResource("data/gui/load.xml", ScreenWithHandlers({{"on_pop", "loading screen down"}}));
    AddResource("data/gui/load_nl.xml", "<gui/>");
    AddResource("data/gui/current.xml", ScreenWithHandlers({{"on_load", "current"}}));
    for (const Scene& scene : scenes)
    {
        AddResource(std::string("data/preload_") + scene.name, "listed.png");
        // Each screen's on_load evaluates the scene's name, which FinishSwitch expects as the last
        // script call.
        AddResource(scene.screen, ScreenWithHandlers({{"on_load", scene.name}}));
    }
    // The game begins only with a level to play.
    AddResource("data/one_level.xml", "<levelset><level/></levelset>");
    // Without a level, the game scene would refuse to switch, as the earlier test shows.
    LevelSet::Instance()->Load("data/one_level.xml");
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        // The empty pattern accepts any stderr, so only the exit code decides; on failure the
        // child's stderr names the check that failed.
        EXPECT_EXIT(FinishSwitch(scene), testing::ExitedWithCode(0), "");
    }
    LevelSet::Destroy();
}

} // namespace
