/*
 * Step scans the state grid column by column. Each front cell marks its untouched in-board
 * neighbours as reached, becomes passed, and acts on its cell if that cell is a target. After the
 * scan, reached cells become the front. The front thus grows one ring per step, removing a ball or
 * inserting a bomb at each target it meets.
 */
#include "zk/board/Wave.h"

#include "zk/board/Board.h"

#include <array>
#include <utility>

namespace zk
{
namespace
{

// The neighbours a front cell reaches, in the order it reaches them.
constexpr std::array<std::pair<int, int>, 8> neighbours = {{
    {-1, -1},
    {-1, 0},
    {0, -1},
    {1, 1},
    {1, 0},
    {0, 1},
    {1, -1},
    {-1, 1},
}};

// The map character of the ball an inserting wave puts in: the bomb.
constexpr char bombChar = 'b';

} // namespace

Wave::Wave(int x, int y, Board& board)
    : m_x(x), m_y(y), m_targets(new game::Board<bool>(board.GetWidth(), board.GetHeight())),
      m_state(new game::Board<unsigned>(board.GetWidth(), board.GetHeight())), m_board(&board)
{
    m_state->At(x, y) = Front;
}

void Wave::Reach(int x, int y)
{
    // Only untouched cells change, so passed and front cells are never reached again.
    unsigned& state = m_state->At(x, y);
    if (state == Untouched)
    {
        state = Reached;
    }
}

bool Wave::Step()
{
    game::Board<unsigned>& state = *m_state;
    bool front = false;
    for (int i = 0; i < static_cast<int>(state.GetWidth()); ++i)
    {
        for (int j = 0; j < static_cast<int>(state.GetHeight()); ++j)
        {
            unsigned& cell = state.At(i, j);
            if (cell != Front)
            {
                continue;
            }
            front = true;
            for (const auto& [dx, dy] : neighbours)
            {
                if (state.Contains(i + dx, j + dy))
                {
                    // Neighbours turn reached, not front, so cells found during this scan are not
                    // expanded until the next step.
                    Reach(i + dx, j + dy);
                }
            }
            cell = Passed;
            if (m_targets->At(i, j))
            {
                ActOn(i, j);
            }
        }
    }
    for (unsigned& cell : state)
    {
        if (cell == Reached)
        {
            cell = Front;
        }
    }
    // True only for a call that finds no front: on a 1×1 board the first call acts on the only
    // cell and returns false, and the second returns true.
    return !front;
}

void Wave::ActOn(int x, int y)
{
    if (m_removes)
    {
        m_board->RemoveBall(x, y, false);
        if (!m_effect.empty())
        {
            m_board->SpawnEffect(x, y, m_effect);
        }
        return;
    }
    m_board->InsertBall(x, y, bombChar);
}

} // namespace zk
