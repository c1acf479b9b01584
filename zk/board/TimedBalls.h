#pragma once

#include "zk/board/SpecialBalls.h"

namespace zk
{

// A kind that acts on its board once per period of the frame clock, as long
// as the board is neither paused nor over.
class TimedBall : public SpecialBall
{
public:
    // The period is the setting of that name in ms; 0 or absent gives 5000.
    TimedBall(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
              std::uint32_t value, const char* periodSetting);

    void Update(std::uint32_t now) override;
    void SetBoard(Board* board) override;

protected:
    virtual void Act(std::uint32_t now) = 0;

    Board* m_board = nullptr;
    std::uint32_t m_lastActionTime = 0;
    std::uint32_t m_actionPeriod;
};

// Plates its own cell, one period later the eight cells around it, by turns.
class ReplaterBall : public TimedBall
{
public:
    static constexpr std::uint32_t Code = 21;

    ReplaterBall(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                 std::uint32_t value);
    std::string_view GetKindName() const override { return "replater"; }

protected:
    void Act(std::uint32_t now) override;

private:
    bool m_neighboursNext = false;
};

// Plates its own cell and turns a random neighbouring colour ball into another
// bad-ball maker. Its period starts again at every cell it reaches.
class MakeBadBall : public TimedBall
{
public:
    static constexpr std::uint32_t Code = 22;

    MakeBadBall(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                std::uint32_t value);
    void SetBoard(Board* board) override;
    std::string_view GetKindName() const override { return "makebadballs"; }

protected:
    void Act(std::uint32_t now) override;
};

} // namespace zk
