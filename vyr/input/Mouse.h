#pragma once

#include "vyr/core/Singleton.h"
#include "vyr/input/IMouse.h"

namespace input
{

// The process-wide mouse: forwards to the installed driver, which it deletes
// at exit. Without a driver the pointer is at 0, 0, inside the window, with
// every button up.
class Mouse : public IMouse, public core::Singleton<Mouse>
{
public:
    Mouse() = default;
    ~Mouse() override;

    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    // Takes ownership; a driver installed earlier is not deleted.
    void SetImplementation(IMouse* implementation) { m_implementation = implementation; }
    IMouse* GetImplementation() const { return m_implementation; }

    void Update() override;
    int GetX() const override;
    int GetY() const override;
    std::pair<float, float> GetPosition() const override;
    bool GetButton(int index) const override;
    bool IsOutsideWindow() const override;
    void SetPosition(int x, int y) override;

private:
    IMouse* m_implementation = nullptr;
};

} // namespace input
