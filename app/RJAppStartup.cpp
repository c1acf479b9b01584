/*
 * Brings the game up in a fixed order: settings, resource sources, window, devices, renderer,
 * widget and script types, tables, cursor, data settings, then the named functors and the first
 * preload. The settings are loaded twice because the first pass decides through "localized_data"
 * which sources exist, and the second reads the defaults again through those sources. Most steps
 * read the global configuration, and some publish values into the global context.
 */
#include "app/RJApp.h"
#include "vyr/audio/Device.h"
#include "vyr/audio/DeviceBASS.h"
#include "vyr/audio/SampleCache.h"
#include "vyr/core/Context.h"
#include "vyr/core/Log.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/game/UserList.h"
#include "vyr/gui/WindowClass.h"
#include "vyr/gui/WindowTypes.h"
#include "vyr/input/Keyboard.h"
#include "vyr/input/KeyboardWin32.h"
#include "vyr/input/Mouse.h"
#include "vyr/input/MouseWin32.h"
#include "vyr/io/Config.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/io/Localization.h"
#include "vyr/io/PakFileSource.h"
#include "vyr/platform/Platform.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"
#include "vyr/script/Engine.h"
#include "vyr/script/EngineRuby.h"
#include "zk/levels/LevelSet.h"
#include "zk/levels/ScriptFunctions.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"
#include "zk/screens/BoardEdit.h"
#include "zk/screens/Game.h"
#include "zk/screens/Jigsaw.h"
#include "zk/screens/LevelPreview.h"
#include "zk/screens/PowerupButton.h"

namespace
{

// Used both as the window title and as the name of the settings folder, so changing it moves where
// the user's settings and users file are found.
const std::string title = "Velmora";
const std::string version = "1.0.9";
constexpr int windowWidth = 800;
constexpr int windowHeight = 600;
constexpr int bitsPerPixel = 32;

// The script facade does not own the engine, and nothing deletes it: the
// interpreter runs until the process ends.
script::EngineRuby* s_scriptEngine = nullptr;

// A file in the user's settings folder, asked for anew at each use.
std::string SettingsFile(const std::string& fileName)
{
    const std::string folder = platform::Platform::Instance()->GetSettingsFolder(0, title);
    // A separator is added only when the folder does not already end in '/'; an empty folder gives
    // "/" followed by the name.
    const bool separated = !folder.empty() && folder.back() == '/';
    return folder + (separated ? "" : "/") + fileName;
}

} // namespace

void RJApp::Init()
{
    LoadSettings();
    AddResourceSources();
    LoadSettings();
    // The window is created with the fullscreen setting read before any device exists; Preload
    // applies the setting again and publishes the mode the display actually granted.
    const bool fullscreen = PublishSettings();
    platform::Platform::Instance()->CreateWindow(windowWidth, windowHeight, bitsPerPixel,
                                                 fullscreen, title);
    InstallDevices();
    // The renderer is taken only once the window exists, and its virtual size is set to 800 by 600
    // there.
    TakeRenderer();
    RegisterTypes();
    LevelSet::Instance()->Load("data/levels.xml");
    ReadFrameLimits();
    platform::Platform::Instance()->SetTitle(title);
    platform::Platform::Instance()->SetIcon("vl.ico");
    CreateCursor();
    ApplyDataSettings();
    // With the version above, the context holds "v 1.0.9".
    core::Context::Instance()->Set("version", Value("v " + version));
    RegisterFunctors();
    game::UserList::SetPath(SettingsFile("users.dat"));
    PowerupTable::Instance()->Load("data/powerups.xml");
    Window::InitRuby();
    PowerupSet::InitRuby();
    // Preload shows the logo screens and loads the main scene's resources, so every cache, source
    // and service set up above has to be ready by now.
    Preload();
}

// The defaults through the sources known so far, then the user's settings over them.
void RJApp::LoadSettings()
{
    core::Config::Instance()->LoadDefaults("data/defaults.cfg");
    // The path of the user's file is set on every call, so both passes read the same file.
    core::Config::SetPath(SettingsFile("config.cfg"));
    core::Config::Instance()->Load();
}

