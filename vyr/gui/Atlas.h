#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Rect.h"
#include "vyr/render/Tile.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace gui
{

// A picture assembled from a grid of tiles, each with its own texture. The
// whole picture spans the unit square; cell (x, y) covers x / columns to
// (x + 1) / columns across and y / rows to (y + 1) / rows down.
class Atlas
{
public:
    // A piece of an area: the tile to draw and the part of the drawn
    // rectangle it covers, in fractions 0..1 of the area's width and height.
    struct Piece
    {
        math::Rect rect;
        render::Tile tile;
    };

    struct Tiling
    {
        math::Rect area;
        std::vector<Piece> pieces;
    };

    // Reads the first "atlas" element of the file: "size_x" columns by
    // "size_y" rows, and cells from the "tile" children of "tiles". A missing
    // file or element gives an empty atlas; so do a parse error and a grid
    // size of zero or beyond kMaxCells, both logged.
    explicit Atlas(const std::string& fileName);

    // The pieces of the cells with a tile that overlap the area, edges
    // included, column by column and top to bottom. A piece draws in opaque
    // white the part of its cell's texture rectangle that the area covers.
    // An area of zero width or height gives no pieces.
    Tiling BuildTiles(math::Rect area) const;

    std::uint32_t GetColumns() const { return m_columns; }
    std::uint32_t GetRows() const { return m_rows; }

    static constexpr std::uint64_t kMaxCells = 1 << 20;

private:
    bool ReadSize(const TiXmlElement* atlas, const std::string& fileName);
    void ReadTiles(const TiXmlElement* tiles);
    const core::ptr<render::Tile>& Cell(std::uint32_t x, std::uint32_t y) const;

    std::uint32_t m_columns = 0;
    std::uint32_t m_rows = 0;
    // Column by column: cell (x, y) at x * rows + y; empty for no tile.
    std::vector<core::ptr<render::Tile>> m_cells;
};

} // namespace gui
