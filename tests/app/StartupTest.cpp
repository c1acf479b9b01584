/*
 * Checks the application's start-up and frame loop against recording fakes, each case in a child
 * process of its own. A case writes a defaults file (and sometimes user settings or an archive)
 * into a temporary resource folder, starts an `RJApp`, then reads the shared `Events` log, the
 * `Context`, the functor registry and the loader to collect problems as text. `Finish` writes that
 * text to the error output and ends with code 1, or with code 0 when there is none. Frame limits
 * are judged by the longest sleep over five frames, and frame order by the log lines that carry
 * known prefixes.
 */
#include "app/RJApp.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScopedTmpdir.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"
#include "vyr/core/Context.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/io/File.h"
#include "vyr/io/PakArchive.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace
{

using namespace app_test;

// Matches a whole logged line exactly, not a prefix, so the expected text must carry every
// argument as the fake records it.
bool HasEvent(const std::string& event)
{
    const std::vector<std::string>& events = Events::List();
    return std::find(events.begin(), events.end(), event) != events.end();
}

// The longest sleep asked for during a few frames; 0 for none.
int LongestSleep(RJApp& app)
{
    constexpr int frames = 5;
    // Earlier start-up lines are dropped so that only sleeps asked for by these five frames are
    // measured.
    Events::Clear();
    for (int frame = 0; frame < frames; ++frame)
    {
        app.Frame();
    }
    int longest = 0;
    for (const std::string& event : EventsStartingWith({"platform.Sleep("}))
    {
        // `atoi` reads the digits after the prefix and stops at the closing parenthesis, so
        // "platform.Sleep(16)" gives 16.
        longest =
            std::max(longest, std::atoi(event.c_str() + std::string("platform.Sleep(").size()));
    }
    return longest;
}

// The cheapest of the frames costs far less than the slack allowed here.
std::string CheckPeriod(const std::string& state, int longestSleep, int period)
{
    constexpr int slack = 5;
    // A period of 0 passes only when no frame slept at all; otherwise the longest sleep must fall
    // between period - 5 and period, so a period of 16 accepts 11 to 16.
    if (period == 0 ? longestSleep == 0 : longestSleep <= period && longestSleep >= period - slack)
    {
        return "";
    }
    std::ostringstream problem;
    problem << state << ": longest sleep " << longestSleep << " ms for a period of " << period
            << " ms\n";
    return problem.str();
}

// A window that records its update and drawing; its update may ask the
// application to end, as a script calling the "exit" functor does.
class RecordingWindow : public gui::Window
{
public:
    explicit RecordingWindow(bool exits)
        : Window("recorder", math::Rect(0.0f, 0.0f, 800.0f, 600.0f)), m_exits(exits)
    {
    }

    void Update() override
    {
        Events::Add("window.Update");
        if (m_exits)
        {
            // Asks the application to end from inside the tree's update; `CheckFrame` then expects
            // the frame to finish its remaining steps and `IsRunning` to report false afterwards.
            core::FunctorRegistry::Instance()->Create("exit")->Call();
        }
    }
    void Draw() override { Events::Add("window.Draw"); }

private:
    bool m_exits;
};

class RecordingEffect : public effects::Effect
{
public:
    void Update(std::uint32_t) override { Events::Add("effect.Update"); }
    void Draw() override { Events::Add("effect.Draw"); }
    bool IsRunning() const override { return true; }
};

// Reaches (100, 50) with the sample its update takes.
class SamplingMouse : public FakeMouse
{
public:
    void Update() override
    {
        FakeMouse::Update();
        // The position is set after the base update, so (100, 50) is the sample this frame's mouse
        // update produced; the cursor drawn there proves it is drawn from that sample.
        SetPosition(100, 50);
    }
};

// The frame's steps, the sleep without its length.
std::vector<std::string> FrameSteps()
{
    std::vector<std::string> steps =
        EventsStartingWith({"platform.Sleep(", "window.", "effect.", "render.", "mouse."});
    for (std::string& step : steps)
    {
        if (step.rfind("platform.Sleep(", 0) == 0)
        {
            // The length is stripped so the expected step list does not depend on how long the
            // limiter slept.
            step = "platform.Sleep";
        }
    }
    return steps;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        // Indented so the steps read as a block under the "frame steps:" heading.
        text += "  " + line + "\n";
    }
    return text;
}

// A defaults text and the sleep periods in milliseconds expected while active and while inactive;
// 0 means the limiter must not sleep.
struct LimitCase
{
    const char* defaults;
    int activePeriod;
    int inactivePeriod;
};

