#pragma once

// A platform and a sound device that stand in for the real ones and record
// what is asked of them in one list of events.

#include "vyr/audio/IDevice.h"
#include "vyr/platform/IPlatform.h"

#include <string>
#include <vector>

namespace testsupport
{

// Everything recorded since the last Clear, in order: "log: <line>" for log
// lines and "<device>.<operation>" for the fakes. The list outlives the
// services, which log while they are destroyed at exit.
class Events
{
public:
    static std::vector<std::string>& List()
    {
        // Allocated once and never deleted, so no destructor runs at exit and later Add calls
        // still find a live list.
        static auto* const events = new std::vector<std::string>();
        return *events;
    }
    static void Add(const std::string& event) { List().push_back(event); }
    static void Clear() { List().clear(); }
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
    // Records the request and keeps the flag that IsFullscreen reports.
    void SetFullscreen(bool fullscreen) override
    {
        Events::Add(fullscreen ? "platform.SetFullscreen(1)" : "platform.SetFullscreen(0)");
        m_fullscreen = fullscreen;
    }
    bool IsFullscreen() const override { return m_fullscreen; }
    void CloseWindow() override {}
    void Run(platform::Application*) override {}
    // Joins root, name and a slash with no checks; for example, root "/tmp/s/" and name "best"
    // give "/tmp/s/best/". The int argument is ignored.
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
    void SetWallpaper(const std::string& fileName, bool stretched) override
    {
        Events::Add("platform.SetWallpaper(" + fileName + (stretched ? ", 1)" : ", 0)"));
    }

private:
    // Relative default, used until SetSettingsRoot is called.
    std::string m_settingsRoot = "./";
    bool m_fullscreen = false;
};

// Every volume reads 1.0 whatever was set, and every Create returns an empty pointer.
// RecordingSound overrides the parts that the script tests check.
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
    // The only operation this fake records, as "audio.Pause(1)" or "audio.Pause(0)".
    void Pause(bool paused) override { Events::Add(paused ? "audio.Pause(1)" : "audio.Pause(0)"); }
};

} // namespace testsupport
