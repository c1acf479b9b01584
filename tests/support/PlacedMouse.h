#pragma once

#include "vyr/input/IMouse.h"
#include "vyr/input/Mouse.h"

#include <utility>

namespace testsupport
{

// A pointer the test places by hand.
class PlacedMouse : public input::IMouse
{
public:
    // The one installed in the mouse facade, which owns its driver until exit.
    static PlacedMouse& Installed()
    {
        static PlacedMouse* mouse = []
        {
            auto* fake = new PlacedMouse();
            input::Mouse::Instance()->SetImplementation(fake);
            return fake;
        }();
        return *mouse;
    }

    void Update() override {}
    int GetX() const override { return static_cast<int>(x); }
    int GetY() const override { return static_cast<int>(y); }
    std::pair<float, float> GetPosition() const override { return {x, y}; }
    bool GetButton(int) const override { return false; }
    void SetPosition(int newX, int newY) override
    {
        x = static_cast<float>(newX);
        y = static_cast<float>(newY);
    }

    float x = 0.0f;
    float y = 0.0f;
};

} // namespace testsupport
