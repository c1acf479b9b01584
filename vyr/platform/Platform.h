#pragma once

#include "vyr/core/Singleton.h"
#include "vyr/platform/IPlatform.h"

#include <memory>

namespace platform
{

// The process-wide platform: forwards every operation to the installed
// implementation. Without one it does nothing, answers neutrally, and gives
// "./" + name as settings folder.
class Platform : public IPlatform, public core::Singleton<Platform>
{
public:
    Platform();
    ~Platform() override;

    // The first implementation given is kept and owned; later ones are
    // refused and left to the caller.
    void SetImplementation(IPlatform* implementation);
    IPlatform* GetImplementation() const { return m_implementation.get(); }

    // The last value given to ShowSystemCursor through the facade.
    bool IsSystemCursorShown() const { return m_systemCursorShown; }

    void Sleep(int milliseconds) override;
    void CreateWindow(int width, int height, int bitsPerPixel, bool fullscreen,
                      const std::string& title) override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;
    void CloseWindow() override;
    void Run(Application* application) override;
    std::string GetSettingsFolder(int scope, const std::string& name) override;
    void SetIcon(const std::string& fileName) override;
    void SetTitle(const std::string& title) override;
    void ShowSystemCursor(bool show) override;
    void SetWallpaper(const std::string& fileName, bool stretched) override;

private:
    std::unique_ptr<IPlatform> m_implementation;
    bool m_systemCursorShown = false;
};

} // namespace platform
