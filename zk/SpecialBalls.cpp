/*
 * Constructs three special ball kinds: colour removers with one animation per colour, tokens that
 * carry a worth, and sprite-less ghosts that expire.
 */
#include "zk/SpecialBalls.h"

namespace zk
{

RemoveColor::RemoveColor(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                         std::uint32_t color)
    : SpecialBall(sprite, cellSize, color)
{
    SetAnimation(HighlightAnimation(false));
}

std::string RemoveColor::HighlightAnimation(bool on) const
{
    // Colour 3 gives "default_3", or "over_3" while highlighted.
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
    // Unsigned subtraction keeps the elapsed time right when the clock wraps; a ghost is still
    // alive at exactly its duration.
    return now - m_birthTime <= m_duration;
}

} // namespace zk
