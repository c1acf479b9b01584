// The game's screens under data/gui/: each loads through the root window
// with its scripts run by the real Ruby engine, and the log reports no
// broken file and no script error. Players are told what they need to know,
// Play without a readable level file keeps them on the map, the map's
// preview goes back to the level Play starts when the pointer leaves a
// marker, and the level-done panels show what the level earned.

#include "app/PreloadList.h"
#include "app/RJApp.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/RepositoryFiles.h"
#include "tests/support/ScopedTmpdir.h"
#include "vyr/core/Context.h"
#include "vyr/game/UserFile.h"
#include "vyr/gui/Number.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/input/Mouse.h"
#include "vyr/input/VirtualKeys.h"
#include "vyr/io/Config.h"
#include "vyr/io/File.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/Render.h"
#include "vyr/script/Engine.h"
#include "zk/levels/LevelSet.h"
#include "zk/screens/Game.h"
#include "zk/screens/LevelPreview.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace
{

namespace fs = std::filesystem;

using namespace app_test;
using testsupport::ReadWholeFile;
using testsupport::Repository;

const char* const scenes[] = {"main",    "map",    "custom",  "game",    "jigsaw",
                              "gallery", "garden", "garden2", "garden3", "shop"};

// Log lines that tell of a broken screen or a failed script.
std::string Problems(std::size_t firstEvent)
{
    const std::vector<std::string>& events = Events::List();
    std::string problems;
    for (std::size_t index = firstEvent; index < events.size(); ++index)
    {
        const std::string& event = events[index];
        const bool scriptError =
            event.rfind("log: EngineRuby: ", 0) == 0 && event != "log: EngineRuby: RunGC called";
        if (scriptError || event.find("Error") != std::string::npos)
            if (scriptError || event.find("Error") != std::string::npos)
            {
                problems += event + "\n";
            }
    }
    return problems;
}

void Eval(const std::string& code)
{
    script::Engine::Instance()->Eval(code);
}

// A few frames of the screen now loaded: its update handlers run, and it draws.
void RunFrames()
{
    gui::RootWindow* root = gui::RootWindow::Instance();
    for (int frame = 0; frame < 3; ++frame)
    {
        root->Update();
        root->Draw();
    }
}

std::vector<std::string> ScreenFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Repository() / "data/gui"))
    {
        const std::string name = fs::relative(entry.path(), Repository()).generic_string();
        if (entry.path().extension() == ".xml" && name.rfind("data/gui/styles/", 0) != 0)
        {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Start-up on the game's data in the working folder given, with the settings
// folder's files as the caller left them.
void StartOnGameData(const fs::path& working = Repository())
{
    fs::current_path(working);
    io::Loader::Instance()->ClearSources();
    io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    static FakeRender renderer;
    render::Render::Instance()->SetImplementation(&renderer);
    (new RJApp())->Init();
}

// Ends a check's process without destructors: 0 when it found no problem,
// else 1 after listing them.
[[noreturn]] void Finish(const std::string& problems)
{
    std::cerr << problems;
    std::_Exit(problems.empty() ? 0 : 1);
}

// Start-up on the game's own data; every scene is switched to through its
// functor, as the screens' handlers do, then every screen file is loaded
// on its own. Ends the process: 0 when the log stayed clean.
[[noreturn]] void CheckEveryScreen()
{
    InstalledPlatform();
    StartOnGameData();
    std::string problems = Problems(0);

    for (const char* scene : scenes)
    {
        const std::size_t first = Events::List().size();
        Eval(std::string("call_functor(\"preload_") + scene + "\")");
        RunFrames();
        if (std::string(scene) == "main")
        {
            Eval("context_set('new_player', 'Ann'); add_player");
            RunFrames();
        }
        const std::string found = Problems(first);
        problems += found.empty() ? "" : std::string("scene ") + scene + ":\n" + found;
    }
    {
        const std::size_t first = Events::List().size();
        Eval("call_functor(\"play\")");
        RunFrames();
        const std::string found = Problems(first);
        problems += found.empty() ? "" : "the play functor:\n" + found;
    }
    for (const std::string& screen : ScreenFiles())
    {
        const std::size_t first = Events::List().size();
        gui::RootWindow::Instance()->Load(screen, true);
        RunFrames();
        const std::string found = Problems(first);
        problems += found.empty() ? "" : screen + ":\n" + found;
    }
    Finish(problems);
}

std::string ContextText(const std::string& key)
{
    return core::Context::Instance()->Get(key).ToString();
}

bool Shown(const std::string& id)
{
    return static_cast<bool>(gui::RootWindow::Instance()->FindChild(id));
}

// What a player is told or asked on the menu, players and shop screens,
// starting from a profile file whose selected player was lost. Ends the
// process: 0 when every step showed what it should.
[[noreturn]] void CheckFeedback()
{
    FakePlatform& platform = InstalledPlatform();
    game::UserFile file;
    file.stamp = 1; // newer than the empty list the game starts with
    file.users = {core::ptr<game::User>(new game::User("Ann")),
                  core::ptr<game::User>(new game::User("Ben"))};
    const std::string users = platform.GetSettingsFolder(0, "Velmora") + "users.dat";
    fs::create_directories(fs::path(users).parent_path());
    file.Write(core::ptr<io::IStream>(new io::File(users, io::MODE_WRITE)));
    StartOnGameData();
    std::string problems;
    const auto expect = [&problems](bool held, const std::string& what)
    { problems += held ? "" : what + "\n"; };

    Eval("call_functor(\"preload_main\")");
    RunFrames();
    expect(Shown("users/list"), "no player selected: the menu asks who is playing");
    Eval("close_players");
    expect(Shown("users/list") && ContextText("users_message") == "Choose who is playing.",
           "OK without a player says why it stays");
    Eval("context_set('new_player', '   '); add_player");
    expect(ContextText("users_message") == "Type a name first.", "an empty name says why");

    Eval("user_select('Ben'); delete_player");
    expect(Shown("question") && ContextText("question") == "Delete Ben?", "delete asks first");
    Eval("answer(false)");
    Eval("context_set('probe', user_exists?('Ben') ? 'kept' : 'gone')");
    expect(!Shown("question") && Shown("users/list") && ContextText("probe") == "kept",
           "no keeps the profile and the players dialog");
    Eval("delete_player; answer(true)");
    Eval("context_set('probe', user_exists?('Ben') ? 'kept' : 'gone')");
    expect(ContextText("probe") == "gone" && Shown("users/list"), "yes deletes, dialog stays");
    Eval("context_set('probe', userlist_selected.to_s)");
    expect(ContextText("probe") == "Ann", "the other profile plays");

    Eval("main_menu");
    RunFrames();
    gui::RootWindow::Instance()->FireHandler("on_esc");
    expect(Shown("question") && ContextText("question") == "Quit the game?",
           "escape on the menu asks first");
    Eval("answer(false)");
    expect(!Shown("question") && Shown("play"), "no stays on the menu");

    Eval("call_functor(\"preload_shop\")");
    RunFrames();
    Eval("shop_buy('remove_block')");
    expect(ContextText("shop_message").rfind("Not enough tokens", 0) == 0,
           "buying what a player cannot afford says so: " + ContextText("shop_message"));
    problems += Problems(0);
    Finish(problems);
}

// A working folder whose data/ is the game's, apart from the level file:
// none when levels is null, else that text.
void LinkGameData(const fs::path& working, const char* levels)
{
    fs::create_directories(working / "data");
    for (const auto& entry : fs::directory_iterator(Repository() / "data"))
    {
        if (entry.path().filename() != "levels.xml")
        {
            fs::create_symlink(entry.path(), working / "data" / entry.path().filename());
        }
    }
    if (levels)
    {
        WriteFile(working / "data/levels.xml", levels);
    }
}

// The text after the first log line since firstEvent that begins with the prefix.
std::optional<std::string> LoggedAfter(const std::string& prefix, std::size_t firstEvent = 0)
{
    const std::vector<std::string>& events = Events::List();
    for (std::size_t index = firstEvent; index < events.size(); ++index)
    {
        if (events[index].rfind("log: " + prefix, 0) == 0)
        {
            return events[index].substr(prefix.size() + 5);
        }
    }
    return std::nullopt;
}

// Continue, then Play on the map, with a level file that cannot be read: the
// player stays on the map and the log says why, at start-up and at Play.
// Ends the process: 0 when it did.
[[noreturn]] void CheckPlayWithoutLevels(const char* levels)
{
    InstalledPlatform();
    testsupport::TempFolder working;
    LinkGameData(working.Path(), levels);
    StartOnGameData(working.Path());
    std::string problems;
    const auto expect = [&problems](bool held, const std::string& what)
    { problems += held ? "" : what + "\n"; };
    const std::optional<std::string> reason =
        LoggedAfter("Error loading levelset: data/levels.xml : ");
    expect(reason && !reason->empty(), "start-up logs why the level file cannot be read");
    expect(!levels || reason != "not found", "a cut file is not taken for a missing one");

    Eval("call_functor(\"preload_main\")");
    Eval("context_set('new_player', 'Ann'); add_player");
    Eval("call_functor(\"preload_map\")");
    RunFrames();
    const std::size_t first = Events::List().size();
    if (const core::ptr<gui::Window> play = gui::RootWindow::Instance()->FindChild("play"))
    {
        play->FireHandler("on_click");
    }
    RunFrames();
    expect(Shown("preview_box/preview") && !Shown("board"), "Play leaves the player on the map");
    expect(LoggedAfter("Error loading level: data/levels.xml : ", first) == reason,
           "Play logs why there is no level to play");
    Finish(problems);
}

// A level won by a player who had tokens before: the level-done panels show
// what the level earned, not the wallet. Ends the process: 0 when they do.
[[noreturn]] void CheckLevelDoneTokens()
{
    InstalledPlatform();
    StartOnGameData();
    std::string problems;
    const auto expect = [&problems](bool held, const std::string& what)
    { problems += held ? "" : what + "\n"; };
    Eval("call_functor(\"preload_main\")");
    Eval("context_set('new_player', 'Ann'); add_player; seluser_set_option('tokens', '40')");
    // The player has reached the first level with tokens to earn.
    const LevelSet& levels = *LevelSet::Instance();
    std::uint32_t level = 0;
    while (level + 1 < levels.GetLevelCount() &&
           levels.GetLevel(level)->Get("tokens_count").AsUInt32() == 0)
    {
        ++level;
    }
    Eval("seluser_set_option('max_level', '" + std::to_string(level) + "')");
    core::Config::Instance()->Set("cheats_enabled", Value(true));
    Eval("play_next_level");
    RunFrames();
    auto* game = dynamic_cast<zk::Game*>(gui::RootWindow::Instance()->FindChild("board").Get());
    if (!game)
    {
        Finish("no play screen\n");
    }
    // The developer key clears the plates; the next click on the board wins.
    game->HandleEvent(gui::Event(gui::Event::KEY_UP, std::int32_t{input::keys::F8}));
    game->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(468.0f, 324.0f)));
    RunFrames();
    const std::uint32_t earned = game->GetBoard().GetCollectedTokens();
    Eval("context_set('probe', seluser_get_option('tokens'))");
    expect(earned > 0, "the level had tokens to earn");
    expect(game->GetBoard().IsWon() && ContextText("probe") == std::to_string(40 + earned),
           "the level is won and its tokens join the wallet: " + ContextText("probe"));
    for (const char* panel : {"won", "last"})
    {
        const core::ptr<gui::Window> window =
            gui::RootWindow::Instance()->FindChild(std::string(panel) + "/tokens");
        const auto* tokens = dynamic_cast<const gui::Number*>(window.Get());
        const std::string shown = tokens ? tokens->GetValue().ToString() : "nothing";
        expect(shown == std::to_string(earned), std::string(panel) + " shows " + shown +
                                                    " tokens, the level earned " +
                                                    std::to_string(earned));
    }
    Finish(problems);
}

