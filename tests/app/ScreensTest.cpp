// The game's screens under data/gui/: each loads through the root window
// with its scripts run by the real Ruby engine, and the log reports no
// broken file and no script error.

#include "app/PreloadList.h"
#include "app/RJApp.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/RepositoryFiles.h"
#include "vyr/gui/RootWindow.h"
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

// Start-up on the game's own data; every scene is switched to through its
// functor, as the screens' handlers do, then every screen file is loaded
// on its own. Ends the process: 0 when the log stayed clean.
[[noreturn]] void CheckEveryScreen()
{
    InstalledPlatform();
    fs::current_path(Repository());
    io::Loader::Instance()->ClearSources();
    io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    static FakeRender renderer;
    render::Render::Instance()->SetImplementation(&renderer);
    (new RJApp())->Init();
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
          "shop", "load", "load_nl", "logo", "logo_loaded", "logo_not_loaded"})
    {
        EXPECT_TRUE(fs::is_regular_file(Repository() / "data/gui" / (std::string(screen) + ".xml")))
            << screen;
    }
}

} // namespace