struct FullscreenCase
{
    const char* defaults;
    bool fullscreen;
};

// Start-up runs once per process: every case starts the application in a
// process of its own and reports what it found wrong on the error output.
class StartupTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // The application started on the recording services, with these
    // defaults and, when given, these user settings.
    RJApp& Start(const std::string& defaults, const std::string& userSettings = "")
    {
        // With no user settings given, no user `config.cfg` is written at all, so only the
        // defaults apply.
        if (!userSettings.empty())
        {
            const std::string settings = InstalledPlatform().GetSettingsFolder(0, "Velmora");
            WriteFile(settings + "config.cfg", userSettings);
        }
        // The defaults file is written even when empty, so every case has one at the same path.
        WriteFile(m_resources.Path() / "data/defaults.cfg", defaults);
        UseResources(m_resources);
        return Launch();
    }

    // Start-up on the resource sources as they are.
    RJApp& Launch()
    {
        // The settings folder is created even when `Start` wrote no user file into it.
        std::filesystem::create_directories(InstalledPlatform().GetSettingsFolder(0, "Velmora"));
        render::Render::Instance()->SetImplementation(&m_render);
        // The log is cleared before `Init`, so every event checked afterwards comes from this
        // start-up.
        Events::Clear();
        // The application is never deleted; the process ends through `_Exit`.
        auto* app = new RJApp();
        app->Init();
        return *app;
    }

    // Ends the process: 0 without problems.
    [[noreturn]] void Finish(const std::string& problems)
    {
        std::cerr << problems;
        // `std::_Exit` skips destructors and exit handlers, and `EXPECT_EXIT` reads this code as
        // the case's result.
        std::_Exit(problems.empty() ? 0 : 1);
    }

    std::string CheckFramePeriods(const LimitCase& limits)
    {
        RJApp& app = Start(limits.defaults);
        // The fake mouse is installed after start-up and before any frame runs.
        input::Mouse::Instance()->SetImplementation(new FakeMouse());
        std::string problems = CheckPeriod("active", LongestSleep(app), limits.activePeriod);
        // Deactivating switches the frames to the inactive period, and reactivating must bring
        // back the active one.
        app.OnDeactivate();
        problems += CheckPeriod("inactive", LongestSleep(app), limits.inactivePeriod);
        app.OnActivate();
        problems += CheckPeriod("active again", LongestSleep(app), limits.activePeriod);
        return problems;
    }

    std::string CheckWindowMode(const FullscreenCase& testCase)
    {
        Start(testCase.defaults);
        std::string problems;
        const std::string window = testCase.fullscreen
                                       ? "platform.CreateWindow(Velmora, full screen)"
                                       : "platform.CreateWindow(Velmora)";
        if (!HasEvent(window))
        {
            problems += "no " + window + "\n";
        }
        const std::string applied =
            testCase.fullscreen ? "platform.SetFullscreen(1)" : "platform.SetFullscreen(0)";
        if (!HasEvent(applied))
        {
            problems += "no " + applied + "\n";
        }
        // The published "fs" value must be the text "1" or "0", matching the mode applied to the
        // window.
        const std::string fs = core::Context::Instance()->Get("fs").ToString();
        if (fs != (testCase.fullscreen ? "1" : "0"))
        {
            problems += "fs is \"" + fs + "\"\n";
        }
        return problems;
    }

    std::string CheckPublishedValues()
    {
        // `music_volume` is set in both files and the user's 0.2 must win over the default 0.4;
        // `sfx_volume` comes from the defaults only.
        Start("sfx_volume = 0.7\nmusic_volume = 0.4\nlod = 3\n", "music_volume = 0.2\n");
        std::string problems;
        const core::Context* context = core::Context::Instance();
        const std::pair<std::string, std::string> published[] = {
            {"version", "v 1.0.9"}, {"sfx_volume", "0.7"}, {"music_volume", "0.2"}};
        for (const auto& [key, value] : published)
        {
            if (context->Get(key).ToString() != value)
            {
                problems += key + " is \"" + context->Get(key).ToString() + "\"\n";
            }
        }
        for (const char* name :
             {"play", "preload", "preload_main", "preload_map", "preload_custom", "preload_game",
              "preload_jigsaw", "preload_gallery", "preload_garden", "preload_garden2",
              "preload_garden3", "preload_shop", "exit"})
        {
            // `CreateOne` yields null for a name nobody registered, which counts as a problem.
            if (!core::FunctorRegistry::Instance()->CreateOne(name))
            {
                problems += std::string("no functor ") + name + "\n";
            }
        }
        if (render::Render::Instance()->GetLod() != 3)
        {
            problems += "level of detail not applied\n";
        }
        const std::vector<std::string> order = {
            "platform.CreateWindow(Velmora)", "render.SetVirtualSize(800, 600)",
            "platform.SetTitle(Velmora)",     "platform.SetIcon(vl.ico)",
            "platform.ShowSystemCursor(0)",   "platform.SetFullscreen(0)"};
        // The filter keeps every platform call plus `SetVirtualSize`, so an extra, missing or
        // reordered call all fail this comparison.
        if (EventsStartingWith({"platform.", "render.SetVirtualSize"}) != order)
        {
            problems += "platform calls out of order\n";
        }
        return problems;
    }

    // The setting comes from the defaults or from the user's settings.
    std::string CheckLocalizedData(bool userSetting)
    {
        const std::string localized = m_resources.Base() + "localized/";
        WriteFile(localized + "data/levels.xml", "<levelset/>");
        const std::string setting = "localized_data = " + localized + "\n";
        // The setting goes to exactly one of the two files, and the other stays empty.
        Start(userSetting ? "" : setting, userSetting ? setting : "");
        std::string problems;
        if (!HasEvent("log: USING localized data " + localized))
        {
            problems += "the localized folder is not announced\n";
        }
        const core::ptr<io::IStream> levels = io::Loader::Instance()->Open("data/levels.xml");
        // The stream's name must be the full localized path, showing the localized folder was
        // searched before the resource folder, which has its own copy.
        if (!levels || levels->Name() != localized + "data/levels.xml")
        {
            problems += "data/levels.xml is not read from the localized folder\n";
        }
        return problems;
    }

    // Defaults that only the archive holds are read by the second pass, once
    // the sources are complete, so a folder they name is not searched.
    std::string CheckDefaultsOnlyInTheArchive()
    {
        const std::string localized = m_resources.Base() + "localized/";
        // Only the archive holds defaults here, naming both a frame limit and a localized folder.
        WriteArchive(
            {{"data/defaults.cfg", "fps_limit_active = 1\nlocalized_data = " + localized}});
        io::Loader* loader = io::Loader::Instance();
        // The sources are reset to a single file-system source at the resource base, and `Launch`
        // is used instead of `Start`, so no `defaults.cfg` is written outside the archive.
        loader->ClearSources();
        loader->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource(m_resources.Base())));
        RJApp& app = Launch();
        std::string problems;
        if (!EventsStartingWith({"log: USING localized data"}).empty())
        {
            problems += "the archive's localized_data changed the sources\n";
        }
        input::Mouse::Instance()->SetImplementation(new FakeMouse());
        // `fps_limit_active = 1` gives a period of 1000 ms; passing shows the archive's defaults
        // were read even though their `localized_data` was not applied.
        problems += CheckPeriod("active", LongestSleep(app), 1000);
        return problems;
    }

    // The steps of one frame, drawn after a frame that warmed the limiter, with
    // a window and an effect that record their part and a mouse whose sample
    // of this frame is (100, 50).
    std::string CheckFrame(bool exitDuringUpdate)
    {
        WriteFile(m_resources.Path() / "data/gui/logo_loaded.xml", "<gui/>");
        // A long period: the limiter sleeps whatever the frames cost.
        RJApp& app = Start("fps_limit_active = 1\n");
        input::Mouse::Instance()->SetImplementation(new FakeMouse());
        // The warm-up frame runs under a plain fake mouse, before the recorders are added.
        app.Frame();
        input::Mouse::Instance()->SetImplementation(new SamplingMouse());
        gui::RootWindow::Instance()->AddChild(
            core::ptr<gui::Window>(new RecordingWindow(exitDuringUpdate)));
        effects::EffectManager::Instance()->GetList().Add(
            core::ptr<effects::Effect>(new RecordingEffect()));
        // Both records are cleared after the warm-up, so only the second frame's steps and tiles
        // are compared.
        m_render.drawnTiles.clear();
        Events::Clear();

        app.Frame();

        std::string problems;
        const std::vector<std::string> expected = {
            "platform.Sleep",    "window.Update",   "effect.Update",
            "render.BeginFrame", "window.Draw",     "effect.Draw",
            "mouse.Update",      "render.DrawTile", "render.EndFrame"};
        if (FrameSteps() != expected)
        {
            problems += "frame steps:\n" + Join(FrameSteps());
        }
        if (m_render.drawnTiles.size() != 1 ||
            m_render.drawnTiles[0].destination != math::Rect(100.0f, 50.0f, 132.0f, 82.0f))
        {
            problems += "the cursor is not drawn once at this frame's mouse sample\n";
        }
        // With an exit request, still running is a failure; without one, stopped is a failure.
        if (app.IsRunning() == exitDuringUpdate)
        {
            problems += exitDuringUpdate ? "still running after exit\n" : "stopped\n";
        }
        return problems;
    }

    void WriteArchive(const std::vector<std::pair<std::string, std::string>>& files)
    {
        const testsupport::WorkingFolder folder;
        io::PakArchive archive;
        for (const auto& [name, content] : files)
        {
            // Each file is written under the working folder at its archive name before that name
            // is added.
            WriteFile(folder.Path() / name, content);
            archive.Add(name);
        }
        archive.Write(
            core::ptr<io::IStream>(new io::File(m_resources.Base() + "data.pak", io::MODE_WRITE)));
    }

    // Made first: the checks' processes end without destructors.
    testsupport::ScopedTmpdir m_tmpdir;
    testsupport::TempFolder m_resources;
    FakeRender m_render;
};

