/*
 * Forwards each IPlatform operation of the process-wide facade to the implementation installed
 * once through SetImplementation, which it then owns; calls made before that fall to neutral
 * defaults.
 */
#include "vyr/platform/Platform.h"

namespace platform
{

Platform::Platform() = default;

Platform::~Platform() = default;

void Platform::SetImplementation(IPlatform* implementation)
{
    // Passing null while none is installed leaves the slot empty, so a later call can still
    // install one.
    if (!m_implementation)
    {
        m_implementation.reset(implementation);
    }
}

void Platform::Sleep(int milliseconds)
{
    if (m_implementation)
    {
        m_implementation->Sleep(milliseconds);
    }
}

void Platform::CreateWindow(int width, int height, int bitsPerPixel, bool fullscreen,
                            const std::string& title)
{
    if (m_implementation)
    {
        m_implementation->CreateWindow(width, height, bitsPerPixel, fullscreen, title);
    }
}

void Platform::SetFullscreen(bool fullscreen)
{
    if (m_implementation)
    {
        m_implementation->SetFullscreen(fullscreen);
    }
}

bool Platform::IsFullscreen() const
{
    return m_implementation && m_implementation->IsFullscreen();
}

void Platform::CloseWindow()
{
    if (m_implementation)
    {
        m_implementation->CloseWindow();
    }
}

void Platform::Run(Application* application)
{
    // Without an implementation the application is neither initialised nor run.
    if (m_implementation)
    {
        m_implementation->Run(application);
    }
}

std::string Platform::GetSettingsFolder(int scope, const std::string& name)
{
    if (m_implementation)
    {
        return m_implementation->GetSettingsFolder(scope, name);
    }
    // Unlike the Win32 fallback, this path has no trailing slash and no folder is created.
    return "./" + name;
}

void Platform::SetIcon(const std::string& fileName)
{
    if (m_implementation)
    {
        m_implementation->SetIcon(fileName);
    }
}

void Platform::SetTitle(const std::string& title)
{
    if (m_implementation)
    {
        m_implementation->SetTitle(title);
    }
}

void Platform::ShowSystemCursor(bool show)
{
    // Recorded before forwarding, so IsSystemCursorShown follows the requests even with no
    // implementation.
    m_systemCursorShown = show;
    if (m_implementation)
    {
        m_implementation->ShowSystemCursor(show);
    }
}

void Platform::SetWallpaper(const std::string& fileName, bool stretched)
{
    if (m_implementation)
    {
        m_implementation->SetWallpaper(fileName, stretched);
    }
}

} // namespace platform
