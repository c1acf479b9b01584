/*
 * Reads keyboard state from the platform singleton. Key presses come through the Win32 platform
 * implementation, and typed characters come from the platform's shared input queue.
 */
#include "vyr/input/KeyboardWin32.h"

#include "vyr/platform/Platform.h"
#include "vyr/platform/PlatformWin32.h"

namespace input
{

bool KeyboardWin32::IsKeyDown(int virtualKey) const
{
    // The cast yields null for any other platform implementation, which then reports every key as
    // up.
    const auto* platform =
        dynamic_cast<platform::PlatformWin32*>(platform::Platform::Instance()->GetImplementation());
    return platform && platform->IsKeyDown(virtualKey);
}

std::string KeyboardWin32::GetTypedText()
{
    platform::IPlatform* platform = platform::Platform::Instance()->GetImplementation();
    if (!platform)
    {
        return {};
    }
    std::deque<char>& queue = platform->GetInput().typedCharacters;
    std::string text(queue.begin(), queue.end());
    // Clearing the queue makes each character come out only once.
    queue.clear();
    return text;
}

} // namespace input
