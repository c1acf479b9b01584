#pragma once

#include "vyr/input/IMouse.h"

namespace input
{

// The mouse of the platform window. Update samples the pointer: over the
// client area it becomes the position and the system pointer is hidden
// unless the game asked to show it; elsewhere the position stays where it
// was and the system pointer shows again. Buttons come from the platform's
// input block, which records them from the driver's creation on.
class MouseWin32 : public IMouse
{
public:
    MouseWin32();

    void Update() override;
    int GetX() const override { return m_x; }
    int GetY() const override { return m_y; }
    std::pair<float, float> GetPosition() const override;
    // False outside 0..2.
    bool GetButton(int index) const override;
    bool IsOutsideWindow() const override { return m_outside; }
    void SetPosition(int x, int y) override;

    virtual bool IsSystemCursorHidden() const { return !m_cursorShown; }

private:
    void HideSystemCursor();
    void ShowSystemCursor();

    int m_x = 0;
    int m_y = 0;
    bool m_outside = false;
    // False while this driver keeps the system pointer hidden.
    bool m_cursorShown = true;
};

} // namespace input
