#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zk
{

// Which positions of a board's grid are cells of its play field, and the
// plates each carries: what the board frame is built from.
class BoardShape
{
public:
    struct Cell
    {
        bool exists = false;
        int plates = 0;
    };

    // A grid without any existing cell.
    BoardShape(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Throw std::out_of_range for a position outside the grid.
    void Set(int x, int y, const Cell& cell);
    const Cell& At(int x, int y) const;

    // Whether (x, y) lies within the grid and is an existing cell.
    bool Exists(int x, int y) const;

    // The neighbour pattern of (x, y), which may lie outside the grid: '1'
    // for each existing neighbour cell, in the order top-left, top,
    // top-right, left, right, bottom-left, bottom, bottom-right.
    std::string PatternAt(int x, int y) const;

private:
    std::size_t Index(int x, int y) const;

    int m_width;
    int m_height;
    std::vector<Cell> m_cells;
};

} // namespace zk
