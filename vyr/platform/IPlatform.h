#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace platform
{

class Application;

// Everything the engine needs from the operating system, with the raw input
// that the platform's message loop gathers for the input drivers.
class IPlatform
{
public:
    // Filled by the message loop, read by the input drivers.
    struct Input
    {
        // Set by the mouse driver; button changes are recorded only while set.
        bool mouseEnabled = false;
        // Left, right, middle: 1 while down.
        std::uint8_t buttons[3] = {0, 0, 0};
        // Typed characters, oldest first.
        std::deque<char> typedCharacters;
    };

    virtual ~IPlatform() = default;

    virtual void Sleep(int milliseconds) = 0;
    // Opens the game window and starts the renderer on it.
    virtual void CreateWindow(int width, int height, int bitsPerPixel, bool fullscreen,
                              const std::string& title) = 0;
    // Full screen only when the system can give it; otherwise the window stays
    // as it is.
    virtual void SetFullscreen(bool fullscreen) = 0;
    // Whether the window is in full screen now.
    virtual bool IsFullscreen() const = 0;
    virtual void CloseWindow() = 0;
    // The application's start-up, its message and frame loop, and its shutdown.
    virtual void Run(Application* application) = 0;
    // The named settings folder, created when missing. Scope 0 is the current
    // user's (the only one the game asks for), 1 all users'.
    virtual std::string GetSettingsFolder(int scope, const std::string& name) = 0;
    virtual void SetIcon(const std::string& fileName) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    virtual void SetWallpaper(const std::string& fileName, bool stretched) = 0;

    Input& GetInput() { return m_input; }

private:
    Input m_input;
};

} // namespace platform
