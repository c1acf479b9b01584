#pragma once

#include "zk/screens/BoardShape.h"
#include "zk/screens/FramePictures.h"
#include "zk/screens/PatternRegistry.h"

#include <array>
#include <vector>

namespace zk
{

// Where a board view draws each of its pictures: the existing cells, the
// cells by plate count, and the frame pieces on every other position of the
// grid and of the ring around it. Positions are in cells, row by row from the
// top; the ring has x = -1 or the width, or y = -1 or the height.
class FrameLayout
{
public:
    struct Position
    {
        int x;
        int y;
        bool operator==(const Position&) const = default;
    };
    using Positions = std::vector<Position>;

    FrameLayout(const BoardShape& shape, const PatternRegistry& patterns);

    const Positions& Cells() const { return m_cells; }
    // The existing cells with exactly that many plates, 1 to 3; none for
    // another count.
    const Positions& PlatedCells(int plates) const;
    // The positions of a piece, once per listing of the piece in the pattern
    // of the position; none for an index outside the piece table.
    const Positions& PiecePositions(int piece) const;

private:
    Positions m_cells;
    std::array<Positions, FramePictures::MaxPlates> m_plated;
    std::array<Positions, FramePictures::PieceCount> m_pieces;
};

} // namespace zk
