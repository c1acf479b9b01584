#pragma once

#include "port/win32/Geometry.h"
#include "port/win32/Messages.h"
#include "vyr/platform/IPlatform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace port::win32
{
class WindowClass;
}

namespace platform
{

// The platform on the port::win32 layer: one game window registered under
// its title, the message and frame loop (at most one message per turn, never
// waiting), the key table indexed by Windows virtual-key codes, the raw input
// block for the input drivers, and the per-user settings folder.
class PlatformWin32 : public IPlatform
{
public:
    // Logs the operating system and the memory size.
    PlatformWin32();
    // Lets the window class registration go; the window stays until the process ends.
    ~PlatformWin32() override;

    PlatformWin32(const PlatformWin32&) = delete;
    PlatformWin32& operator=(const PlatformWin32&) = delete;

    void Sleep(int milliseconds) override;
    // Registers the window class under the title (or takes the registration
    // this process made already). The window opens in full screen when asked
    // and the display can give it, else windowed. When the class is held by another process or
    // the window or the renderer cannot be made, logs why, closes the window
    // and ends the process with exit code 1.
    void CreateWindow(int width, int height, int bitsPerPixel, bool fullscreen,
                      const std::string& title) override;
    // Stays windowed, and logs why, when the display cannot give full screen.
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return m_fullscreen; }
    // Minimises the window; it is not destroyed.
    void CloseWindow() override;
    void Run(Application* application) override;
    // The current user's folder for either scope; falls back to
    // "./" + name + "/" (logged) when the user has no such folder.
    std::string GetSettingsFolder(int scope, const std::string& name) override;
    void SetIcon(const std::string& fileName) override;
    void SetTitle(const std::string& title) override;
    void ShowSystemCursor(bool show) override;
    // Does nothing.
    void SetWallpaper(const std::string& fileName, bool stretched) override;

    // Null until the window is made.
    SDL_Window* GetWindowHandle() const { return m_window; }
    // Whether the key with this virtual-key code is down; false outside 0..255.
    bool IsKeyDown(int virtualKey) const;
    // Puts the window in its current mode: full screen or at its windowed place.
    void ApplyWindowStyle();

private:
    // What the window itself does with a message.
    void WindowProc(const port::win32::Message& message);
    // What the loop does with the message it took, after the window.
    void HandleTakenMessage(const port::win32::Message& message);
    void SetButton(int index, std::uint8_t state);
    // Logs why not when it cannot.
    bool CanBeFullscreen() const;
    [[noreturn]] void FailWindowCreation(const char* reason);

    Application* m_application = nullptr;
    std::shared_ptr<port::win32::WindowClass> m_windowClass;
    SDL_Window* m_window = nullptr;
    port::win32::Rect m_windowedRect;
    bool m_fullscreen = false;
    std::array<std::uint8_t, 256> m_keys{};
};

} // namespace platform
