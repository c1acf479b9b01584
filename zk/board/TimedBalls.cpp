/*
 * Turns the frame clock into periodic calls of Act. Update waits one period past the last action
 * stamp, calls Act only while the board is neither paused nor over, and moves the stamp either
 * way, so paused periods are skipped rather than caught up. Without a board from SetBoard, Update
 * does nothing. The replater alternates between plating its own cell and plating its in-board
 * neighbours. The bad-ball maker plates its cell and puts a new maker, with a sprite from
 * CopyBallSprite, on a neighbouring ball of value 9 or less.
 */
#include "zk/board/TimedBalls.h"

#include "vyr/core/FrameTimer.h"
#include "vyr/core/Random.h"
#include "vyr/io/Config.h"
#include "zk/board/BallSprite.h"
#include "zk/board/Board.h"

namespace zk
{
namespace
{

constexpr std::uint32_t defaultActionPeriod = 5000;

std::uint32_t ActionPeriod(const char* setting)
{
    const std::uint32_t period = core::Config::Instance()->Get(setting).AsUInt32();
    return period != 0 ? period : defaultActionPeriod;
}

} // namespace

TimedBall::TimedBall(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                     std::uint32_t value, const char* periodSetting)
    : SpecialBall(sprite, cellSize, value), m_actionPeriod(ActionPeriod(periodSetting))
{
}

void TimedBall::Update(std::uint32_t now)
{
    // Acts only once a full period has passed since the stamp: with stamp 10000 and period 5000 it
    // first passes at 15000, and a clock at or before the stamp does nothing.
    if (!m_board || now <= m_lastActionTime || now - m_lastActionTime < m_actionPeriod)
    {
        return;
    }
    if (!m_board->IsPaused() && !m_board->IsLevelOver())
    {
        Act(now);
    }
    m_lastActionTime = now;
}

void TimedBall::SetBoard(Board* board)
{
    m_board = board;
}

ReplaterBall::ReplaterBall(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                           std::uint32_t value)
    : TimedBall(sprite, cellSize, value, "replater_action_period")
{
}

void ReplaterBall::Act(std::uint32_t)
{
    if (!m_neighboursNext)
    {
        m_board->AddPlate(GetX(), GetY());
        m_neighboursNext = true;
        return;
    }
    for (int dx = -1; dx <= 1; ++dx)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            if ((dx != 0 || dy != 0) && m_board->Contains(GetX() + dx, GetY() + dy))
            {
                m_board->AddPlate(GetX() + dx, GetY() + dy);
            }
        }
    }
    m_neighboursNext = false;
}

MakeBadBall::MakeBadBall(const core::ptr<game::Sprite>& sprite, const math::Point& cellSize,
                         std::uint32_t value)
    : TimedBall(sprite, cellSize, value, "makebadball_action_period")
{
}

void MakeBadBall::SetBoard(Board* board)
{
    TimedBall::SetBoard(board);
    // Restarts the period at attachment, so the first action comes a full period after the ball
    // joins a board.
    m_lastActionTime = core::FrameTimer::Instance()->Now();
}

void MakeBadBall::Act(std::uint32_t now)
{
    m_board->AddPlate(GetX(), GetY());
    core::Random& random = *core::Random::Instance();
    const int x = random.Int(GetX() - 1, GetX() + 1);
    const int y = random.Int(GetY() - 1, GetY() + 1);
    // The draw covers the 3×3 square, its own cell included; drawing the own cell or a cell off
    // the board spreads nothing this period.
    if ((x == GetX() && y == GetY()) || !m_board->Contains(x, y))
    {
        return;
    }
    const core::ptr<Ball> victim = m_board->GetBall(x, y);
    if (!victim || victim->GetValue() > 9)
    {
        return;
    }
    const core::ptr<MakeBadBall> maker(
        new MakeBadBall(CopyBallSprite(GetSprite()), GetCellSize(), GetValue()));
    maker->m_board = m_board;
    // With the stamp at now + period, the copy first passes Update's checks at now + 2 periods;
    // for example, now 20000 and period 5000 give 30000.
    maker->m_lastActionTime = now + m_actionPeriod;
    m_board->PutBall(x, y, maker);
}

} // namespace zk
