/*
 * Stores a board shape as a row-major vector of cells, with Index checking bounds for Set and At.
 * It also derives eight-character neighbour patterns through Exists, which never throws.
 */
#include "zk/screens/BoardShape.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

namespace zk
{
namespace
{

struct Offset
{
    int x;
    int y;
};

// Entry i gives the offset for character i of a pattern.
constexpr std::array<Offset, 8> neighbours = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

} // namespace

// Negative sizes clamp to 0, which makes an empty grid where Exists is always false.
BoardShape::BoardShape(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_cells(std::size_t(m_width) * std::size_t(m_height))
{
}

void BoardShape::Set(int x, int y, const Cell& cell)
{
    m_cells[Index(x, y)] = cell;
}

const BoardShape::Cell& BoardShape::At(int x, int y) const
{
    return m_cells[Index(x, y)];
}

bool BoardShape::Exists(int x, int y) const
{
    // Bounds are tested before At, so an outside position gives false instead of throwing.
    return x >= 0 && y >= 0 && x < m_width && y < m_height && At(x, y).exists;
}

std::size_t BoardShape::Index(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    {
        throw std::out_of_range("board shape position outside the grid");
    }
    // In a 5-wide grid, (2, 1) is index 7.
    return std::size_t(y) * std::size_t(m_width) + std::size_t(x);
}

std::string BoardShape::PatternAt(int x, int y) const
{
    // A position whose only existing neighbour is to its right gets "00001000".
    std::string pattern(neighbours.size(), '0');
    for (std::size_t i = 0; i < neighbours.size(); ++i)
    {
        if (Exists(x + neighbours[i].x, y + neighbours[i].y))
        {
            pattern[i] = '1';
        }
    }
    return pattern;
}

} // namespace zk
