#include "app/PreloadList.h"
#include "app/RJApp.h"
#include "app/ResourceText.h"
#include "vyr/audio/SampleCache.h"
#include "vyr/core/Context.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/io/Config.h"
#include "vyr/platform/Platform.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"
#include "zk/board/Board.h"
#include "zk/screens/Game.h"

namespace
{

const std::string progressKey = "reload_progress";

// Loading screens are presented at most this often, about as often as a display
// shows a frame; the first and the last are always presented.
constexpr std::uint32_t PresentInterval = 16;

} // namespace

void RJApp::PreloadMain()
{
    SwitchScene("main", "data/gui/main.xml", true);
}

void RJApp::PreloadMap()
{
    SwitchScene("map", "data/gui/map2.xml", false);
}

void RJApp::PreloadCustom()
{
    SwitchScene("custom", "data/gui/map.xml", false);
}

// Without a level to play the player stays on the screen they came from.
void RJApp::PreloadGame()
{
    if (zk::Game::HasLevelToPlay())
    {
        SwitchScene("game", "data/gui/game.xml", true);
    }
}

void RJApp::PreloadJigsaw()
{
    SwitchScene("jigsaw", "data/gui/jigsaw.xml", false);
}

void RJApp::PreloadGallery()
{
    SwitchScene("gallery", "data/gui/gallery.xml", false);
}

void RJApp::PreloadGarden()
{
    SwitchScene("garden", "data/gui/garden.xml", false);
}

void RJApp::PreloadGarden2()
{
    SwitchScene("garden2", "data/gui/garden2.xml", false);
}

void RJApp::PreloadGarden3()
{
    SwitchScene("garden3", "data/gui/garden3.xml", false);
}

void RJApp::PreloadShop()
{
    SwitchScene("shop", "data/gui/shop.xml", false);
}

// The caches are emptied, the scene's resources loaded behind the loading
// screen, and the scene's screen replaces the window tree.
void RJApp::SwitchScene(const std::string& scene, const std::string& screen, bool boardResources)
{
    // A screen that cannot be loaded leaves the player on the screen they came from.
    if (!gui::RootWindow::ReadScreen(screen))
    {
        return;
    }
    audio::SampleCache::Instance()->Clear();
    render::TextureManager::Instance()->Clear();
    render::Render::Instance()->GetImplementation()->ReleaseUnusedPages();
    PreloadScene(scene, "data/gui/load.xml", "data/gui/load_nl.xml");
    if (boardResources)
    {
        zk::Board::Preload();
    }
    gui::RootWindow* root = gui::RootWindow::Instance();
    root->Pop();
    root->Load(screen, true);
}

void RJApp::Preload()
{
    const bool fullscreen = core::Config::Instance()->Get("fullscreen").AsBool();
    platform::IPlatform* platform = platform::Platform::Instance();
    platform->SetFullscreen(fullscreen);
    // The options show the mode the window got, which the display may refuse.
    core::Context::Instance()->Set("fs", Value(std::string(platform->IsFullscreen() ? "1" : "0")));
    PreloadScene("main", "data/gui/logo.xml", "data/gui/logo_not_loaded.xml");
    gui::RootWindow* root = gui::RootWindow::Instance();
    root->Pop();
    root->Load("data/gui/logo_loaded.xml", false);
}

void RJApp::Play()
{
    gui::RootWindow::Instance()->Load("data/gui/splash/splash1.xml", true);
}

void RJApp::PreloadScene(const std::string& scene, const std::string& baseScreen,
                         const std::string& overlayScreen)
{
    const std::optional<std::string> list = ReadResourceText("data/preload_" + scene);
    if (!list)
    {
        return;
    }
    const std::vector<std::string> names = preload::SplitNames(*list);
    gui::RootWindow* root = gui::RootWindow::Instance();
    root->Clear();
    core::Context::Instance()->Set(progressKey, Value(0.0f));
    root->Load(baseScreen, true);
    root->Push();
    root->Load(overlayScreen, false);
    core::FrameTimer* clock = core::FrameTimer::Instance();
    std::uint32_t lastPresent = clock->ReadClock();
    const std::size_t count = names.size();
    for (std::size_t index = 0; index < count; ++index)
    {
        if (index == 0 || index + 1 == count || clock->ReadClock() - lastPresent >= PresentInterval)
        {
            PresentLoadingFrame();
            lastPresent = clock->ReadClock();
        }
        preload::Fetch(names[index]);
        const float progress = static_cast<float>(index + 1) / static_cast<float>(count);
        core::Context::Instance()->Set(progressKey, Value(progress));
    }
}

// The loading screens as they stand, presented before the next name loads, so
// that all loading since counts toward the wait for the next present.
void RJApp::PresentLoadingFrame()
{
    render::IRender* renderer = render::Render::Instance()->GetImplementation();
    if (renderer)
    {
        renderer->BeginFrame();
    }
    gui::RootWindow* root = gui::RootWindow::Instance();
    root->Update();
    root->Draw();
    if (renderer)
    {
        renderer->EndFrame();
    }
}
