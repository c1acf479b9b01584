#pragma once

// Stand-ins for the platform, renderer, sound device and mouse that record
// what the application asks of them, in one list shared with the log.

#include "tests/support/NullRender.h"
#include "tests/support/NullTexture.h"
#include "tests/support/RecordingScriptEngine.h"
#include "vyr/audio/IDevice.h"
#include "vyr/core/Log.h"
#include "vyr/input/IMouse.h"
#include "vyr/platform/IPlatform.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/Tile.h"

#include <string>
#include <vector>

namespace app_test
{

// Everything recorded since the last Clear, in order: "log: <line>" for log
// lines and "<device>.<operation>" for the fakes. The list outlives the
// services, which log while they are destroyed at exit.
class Events
{
public:
    static std::vector<std::string>& List()
    {
        static auto* const events = new std::vector<std::string>();
        return *events;
    }
    static void Add(const std::string& event) { List().push_back(event); }
    static void Clear() { List().clear(); }
};

class RecordingLogWriter : public core::Log::Writer
{
public:
    void Write(const std::string& message) override { Events::Add("log: " + message); }
    void Write(const char* message) override { Events::Add(std::string("log: ") + message); }
};

class FakePlatform : public platform::IPlatform
{
public:
    // Settings folders are made under this folder.
    void SetSettingsRoot(const std::string& root) { m_settingsRoot = root; }

    void Sleep(int milliseconds) override
    {
        Events::Add("platform.Sleep(" + std::to_string(milliseconds) + ")");
    }
    void CreateWindow(int, int, int, bool fullscreen, const std::string& title) override
    {
        Events::Add("platform.CreateWindow(" + title + (fullscreen ? ", full screen)" : ")"));
    }
    void SetFullscreen(bool fullscreen) override
    {
        Events::Add(fullscreen ? "platform.SetFullscreen(1)" : "platform.SetFullscreen(0)");
    }
    void CloseWindow() override {}
    void Run(platform::Application*) override {}
    std::string GetSettingsFolder(int, const std::string& name) override
    {
        return m_settingsRoot + name + "/";
    }
    void SetIcon(const std::string& fileName) override
    {
        Events::Add("platform.SetIcon(" + fileName + ")");
    }
    void SetTitle(const std::string& title) override
    {
        Events::Add("platform.SetTitle(" + title + ")");
    }
    void ShowSystemCursor(bool show) override
    {
        Events::Add(show ? "platform.ShowSystemCursor(1)" : "platform.ShowSystemCursor(0)");
    }
    void SetWallpaper(const std::string&, bool) override {}

private:
    std::string m_settingsRoot = "./";
};

// Loads every stream that exists as a texture; records frames, virtual
// size, page releases and drawn tiles.
class FakeRender : public testsupport::NullRender
{
public:
    struct DrawnTile
    {
        math::Rect destination;
        render::ITexture* texture = nullptr;
    };

    bool SetMode(int, int, int, bool) override { return true; }
    bool Resize(int, int) override { return true; }
    bool SetFullscreen(bool) override { return true; }
    void BeginFrame() override { Events::Add("render.BeginFrame"); }
    void EndFrame() override { Events::Add("render.EndFrame"); }
    void SetVirtualSize(float width, float height) override
    {
        Events::Add("render.SetVirtualSize(" + std::to_string(static_cast<int>(width)) + ", " +
                    std::to_string(static_cast<int>(height)) + ")");
    }

    std::unique_ptr<render::ITexture> CreatePageTexture(const render::Image&) override
    {
        return std::make_unique<testsupport::NullTexture>();
    }
    std::unique_ptr<render::ITexture> LoadTexture(core::ptr<io::IStream> stream) override
    {
        return stream ? std::make_unique<testsupport::NullTexture>() : nullptr;
    }
    std::unique_ptr<render::ITexture> CreateTexture(int, int) override
    {
        return std::make_unique<testsupport::NullTexture>();
    }
    void ReleaseUnusedPages() override { Events::Add("render.ReleaseUnusedPages"); }

    void DrawTile(const math::Rect& destination, const render::Tile& tile) override
    {
        Events::Add("render.DrawTile");
        drawnTiles.push_back({destination, tile.GetTexture().Get()});
    }

    std::vector<DrawnTile> drawnTiles;
};

class FakeSoundDevice : public audio::IDevice
{
public:
    void SetVolume(float) override {}
    float GetVolume() override { return 1.0f; }
    void SetSampleVolume(float) override {}
    float GetSampleVolume() override { return 1.0f; }
    void SetStreamVolume(float) override {}
    float GetStreamVolume() override { return 1.0f; }
    void SetMusicVolume(float) override {}
    float GetMusicVolume() override { return 1.0f; }
    void Update() override {}
    core::ptr<audio::ISample> CreateSample(const core::ptr<io::IStream>&) override { return {}; }
    core::ptr<audio::IStream> CreateStream(const core::ptr<io::IStream>&) override { return {}; }
    core::ptr<audio::IMusic> CreateMusic(const core::ptr<io::IStream>&) override { return {}; }
    int PlaySample(const core::ptr<audio::ISample>&, float, bool) override { return 0; }
    void StopChannel(int) override {}
    void SetChannelVolume(int, float) override {}
    void PlayStream(const core::ptr<audio::IStream>&, bool) override {}
    void StopStream(const core::ptr<audio::IStream>&) override {}
    void PlayMusic(const core::ptr<audio::IMusic>&, bool) override {}
    void StopMusic(const core::ptr<audio::IMusic>&) override {}
    void Pause(bool paused) override { Events::Add(paused ? "audio.Pause(1)" : "audio.Pause(0)"); }
};

class FakeMouse : public input::IMouse
{
public:
    void Update() override { Events::Add("mouse.Update"); }
    int GetX() const override { return x; }
    int GetY() const override { return y; }
    std::pair<float, float> GetPosition() const override
    {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    bool GetButton(int) const override { return false; }
    void SetPosition(int newX, int newY) override
    {
        x = newX;
        y = newY;
    }

    int x = 0;
    int y = 0;
};

// Evaluates nothing; records the code and functions it is given among the
// other events, as "script.Eval(code)".
class FakeScriptEngine : public testsupport::RecordingScriptEngine
{
public:
    void Record(const std::string& entry) override { Events::Add("script." + entry); }
};

} // namespace app_test
