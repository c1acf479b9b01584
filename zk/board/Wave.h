#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/game/Board.h"

#include <cstdint>
#include <string>

namespace zk
{

class Board;

// A ring growing from its origin by one cell in every direction per board
// step, acting on the target cells it reaches: a removing wave removes their
// balls, an inserting one puts a bomb into each. Copies share the grids.
class Wave
{
public:
    // A cell's progress: untouched, front (acts in the next step), passed,
    // reached in this step (front of the next).
    enum State : unsigned
    {
        Untouched = 0,
        Front = 1,
        Passed = 2,
        Reached = 3,
    };

    // An inserting wave from (x, y) without targets, its grids of the
    // board's size.
    Wave(int x, int y, Board& board);

    // An untouched cell inside the grid becomes reached.
    void Reach(int x, int y);
    // Acts on the front ring and moves the front one ring out; true once
    // there was no front left (the wave is over).
    bool Step();

    void SetRemoves(bool removes) { m_removes = removes; }
    void SetTarget(int x, int y) { m_targets->At(x, y) = true; }
    // The name of the shared effect started at every cell a removing wave
    // removes; none when empty.
    void SetEffect(const std::string& name) { m_effect = name; }

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    bool Removes() const { return m_removes; }

private:
    void ActOn(int x, int y);

    std::int32_t m_x;
    std::int32_t m_y;
    bool m_removes = false;
    core::ptr<game::Board<bool>> m_targets;
    core::ptr<game::Board<unsigned>> m_state;
    Board* m_board;
    std::string m_effect;
};

} // namespace zk
