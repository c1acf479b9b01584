/*
 * Samples the pointer of the platform's SDL window through the port's cursor calls. It hides or
 * shows the system pointer as the pointer enters or leaves the client area. Buttons are read from
 * the platform's shared input block, whose mouse recording the constructor switches on.
 */
#include "vyr/input/MouseWin32.h"

#include "port/win32/Cursor.h"
#include "vyr/core/Log.h"
#include "vyr/platform/Platform.h"
#include "vyr/platform/PlatformWin32.h"

namespace input
{
namespace
{

SDL_Window* GameWindow()
{
    const auto* platform =
        dynamic_cast<platform::PlatformWin32*>(platform::Platform::Instance()->GetImplementation());
    return platform ? platform->GetWindowHandle() : nullptr;
}

platform::IPlatform::Input* PlatformInput()
{
    platform::IPlatform* platform = platform::Platform::Instance()->GetImplementation();
    return platform ? &platform->GetInput() : nullptr;
}

bool GameShowsSystemCursor()
{
    return platform::Platform::Instance()->IsSystemCursorShown();
}

} // namespace

MouseWin32::MouseWin32()
{
    if (platform::IPlatform::Input* input = PlatformInput())
    {
        input->mouseEnabled = true;
    }
}

void MouseWin32::Update()
{
    SDL_Window* window = GameWindow();
    const std::optional<port::win32::Point> pointer = port::win32::GetCursorPos(window);
    // A failed pointer reading counts as outside, and the stored position is then left unchanged.
    m_outside = !pointer || !port::win32::PtInRect(port::win32::GetClientRect(window), *pointer);
    if (!m_outside)
    {
        // Hides the pointer only while it is still shown and the game does not want it, so this
        // does not repeat every frame.
        if (m_cursorShown && !GameShowsSystemCursor())
        {
            HideSystemCursor();
        }
        m_x = pointer->x;
        m_y = pointer->y;
    }
    else if (!m_cursorShown && !GameShowsSystemCursor())
    {
        ShowSystemCursor();
    }
}

void MouseWin32::HideSystemCursor()
{
    // Loops until the returned display count falls below zero, where the pointer is hidden,
    // however many shows were stacked.
    while (port::win32::ShowCursor(false) >= 0)
    {
    }
    m_cursorShown = false;
    core::Log::Instance()->Write("SYSTEM CURSOR OFF");
}

void MouseWin32::ShowSystemCursor()
{
    // Loops until the returned display count reaches zero or more, where the pointer shows,
    // however many hides were stacked.
    while (port::win32::ShowCursor(true) < 0)
    {
    }
    m_cursorShown = true;
    core::Log::Instance()->Write("SYSTEM CURSOR ON");
}

std::pair<float, float> MouseWin32::GetPosition() const
{
    return {static_cast<float>(m_x), static_cast<float>(m_y)};
}

bool MouseWin32::GetButton(int index) const
{
    const platform::IPlatform::Input* input = PlatformInput();
    // The range check keeps the index within the three recorded buttons.
    return input && index >= 0 && index < 3 && input->buttons[index] != 0;
}

void MouseWin32::SetPosition(int x, int y)
{
    port::win32::SetCursorPos(GameWindow(), {x, y});
}

} // namespace input
