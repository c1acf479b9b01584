#pragma once

#include <string>

namespace input
{

// Keys by Windows virtual-key code, and the characters typed.
class IKeyboard
{
public:
    virtual ~IKeyboard() = default;

    virtual void Update() = 0;
    virtual bool IsKeyDown(int virtualKey) const = 0;
    // Every character typed since the previous call, oldest first.
    virtual std::string GetTypedText() = 0;
};

} // namespace input
