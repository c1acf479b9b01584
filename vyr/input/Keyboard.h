#pragma once

#include "vyr/core/Singleton.h"
#include "vyr/input/IKeyboard.h"

#include <memory>

namespace input
{

// The process-wide keyboard: forwards to the installed driver, which it owns.
// Without a driver no key is down and nothing is typed.
class Keyboard : public IKeyboard, public core::Singleton<Keyboard>
{
public:
    Keyboard();
    ~Keyboard() override;

    // Takes ownership and deletes the driver installed before.
    void SetImplementation(IKeyboard* implementation);
    IKeyboard* GetImplementation() const { return m_implementation.get(); }

    void Update() override;
    bool IsKeyDown(int virtualKey) const override;
    std::string GetTypedText() override;

private:
    std::unique_ptr<IKeyboard> m_implementation;
};

} // namespace input
