#pragma once

#include "zk/board/Board.h"

#include <cstdint>
#include <cstdlib>

namespace fuzzing
{

// Every ball stands in the cell that holds it and aims at most one cell down,
// and the plates left equal the plates on the board; aborts otherwise.
inline void CheckBoard(const zk::Board& board)
{
    std::uint32_t plates = 0;
    for (unsigned x = 0; x < board.GetWidth(); ++x)
    {
        for (unsigned y = 0; y < board.GetHeight(); ++y)
        {
            const int column = static_cast<int>(x);
            const int row = static_cast<int>(y);
            plates += static_cast<std::uint32_t>(board.GetCell(column, row).plates);
            const core::ptr<zk::Ball> ball = board.GetBall(column, row);
            if (!ball)
            {
                continue;
            }
            const int dx = ball->GetTargetX() - column;
            const int dy = ball->GetTargetY() - row;
            if (ball->GetX() != column || ball->GetY() != row || dx < -1 || dx > 1 || dy < 0 ||
                dy > 1 || (dy == 0 && dx != 0))
            {
                std::abort();
            }
        }
    }
    if (plates != board.GetPlatesLeft())
    {
        std::abort();
    }
}

} // namespace fuzzing
