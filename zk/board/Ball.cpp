/*
 * Implements the base ball: its cell, its target cell, its value, its lock and hover state, and
 * the sprite it drives. Place and SetTarget move it on the grid, while Draw and HitTest use the
 * cell corner plus the draw offset. The virtual hooks do nothing, or the simplest thing, for plain
 * balls.
 */
#include "zk/board/Ball.h"

#include "vyr/game/Sprite.h"

namespace zk
{

Ball::Ball(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize, std::uint32_t value)
    : m_value(value), m_sprite(sprite), m_cellSize(cellSize)
{
}

Ball::~Ball() = default;

void Ball::Place(int x, int y)
{
    m_placed = true;
    m_x = x;
    m_y = y;
    if (m_sprite)
    {
        // The sprite rests at the cell corner; Draw adds the offset only while drawing.
        m_sprite->MoveTo(CellCorner());
    }
}

math::Point Ball::CellCorner() const
{
    return {static_cast<float>(m_x) * m_cellSize.x, static_cast<float>(m_y) * m_cellSize.y};
}

void Ball::SetTarget(int x, int y)
{
    m_targetX = x;
    m_targetY = y;
}

void Ball::SetAnimation(const std::string& name)
{
    if (m_sprite)
    {
        m_sprite->SetAnimation(name);
    }
}

void Ball::SetPaused(bool paused)
{
    if (m_sprite)
    {
        m_sprite->HideEffects(paused);
    }
}

bool Ball::HitTest(const math::Point& point) const
{
    const math::Point corner = CellCorner();
    const float left = corner.x + m_drawOffset.x;
    const float top = corner.y + m_drawOffset.y;
    // Example: cell 2,1 of a 40×40 grid with offset 0,-10 covers x from 80 to 120 and y from 30 to
    // 70.
    return point.x >= left && point.x <= left + m_cellSize.x && point.y >= top &&
           point.y <= top + m_cellSize.y;
}

void Ball::Update(std::uint32_t now)
{
    if (m_sprite)
    {
        m_sprite->Update(now);
    }
}

void Ball::Draw()
{
    if (!m_placed || !m_sprite)
    {
        return;
    }
    const math::Point corner = CellCorner();
    m_sprite->MoveTo(corner.x + m_drawOffset.x, corner.y + m_drawOffset.y);
    m_sprite->Draw();
    // Moved back so that between frames the sprite's stored position stays the cell corner.
    m_sprite->MoveTo(corner);
}

void Ball::SetHighlighted(bool on)
{
    if (on == m_highlighted)
    {
        return;
    }
    SetAnimation(HighlightAnimation(on));
    m_highlighted = on;
}

void Ball::SetMouseOver(bool on)
{
    if (on == m_mouseOver)
    {
        return;
    }
    // Leaving the hover uses the base Ball::HighlightAnimation, so every kind goes back to "over"
    // or "default".
    SetAnimation(on ? "mouse_over" : Ball::HighlightAnimation(m_highlighted));
    m_mouseOver = on;
}

std::string Ball::HighlightAnimation(bool on) const
{
    return on ? "over" : "default";
}

void Ball::Activate(Board&) {}

void Ball::OnRemove(Board& board)
{
    // By default, removing a ball does what clicking it does.
    Activate(board);
}

void Ball::SetBoard(Board*) {}

bool Ball::IsAlive(std::uint32_t) const
{
    return true;
}

std::string_view Ball::GetKindName() const
{
    return "default";
}

bool Ball::Matches(const Ball& other) const
{
    return other.m_value == m_value;
}

bool BallsMatch(const core::ptr<Ball>& a, const core::ptr<Ball>& b)
{
    // Both directions must agree, so either kind can refuse a match.
    return a && b && a->Matches(*b) && b->Matches(*a);
}

} // namespace zk