TEST_F(StartupTest, FramePeriodsFollowTheFrameLimits)
{
    // Periods are 1000 / fps in whole milliseconds: 60 gives 16, 1000 gives 1 and 30 gives 33. A
    // limit of 0, or 2000 (1000 / 2000 = 0), means no sleep; with no setting, the active period is
    // 10 and the inactive one 66.
    const LimitCase cases[] = {
        {"", 10, 66},
        {"fps_limit_active = 60\n", 16, 66},
        {"fps_limit_active = 0\n", 0, 66},
        {"fps_limit_active = 2000\n", 0, 66},
        {"fps_limit_active = 1000\n", 1, 66},
        {"fps_limit_inactive = 0\n", 10, 0},
        {"fps_limit_inactive = 30\n", 10, 33},
    };
    for (const LimitCase& limits : cases)
    {
        SCOPED_TRACE(limits.defaults);
        EXPECT_EXIT(Finish(CheckFramePeriods(limits)), testing::ExitedWithCode(0), "");
    }
}

TEST_F(StartupTest, TheFullScreenSettingChoosesTheWindowMode)
{
    // Both "1" and "true" select full screen, while "false" or a missing setting selects a window.
    const FullscreenCase cases[] = {
        {"fullscreen = 1\n", true},
        {"fullscreen = true\n", true},
        {"fullscreen = false\n", false},
        {"", false},
    };
    for (const FullscreenCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.defaults);
        EXPECT_EXIT(Finish(CheckWindowMode(testCase)), testing::ExitedWithCode(0), "");
    }
}

