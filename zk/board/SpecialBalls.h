#pragma once

#include "zk/board/Ball.h"

namespace zk
{

// The base of the kinds that match nothing, not even their own colour.
class SpecialBall : public Ball
{
public:
    using Ball::Ball;

    bool Matches(const Ball&) const override { return false; }
};

class BadBall : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 11;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "badball"; }
};

class RemoveRow : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 12;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "remove_row"; }
    void Activate(Board& board) override;
};

class RemoveCol : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 13;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "remove_col"; }
    void Activate(Board& board) override;
};

class RemoveCross : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 14;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "remove_cross"; }
    void Activate(Board& board) override;
};

class RemoveBlock : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 15;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "remove_block"; }
    void Activate(Board& board) override;
    // A block set off by a removal is a link of a chain.
    void OnRemove(Board& board) override;
};

class RemoveDiagonalLeft : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 17;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "remove_diag"; }
    void Activate(Board& board) override;
};

class RemoveDiagonalRight : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 18;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "remove_diag"; }
    void Activate(Board& board) override;
};

class RemoveDiagonalCross : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 19;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "remove_diag_cross"; }
    void Activate(Board& board) override;
};

class AddTime : public SpecialBall
{
public:
    static constexpr std::uint32_t Code = 20;
    using SpecialBall::SpecialBall;
    std::string_view GetKindName() const override { return "addtime"; }
    void Activate(Board& board) override;
};

// Removes every ball of its colour; its value is that colour.
class RemoveColor : public SpecialBall
{
public:
    // Kind code of a colour drawn from the level's colours; codes
    // FirstColorCode to FirstColorCode + 7 give colours 1 to 8.
    static constexpr std::uint32_t Code = 16;
    static constexpr std::uint32_t FirstColorCode = 23;

    RemoveColor(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                std::uint32_t color);
    std::string_view GetKindName() const override { return "remove_color"; }
    void Activate(Board& board) override;

protected:
    // "over_" or "default_" followed by the colour.
    std::string HighlightAnimation(bool on) const override;
};

// Collected by a click or on reaching the bottom row.
class Token : public SpecialBall
{
public:
    static constexpr std::uint32_t Value = 1000;

    Token(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize, int worth);
    int GetWorth() const { return m_worth; }
    std::string_view GetKindName() const override { return "token"; }

private:
    int m_worth;
};

// Keeps a removed ball's cell taken for a while; has no picture.
class Ghost : public SpecialBall
{
public:
    static constexpr std::uint32_t Value = 9999;

    Ghost(std::uint32_t birthTime, std::uint32_t duration, const math::Point& cellSize);
    void Update(std::uint32_t) override {}
    // Alive while now - birth time <= duration.
    bool IsAlive(std::uint32_t now) const override;
    std::string_view GetKindName() const override { return "default"; }

private:
    std::uint32_t m_duration;
    std::uint32_t m_birthTime;
};

} // namespace zk
