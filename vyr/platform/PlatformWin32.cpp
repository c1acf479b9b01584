/*
 * Drives the game window and its message loop on the port::win32 layer and fills the shared Input
 * block. CreateWindow makes the window windowed, starts the renderer in the chosen mode, then
 * applies the full screen style. Each message taken goes first to WindowProc, for what the window
 * handles, then to HandleTakenMessage, which turns quit, typed characters and mouse buttons into
 * application calls and Input fields.
 */
#include "vyr/platform/PlatformWin32.h"

#include "port/win32/Cursor.h"
#include "port/win32/Folders.h"
#include "port/win32/SystemInfo.h"
#include "port/win32/Time.h"
#include "port/win32/Window.h"
#include "port/win32/WindowClass.h"
#include "port/win32/WindowManager.h"
#include "vyr/core/Log.h"
#include "vyr/platform/Application.h"
#include "vyr/render/Render.h"

#include <cstdlib>

namespace platform
{
namespace
{

using port::win32::Message;
using port::win32::MessageType;

void LogSystem()
{
    const port::win32::SystemVersion version = port::win32::GetSystemVersion();
    const port::win32::MemoryStatus memory = port::win32::GetMemoryStatus();
    core::Log* log = core::Log::Instance();
    log->Write("OS: " + version.name + " " + version.release);
    // Shifting by 10 gives kibibytes: 8589934592 bytes print as 8388608K.
    log->Write("Memory: " + std::to_string(memory.totalBytes >> 10) + "K total, " +
               std::to_string(memory.availableBytes >> 10) + "K free\n");
}

// Backspace, tab, line feed, carriage return and escape reach the game only
// as key presses.
bool IsKeyOnlyCharacter(std::uint32_t code)
{
    return code == 8 || code == 9 || code == 10 || code == 13 || code == 27;
}

} // namespace

PlatformWin32::PlatformWin32()
{
    LogSystem();
}

PlatformWin32::~PlatformWin32() = default;

void PlatformWin32::Sleep(int milliseconds)
{
    // Zero and negative values skip the call, so no negative count is cast to a huge unsigned
    // wait.
    if (milliseconds > 0)
    {
        port::win32::Sleep(static_cast<std::uint32_t>(milliseconds));
    }
}

void PlatformWin32::CreateWindow(int width, int height, int bitsPerPixel, bool fullscreen,
                                 const std::string& title)
{
    m_windowClass = port::win32::RegisterClass(title);
    // A null registration ends the process here; FailWindowCreation never returns, so no later
    // step runs after a failure.
    if (!m_windowClass)
    {
        FailWindowCreation("Error: Can't register window class");
    }
    m_windowedRect = port::win32::CenteredRect(width, height);
    // Made windowed whatever the mode; full screen comes from ApplyWindowStyle once the renderer
    // is up.
    m_window = port::win32::CreateWindow(title, m_windowedRect, false);
    if (!m_window)
    {
        FailWindowCreation("Can't create window");
    }
    m_fullscreen = fullscreen && CanBeFullscreen();
    core::Log::Instance()->Write("WM_CREATE event");
    port::win32::ShowWindow(m_window, port::win32::ShowCommand::Show);
    // The focus may arrive while the window is made; the application hears of it now.
    for (const Message& activation : port::win32::TakeActivationMessages())
    {
        // These reach the application only when CreateWindow runs inside Run, since m_application
        // is null before Run sets it.
        WindowProc(activation);
    }
    render::Render* renderer = render::Render::Instance();
    if (!renderer->GetImplementation())
    {
        FailWindowCreation("No render implementation found");
    }
    // The renderer starts in the mode just decided, before the window takes the matching style.
    if (!renderer->Init(m_window, width, height, bitsPerPixel, m_fullscreen))
    {
        FailWindowCreation("Can't init render");
    }
    ApplyWindowStyle();
}

void PlatformWin32::FailWindowCreation(const char* reason)
{
    core::Log::Instance()->Write(reason);
    CloseWindow();
    std::exit(EXIT_FAILURE);
}

void PlatformWin32::ApplyWindowStyle()
{
    port::win32::SetWindowFullscreen(m_window, m_fullscreen, m_windowedRect);
}

bool PlatformWin32::CanBeFullscreen() const
{
    if (port::win32::CanBeFullscreen(m_window))
    {
        return true;
    }
    core::Log::Instance()->Write(
        "Full screen needs a window manager that offers it: the window stays "
        "as it is");
    return false;
}

void PlatformWin32::SetFullscreen(bool fullscreen)
{
    // No change, or a refused switch to full screen, returns early; CanBeFullscreen runs, and
    // logs, only when full screen is asked for.
    if (fullscreen == m_fullscreen || (fullscreen && !CanBeFullscreen()))
    {
        return;
    }
    if (!m_fullscreen)
    {
        // Back in windowed mode the window returns to where the user left it.
        m_windowedRect = port::win32::GetWindowRect(m_window);
    }
    m_fullscreen = fullscreen;
    ApplyWindowStyle();
    // The renderer is told only when it has an implementation, the application whenever Run has
    // set it.
    if (render::Render::Instance()->GetImplementation())
    {
        render::Render::Instance()->SetFullscreen(fullscreen);
    }
    if (m_application)
    {
        m_application->ResetRender();
    }
}

void PlatformWin32::CloseWindow()
{
    port::win32::CloseWindow(m_window);
}

void PlatformWin32::Run(Application* application)
{
    m_application = application;
    application->Init();
    // Each turn takes at most one pending message and then always runs one Frame, so a burst of
    // messages is drained one per frame.
    while (application->IsRunning())
    {
        Message message{MessageType::Quit};
        if (port::win32::PeekMessage(message))
        {
            // WindowProc runs first: Quit, Char and button messages go through DefWindowProc there
            // before HandleTakenMessage acts on them.
            WindowProc(message);
            HandleTakenMessage(message);
        }
        application->Frame();
    }
    application->Shutdown();
}

void PlatformWin32::WindowProc(const Message& message)
{
    switch (message.type)
    {
    // Close is not passed to DefWindowProc: the application decides, and the base Application
    // stops on Quit.
    case MessageType::Close:
        if (m_application)
        {
            m_application->Quit();
        }
        break;
    case MessageType::ActivateApp:
        // A wParam of 1 activates; any other value deactivates.
        if (m_application && message.wParam == 1)
        {
            m_application->OnActivate();
        }
        else if (m_application)
        {
            m_application->OnDeactivate();
        }
        break;
    case MessageType::Size:
        core::Log::Instance()->Write("WM_SIZE event");
        break;
    case MessageType::KeyDown:
    case MessageType::KeyUp:
        // Codes of 256 and above are ignored; the messages handled in these cases never reach
        // DefWindowProc.
        if (message.wParam < m_keys.size())
        {
            m_keys[message.wParam] = message.type == MessageType::KeyDown ? 1 : 0;
        }
        break;
    default:
        port::win32::DefWindowProc(m_window, message);
        break;
    }
}

void PlatformWin32::HandleTakenMessage(const Message& message)
{
    switch (message.type)
    {
    case MessageType::Quit:
        // m_application is never null here: HandleTakenMessage runs only from Run, after it is
        // set.
        m_application->Quit();
        break;
    case MessageType::Char:
        if (!IsKeyOnlyCharacter(message.wParam))
        {
            // Only the low byte is kept: a code of 0x1E9 is stored as 0xE9.
            GetInput().typedCharacters.push_back(static_cast<char>(message.wParam & 0xff));
        }
        break;
    case MessageType::LButtonDown:
    case MessageType::LButtonUp:
        SetButton(0, message.type == MessageType::LButtonDown);
        break;
    case MessageType::RButtonDown:
    case MessageType::RButtonUp:
        SetButton(1, message.type == MessageType::RButtonDown);
        break;
    case MessageType::MButtonDown:
    case MessageType::MButtonUp:
        SetButton(2, message.type == MessageType::MButtonDown);
        break;
    default:
        break;
    }
}

void PlatformWin32::SetButton(int index, std::uint8_t state)
{
    if (GetInput().mouseEnabled)
    {
        // Changes arriving while the mouse driver has not enabled input are dropped, not queued.
        GetInput().buttons[index] = state;
    }
}

bool PlatformWin32::IsKeyDown(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < static_cast<int>(m_keys.size()) &&
           m_keys[static_cast<std::size_t>(virtualKey)] != 0;
}

std::string PlatformWin32::GetSettingsFolder(int, const std::string& name)
{
    // The game keeps no files for all users: both scopes give the user's folder.
    std::string folder = port::win32::GetPreferenceFolder(name);
    // An empty answer means no user folder; the fallback is relative to the working directory and
    // ends with a slash.
    if (folder.empty())
    {
        folder = "./" + name + "/";
        port::win32::CreateDirectory(folder);
        core::Log::Instance()->Write("No settings folder for the user, using " + folder);
    }
    return folder;
}

void PlatformWin32::SetIcon(const std::string& fileName)
{
    port::win32::SetWindowIcon(m_window, fileName);
}

void PlatformWin32::SetTitle(const std::string& title)
{
    port::win32::SetWindowText(m_window, title);
}

void PlatformWin32::ShowSystemCursor(bool show)
{
    if (show)
    {
        port::win32::ShowCursor(true);
        return;
    }
    // Hiding repeats until the returned count is negative, however many shows came before; showing
    // makes a single call.
    while (port::win32::ShowCursor(false) >= 0)
    {
    }
}

void PlatformWin32::SetWallpaper(const std::string&, bool) {}

} // namespace platform
