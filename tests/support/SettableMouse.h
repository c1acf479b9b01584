#pragma once

#include "vyr/input/IMouse.h"

#include <array>
#include <utility>

namespace testsupport
{

// A mouse whose pointer and buttons the test sets by hand. SetPosition moves
// the pointer at once.
class SettableMouse : public input::IMouse
{
public:
    void Update() override {}
    int GetX() const override { return x; }
    int GetY() const override { return y; }
    std::pair<float, float> GetPosition() const override
    {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    bool GetButton(int index) const override
    {
        return index >= 0 && index < static_cast<int>(buttons.size()) && buttons[index];
    }
    void SetPosition(int newX, int newY) override
    {
        x = newX;
        y = newY;
    }

    int x = 0;
    int y = 0;
    std::array<bool, 3> buttons{};
};

} // namespace testsupport
