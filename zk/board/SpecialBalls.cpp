/*
 * Gives each special ball kind its behaviour by forwarding Activate to the Board method of its
 * shape at the ball's own cell. Row and column pass half-width 0; the block passes 1, with true
 * when activated and false from OnRemove. RemoveColor starts on its "default_" animation for its
 * colour, a token keeps its worth, and a ghost, built without a sprite, lives by an unsigned age
 * check.
 */
#include "zk/board/SpecialBalls.h"

#include "zk/board/Board.h"

namespace zk
{

void RemoveRow::Activate(Board& board)
{
    board.RemoveRow(GetX(), GetY(), 0);
}

void RemoveCol::Activate(Board& board)
{
    board.RemoveColumn(GetX(), GetY(), 0);
}

void RemoveCross::Activate(Board& board)
{
    board.RemoveCross(GetX(), GetY());
}

void RemoveBlock::Activate(Board& board)
{
    board.RemoveBlock(GetX(), GetY(), 1, true);
}

void RemoveBlock::OnRemove(Board& board)
{
    board.RemoveBlock(GetX(), GetY(), 1, false);
}

void RemoveDiagonalLeft::Activate(Board& board)
{
    board.RemoveDiagonalLeft(GetX(), GetY());
}

void RemoveDiagonalRight::Activate(Board& board)
{
    board.RemoveDiagonalRight(GetX(), GetY());
}

void RemoveDiagonalCross::Activate(Board& board)
{
    board.RemoveDiagonalCross(GetX(), GetY());
}

void AddTime::Activate(Board& board)
{
    board.AddTime(GetX(), GetY());
}

void RemoveColor::Activate(Board& board)
{
    board.RemoveColor(GetX(), GetY());
}

RemoveColor::RemoveColor(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                         std::uint32_t color)
    : SpecialBall(sprite, cellSize, color)
{
    SetAnimation(HighlightAnimation(false));
}

std::string RemoveColor::HighlightAnimation(bool on) const
{
    // Colour 3 gives "over_3" when on and "default_3" when off.
    return (on ? "over_" : "default_") + std::to_string(GetValue());
}

Token::Token(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize, int worth)
    : SpecialBall(sprite, cellSize, Value), m_worth(worth)
{
}

Ghost::Ghost(std::uint32_t birthTime, std::uint32_t duration, const math::Point& cellSize)
    : SpecialBall(core::ptr<game::Sprite>(), cellSize, Value), m_duration(duration),
      m_birthTime(birthTime)
{
}

bool Ghost::IsAlive(std::uint32_t now) const
{
    // Birth 1000 with duration 500 is alive up to now 1500; a now before the birth time wraps to a
    // huge age and reads as dead.
    return now - m_birthTime <= m_duration;
}

} // namespace zk