// A player who won levels 1 to 3 moves the pointer over the map through the
// root window's mouse polling: a marker pointed at shows its level in the
// preview and the label, and once the pointer has left the markers or the
// window both show the level that Play then starts. Ends the process: 0 when
// every step showed what it should.
[[noreturn]] void CheckMapPreviewFollowsThePointer()
{
    InstalledPlatform();
    StartOnGameData();
    // Start-up installed the real mouse; the facade owns the fake that replaces it.
    auto* mouse = new FakeMouse();
    input::Mouse::Instance()->SetImplementation(mouse);
    std::string problems;
    const auto expect = [&problems](bool held, const std::string& what)
    { problems += held ? "" : what + "\n"; };
    Eval("call_functor(\"preload_main\")");
    Eval("context_set('new_player', 'Ann'); add_player; seluser_set_option('max_level', '3')");
    Eval("call_functor(\"preload_map\")");
    RunFrames();
    gui::RootWindow* root = gui::RootWindow::Instance();
    auto* preview = dynamic_cast<zk::LevelPreview*>(root->FindChild("preview_box/preview").Get());
    if (!preview)
    {
        Finish("no map preview\n");
    }
    const LevelSet& levels = *LevelSet::Instance();
    const core::ptr<Level> next = levels.GetLevel(3);

    struct Step
    {
        const char* what;
        const char* marker; // pointed at; none: a spot away from the markers
        bool outsideWindow;
        std::uint32_t shown;
    };
    const Step steps[] = {
        {"pointing at level 1", "level0", false, 0},
        {"leaving level 1", nullptr, false, 3},
        {"pointing at level 1 again", "level0", false, 0},
        {"going straight on to level 2", "level1", false, 1},
        {"leaving the window from level 2", nullptr, true, 3},
    };
    for (const Step& step : steps)
    {
        math::Point point(780.0f, 580.0f);
        if (step.marker)
        {
            const core::ptr<gui::Window> marker =
                root->FindChild(std::string("markers/") + step.marker);
            const math::Rect& rect = marker->GetScreenRect();
            point = math::Point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        }
        mouse->SetPosition(static_cast<int>(point.x), static_cast<int>(point.y));
        mouse->outsideWindow = step.outsideWindow;
        RunFrames();
        const std::string label = "Level " + std::to_string(step.shown + 1);
        expect(preview->GetBoard().GetLevel() == levels.GetLevel(step.shown) &&
                   ContextText("map_level") == label,
               std::string(step.what) + ": the preview should show " + label + ", the label says " +
                   ContextText("map_level"));
    }

    root->FindChild("play")->FireHandler("on_click");
    RunFrames();
    auto* game = dynamic_cast<zk::Game*>(root->FindChild("board").Get());
    expect(game && next && game->GetBoard().GetLevel() == next,
           "Play starts level 4, the level the preview came back to");
    problems += Problems(0);
    Finish(problems);
}