// A localized folder comes before the working folder, the archive after it.
void RJApp::AddResourceSources()
{
    io::Loader* loader = io::Loader::Instance();
    const std::string localized = core::Config::Instance()->Get("localized_data").ToString();
    if (!localized.empty())
    {
        core::Log::Instance()->Printf("USING localized data %s", localized.c_str());
        // With a localized folder the sources are emptied first, dropping any added before;
        // without one, the archive is only appended to whatever sources are already there.
        loader->ClearSources();
        loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource(localized)));
        loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    }
    loader->AddSource(core::ptr<io::Loader::Source>(new io::PakFileSource("data.pak")));
}

// Returns the "fullscreen" setting.
bool RJApp::PublishSettings()
{
    const core::Config* config = core::Config::Instance();
    const bool fullscreen = config->Get("fullscreen").AsBool();
    core::Context* context = core::Context::Instance();
    // The mode goes into the context as the text "1" or "0", not as a boolean.
    context->Set("fs", Value(std::string(fullscreen ? "1" : "0")));
    context->Set("sfx_volume", config->Get("sfx_volume"));
    context->Set("music_volume", config->Get("music_volume"));
    return fullscreen;
}

void RJApp::InstallDevices()
{
    audio::Device::Instance()->SetImplementation(new audio::DeviceBASS());
    audio::SampleCache::Instance()->SetBaseFolder("data/sfx/");
    render::FontManager::Instance()->SetBaseFolder("data/fonts/");
    input::Mouse::Instance()->SetImplementation(new input::MouseWin32());
    input::Keyboard::Instance()->SetImplementation(new input::KeyboardWin32());
}

// Widgets and effects, the script engine, then the game's own widgets.
void RJApp::RegisterTypes()
{
    gui::RegisterWindowTypes();
    gui::PowerupButton::Register();
    gui::BoardEdit::Register();
    effects::RegisterEffectTypes();
    // The definer is added before the engine is created and installed; the game's script functions
    // come from it.
    script::EngineRuby::AddDefiner(&zk::DefineScriptFunctions);
    s_scriptEngine = new script::EngineRuby();
    script::Engine::Instance()->SetImplementation(s_scriptEngine);
    zk::Game::Register();
    zk::Jigsaw::Register();
    zk::LevelPreview::Register();
}

void RJApp::ReadFrameLimits()
{
    const core::Config* config = core::Config::Instance();
    // The defaults are restored first, so a setting removed since an earlier call falls back to
    // 100 and 15; any set value, even 0, replaces its default.
    m_fpsLimitActive = 100;
    m_fpsLimitInactive = 15;
    const Value active = config->Get("fps_limit_active");
    if (active.GetType() != Value::UNSET)
    {
        m_fpsLimitActive = active.AsUInt32();
    }
    const Value inactive = config->Get("fps_limit_inactive");
    if (inactive.GetType() != Value::UNSET)
    {
        m_fpsLimitInactive = inactive.AsUInt32();
    }
    // The limiter starts on the active limit; OnActivate and OnDeactivate switch it later.
    m_frameCounter.SetPeriod(platform::FrameCounter::PeriodForLimit(m_fpsLimitActive));
}

void RJApp::CreateCursor()
{
    m_cursor = std::make_unique<MouseCursor>();
    m_cursor->SetTexture("data/gfx/mouse/cursor1.png");
    // The system pointer is hidden as soon as the game's cursor exists; OnActivate and ResetRender
    // hide it again.
    platform::Platform::Instance()->ShowSystemCursor(false);
}

// The level of detail, the textures never cached and the language.
void RJApp::ApplyDataSettings()
{
    const core::Config* config = core::Config::Instance();
    const Value lod = config->Get("lod");
    if (lod.GetType() != Value::UNSET)
    {
        // The level of detail is changed only when the setting exists; otherwise the renderer
        // keeps its own.
        render::Render::Instance()->SetLod(lod.AsInt32());
    }
    render::TextureManager::Instance()->LoadExceptions("data/txexceptions");
    const Value language = config->Get("language");
    if (language.GetType() != Value::UNSET)
    {
        // A language "en", for example, loads "data/i18n/en.xml".
        core::Localization::Instance()->Load("data/i18n/" + language.ToString() + ".xml");
    }
}
