/*
 * Forwards each mouse call to the installed driver. With none set, it gives neutral answers:
 * position 0, 0, buttons up and the pointer inside.
 */
#include "vyr/input/Mouse.h"

namespace input
{

Mouse::~Mouse()
{
    // The driver is held as a raw pointer; only the one held at destruction is deleted.
    delete m_implementation;
}

void Mouse::Update()
{
    if (m_implementation)
    {
        m_implementation->Update();
    }
}

int Mouse::GetX() const
{
    return m_implementation ? m_implementation->GetX() : 0;
}

int Mouse::GetY() const
{
    return m_implementation ? m_implementation->GetY() : 0;
}

std::pair<float, float> Mouse::GetPosition() const
{
    // The value-initialised pair is 0, 0.
    return m_implementation ? m_implementation->GetPosition() : std::pair<float, float>{};
}

bool Mouse::GetButton(int index) const
{
    return m_implementation && m_implementation->GetButton(index);
}

bool Mouse::IsOutsideWindow() const
{
    return m_implementation && m_implementation->IsOutsideWindow();
}

void Mouse::SetPosition(int x, int y)
{
    if (m_implementation)
    {
        m_implementation->SetPosition(x, y);
    }
}

} // namespace input
