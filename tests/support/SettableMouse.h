#pragma once

#include "vyr/input/IMouse.h"
#include "vyr/input/Mouse.h"
#include "vyr/math/IntConversion.h"

#include <array>
#include <utility>

namespace testsupport
{

// A mouse whose pointer and buttons the test sets by hand. The pointer keeps
// fractions, as a scaled pointer does; SetPosition moves it at once.
class SettableMouse : public input::IMouse
{
public:
    // The one installed in the mouse facade, which owns its driver until exit.
    static SettableMouse& Installed()
    {
        static SettableMouse* mouse = []
        {
            auto* fake = new SettableMouse();
            input::Mouse::Instance()->SetImplementation(fake);
            return fake;
        }();
        return *mouse;
    }

    void Update() override {}
    int GetX() const override { return math::TruncateToInt(x); }
    int GetY() const override { return math::TruncateToInt(y); }
    std::pair<float, float> GetPosition() const override { return {x, y}; }
    bool GetButton(int index) const override
    {
        return index >= 0 && index < static_cast<int>(buttons.size()) && buttons[index];
    }
    bool IsOutsideWindow() const override { return outsideWindow; }
    void SetPosition(int newX, int newY) override
    {
        x = static_cast<float>(newX);
        y = static_cast<float>(newY);
    }

    float x = 0.0f;
    float y = 0.0f;
    std::array<bool, 3> buttons{};
    bool outsideWindow = false;
};

} // namespace testsupport
