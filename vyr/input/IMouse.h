#pragma once

#include <utility>

namespace input
{

// The pointer, sampled once per frame, in client pixels (0, 0 at the top
// left, y growing downward), and the buttons: 0 left, 1 right, 2 middle.
class IMouse
{
public:
    virtual ~IMouse() = default;

    // Takes a new sample of the pointer.
    virtual void Update() = 0;
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    virtual std::pair<float, float> GetPosition() const = 0;
    virtual bool GetButton(int index) const = 0;
    // Whether the last sample found the pointer outside the window's client
    // area; the position then stays at its last place inside.
    virtual bool IsOutsideWindow() const = 0;
    // Moves the system pointer; the sample changes at the next Update.
    virtual void SetPosition(int x, int y) = 0;
};

} // namespace input
