/*
 * Keeps a 32 by 32 rectangle that Update moves to the position the mouse service holds, and draws
 * the texture's tile in it through the render implementation unless that position was outside the
 * window.
 */
#include "app/MouseCursor.h"

#include "vyr/input/Mouse.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"

namespace
{

constexpr float cursorSize = 32.0f;

} // namespace

MouseCursor::MouseCursor()
{
    ResetSize();
}

void MouseCursor::ResetSize()
{
    m_rect = math::Rect(0.0f, 0.0f, cursorSize, cursorSize);
}

void MouseCursor::SetTexture(const std::string& name)
{
    m_tile = render::Tile(render::TextureManager::Instance()->Get(name));
}

void MouseCursor::Update()
{
    const input::Mouse* mouse = input::Mouse::Instance();
    // MoveTo shifts only the corner, so the size set by ResetSize stays; SetTexture never moves
    // the rectangle.
    m_rect.MoveTo(static_cast<float>(mouse->GetX()), static_cast<float>(mouse->GetY()));
    m_hidden = mouse->IsOutsideWindow();
}

void MouseCursor::Draw()
{
    if (!m_hidden)
    {
        render::Render::Instance()->GetImplementation()->DrawTile(m_rect, m_tile);
    }
}
