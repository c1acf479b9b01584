// The game's screens under data/gui/: each loads through the root window
// with its scripts run by the real Ruby engine, and the log reports no
// broken file and no script error.

#include "app/PreloadList.h"
#include "app/RJApp.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/RepositoryFiles.h"
#include "vyr/core/Context.h"
#include "vyr/game/UserFile.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/io/File.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/Render.h"
#include "vyr/script/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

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

// Start-up on the game's own data, with the settings folder's files as the
// caller left them.
void StartOnGameData()
{
    fs::current_path(Repository());
    io::Loader::Instance()->ClearSources();
    io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    static FakeRender renderer;
    render::Render::Instance()->SetImplementation(&renderer);
    (new RJApp())->Init();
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
    std::cerr << problems;
    std::_Exit(problems.empty() ? 0 : 1);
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
    fs::remove(users);
    std::cerr << problems;
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(ScreensTest, PlayersAreToldAndAskedWhatTheyNeedToKnow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckFeedback(), testing::ExitedWithCode(0), "");
}

TEST(ScreensTest, EverySceneAndScreenLoadsWithoutAnErrorInTheLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckEveryScreen(), testing::ExitedWithCode(0), "");
}

TEST(ScreensTest, EverySceneHasAScreenAndAPreloadListOfExistingFiles)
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
