/*
 * Collects from a board shape the positions of its existing cells, of its plated cells grouped by
 * plate count, and of its frame pieces. Each non-existing position in and around the grid gets the
 * pieces the registry gives for its neighbour pattern.
 */
#include "zk/screens/FrameLayout.h"

namespace zk
{
namespace
{

// A shared empty list, so the accessors can return by reference for a bad argument.
const FrameLayout::Positions none;

} // namespace

FrameLayout::FrameLayout(const BoardShape& shape, const PatternRegistry& patterns)
{
    for (int y = 0; y < shape.Height(); ++y)
    {
        for (int x = 0; x < shape.Width(); ++x)
        {
            const BoardShape::Cell& cell = shape.At(x, y);
            if (!cell.exists)
            {
                continue;
            }
            m_cells.push_back({x, y});
            // Cells with plate counts outside 1 to MaxPlates appear only among the plain cells.
            if (cell.plates >= 1 && cell.plates <= FramePictures::MaxPlates)
            {
                m_plated[cell.plates - 1].push_back({x, y});
            }
        }
    }
    // Runs from -1 to the size inclusive, so the ring one cell outside the grid gets pieces too.
    for (int y = -1; y <= shape.Height(); ++y)
    {
        for (int x = -1; x <= shape.Width(); ++x)
        {
            if (shape.Exists(x, y))
            {
                continue;
            }
            // One pattern may yield several pieces; any index outside the piece range is dropped.
            for (int piece : patterns.Find(shape.PatternAt(x, y)))
            {
                if (piece >= 0 && piece < FramePictures::PieceCount)
                {
                    m_pieces[piece].push_back({x, y});
                }
            }
        }
    }
}

const FrameLayout::Positions& FrameLayout::PlatedCells(int plates) const
{
    return plates >= 1 && plates <= FramePictures::MaxPlates ? m_plated[plates - 1] : none;
}

const FrameLayout::Positions& FrameLayout::PiecePositions(int piece) const
{
    return piece >= 0 && piece < FramePictures::PieceCount ? m_pieces[piece] : none;
}

} // namespace zk