TEST_F(StartupTest, StartUpPublishesTheSettingsAndRegistersTheFunctors)
{
    EXPECT_EXIT(Finish(CheckPublishedValues()), testing::ExitedWithCode(0), "");
}

TEST_F(StartupTest, ALocalizedDataFolderComesBeforeAllOthers)
{
    // Each `EXPECT_EXIT` runs in a fresh child process, so the two start-ups here do not share
    // state.
    for (const bool userSetting : {false, true})
    {
        SCOPED_TRACE(userSetting ? "user setting" : "default");
        EXPECT_EXIT(Finish(CheckLocalizedData(userSetting)), testing::ExitedWithCode(0), "");
    }
}

TEST_F(StartupTest, DefaultsOnlyInTheArchiveAreReadOnceTheSourcesAreComplete)
{
    EXPECT_EXIT(Finish(CheckDefaultsOnlyInTheArchive()), testing::ExitedWithCode(0), "");
}

// Sleep first, then the tree, the effects, the drawing, the mouse sample and
// the cursor last; an exit asked for during the update lets the frame finish.
TEST_F(StartupTest, AFrameRunsItsStepsInOrderAndFinishesAfterAnExitRequest)
{
    // Each `EXPECT_EXIT` runs in a fresh child process, so the two start-ups here do not share
    // state.
    for (const bool exitDuringUpdate : {false, true})
    {
        SCOPED_TRACE(exitDuringUpdate ? "exit during the update" : "no exit");
        EXPECT_EXIT(Finish(CheckFrame(exitDuringUpdate)), testing::ExitedWithCode(0), "");
    }
}

} // namespace