// Most checks run the game in a child process, which ends without
// destructors: what it makes in the temporary folder goes with the test's own.
class ScreensTest : public testing::Test
{
protected:
    ScreensTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    const testsupport::ScopedTmpdir m_tmpdir;
};

TEST_F(ScreensTest, ALevelFileThatCannotBeReadLeavesThePlayerOnTheMap)
{
    const std::string levels = ReadWholeFile(Repository() / "data/levels.xml");
    const std::string cut = levels.substr(0, levels.size() / 2);
    EXPECT_EXIT(CheckPlayWithoutLevels(nullptr), testing::ExitedWithCode(0), "") << "no file";
    EXPECT_EXIT(CheckPlayWithoutLevels(cut.c_str()), testing::ExitedWithCode(0), "")
        << "a file cut short";
}

TEST_F(ScreensTest, TheLevelDonePanelsShowTheTokensTheLevelEarned)
{
    EXPECT_EXIT(CheckLevelDoneTokens(), testing::ExitedWithCode(0), "");
}

TEST_F(ScreensTest, TheMapPreviewGoesBackToTheLevelPlayStartsWhenThePointerLeavesAMarker)
{
    EXPECT_EXIT(CheckMapPreviewFollowsThePointer(), testing::ExitedWithCode(0), "");
}

