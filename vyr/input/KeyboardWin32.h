#pragma once

#include "vyr/input/IKeyboard.h"

namespace input
{

// The keyboard of the platform window: its key table and its queue of typed
// characters, both filled by the platform's message loop.
class KeyboardWin32 : public IKeyboard
{
public:
    void Update() override {}
    bool IsKeyDown(int virtualKey) const override;
    // Empties the platform's typed-character queue.
    std::string GetTypedText() override;
};

} // namespace input
