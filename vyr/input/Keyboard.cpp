/*
 * Forwards each keyboard call to the owned driver. When none is installed, it answers that no key
 * is down and no text was typed.
 */
#include "vyr/input/Keyboard.h"

namespace input
{

Keyboard::Keyboard() = default;

Keyboard::~Keyboard() = default;

void Keyboard::SetImplementation(IKeyboard* implementation)
{
    // reset deletes the previous driver before holding the new one; null uninstalls.
    m_implementation.reset(implementation);
}

void Keyboard::Update()
{
    if (m_implementation)
    {
        m_implementation->Update();
    }
}

bool Keyboard::IsKeyDown(int virtualKey) const
{
    return m_implementation && m_implementation->IsKeyDown(virtualKey);
}

std::string Keyboard::GetTypedText()
{
    return m_implementation ? m_implementation->GetTypedText() : std::string();
}

} // namespace input