TEST_F(ScreensTest, PlayersAreToldAndAskedWhatTheyNeedToKnow)
{
    EXPECT_EXIT(CheckFeedback(), testing::ExitedWithCode(0), "");
}

TEST_F(ScreensTest, EverySceneAndScreenLoadsWithoutAnErrorInTheLog)
{
    EXPECT_EXIT(CheckEveryScreen(), testing::ExitedWithCode(0), "");
}

TEST_F(ScreensTest, EverySceneHasAScreenAndAPreloadListOfExistingFiles)
{
    for (const char* scene : scenes)
    {
        SCOPED_TRACE(scene);
        const std::string list =
            ReadWholeFile(Repository() / ("data/preload_" + std::string(scene)));
        ASSERT_FALSE(list.empty());
        for (const std::string& name : preload::SplitNames(list))
        {
            const bool sample = preload::CacheFor(name) == preload::Cache::Sample;
            EXPECT_TRUE(fs::is_regular_file(Repository() / ((sample ? "data/sfx/" : "") + name)))
                << "names " << name;
        }
    }
    for (const char* screen :
         {"main", "map2", "map", "game", "jigsaw", "gallery", "garden", "garden2", "garden3",
          "shop", "load", "load_nl", "logo", "logo_loaded", "logo_not_loaded", "splash/splash1"})
    {
        EXPECT_TRUE(fs::is_regular_file(Repository() / "data/gui" / (std::string(screen) + ".xml")))
            << screen;
    }
}

} // namespace
