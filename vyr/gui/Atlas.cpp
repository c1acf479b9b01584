/*
 * Builds an atlas from a cached parsed XML file and splits a requested area into pieces, one per
 * grid cell. The constructor reads the grid size first, which sizes the cell store. Only then does
 * it read tiles, whose coordinates are checked against that size. A failure at either step leaves
 * the atlas with zero columns. BuildTiles walks every cell, keeps those that have a tile and meet
 * the area, and maps the covered part both into fractions of the area and into the tile's texture
 * rectangle.
 */
#include "vyr/gui/Atlas.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/gui/Resources.h"
#include "vyr/io/XmlCache.h"

#include <tinyxml.h>

namespace gui
{
namespace
{

std::uint32_t ReadCount(const TiXmlElement* element, const char* name)
{
    // A missing attribute counts as 0, which ReadSize then rejects as an empty grid.
    const char* text = element->Attribute(name);
    return text ? core::ToUInt(text) : 0;
}

// Whether [c0, c1] and [a0, a1] meet, ends included.
bool Overlaps(float c0, float c1, float a0, float a1)
{
    // The four tests cover both ways of meeting: an end of one range lies inside the other, or one
    // range lies wholly inside the other.
    return (c0 <= a0 && a0 <= c1) || (c0 <= a1 && a1 <= c1) || (a0 <= c0 && c0 <= a1) ||
           (a0 <= c1 && c1 <= a1);
}

// The part of `whole` that `fraction` (0..1 of it) selects.
math::Rect Part(const math::Rect& whole, const math::Rect& fraction)
{
    const float width = whole.Width();
    const float height = whole.Height();
    // The inverse of Relative: fractions of `whole` are turned back into its coordinates.
    return math::Rect(whole.left + fraction.left * width, whole.top + fraction.top * height,
                      whole.left + fraction.right * width, whole.top + fraction.bottom * height);
}

// `inner` in fractions of `outer`'s width and height, from its top-left corner.
math::Rect Relative(const math::Rect& inner, const math::Rect& outer)
{
    const float width = outer.Width();
    const float height = outer.Height();
    // Divides by outer's size. Callers pass either a cell, whose size is not zero once the grid is
    // read, or an area that BuildTiles has checked for zero width and height.
    return math::Rect((inner.left - outer.left) / width, (inner.top - outer.top) / height,
                      (inner.right - outer.left) / width, (inner.bottom - outer.top) / height);
}

} // namespace

Atlas::Atlas(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Instance()->GetParsed(fileName, "atlas");
    if (!document)
    {
        return;
    }
    const TiXmlElement* atlas = document->FirstChildElement("atlas");
    if (!atlas || !ReadSize(atlas, fileName))
    {
        return;
    }
    if (const TiXmlElement* tiles = atlas->FirstChildElement("tiles"))
    {
        ReadTiles(tiles);
    }
}

bool Atlas::ReadSize(const TiXmlElement* atlas, const std::string& fileName)
{
    const std::uint32_t columns = ReadCount(atlas, "size_x");
    const std::uint32_t rows = ReadCount(atlas, "size_y");
    // The product is taken in 64 bits so that two large 32-bit counts cannot wrap round to a
    // small, accepted value. With kMaxCells at 1 << 20, 1024 by 1024 is accepted and 1025 by 1024
    // is rejected.
    const std::uint64_t cells = std::uint64_t(columns) * rows;
    if (cells == 0 || cells > kMaxCells)
    {
        core::Log::Instance()->Write("Error loading atlas: " + fileName + " : grid size " +
                                     core::ToString(columns) + " by " + core::ToString(rows) +
                                     " out of range");
        return false;
    }
    // Columns and rows are set together, and only when both are nonzero, so the check of columns
    // alone in BuildTiles also rules out zero rows.
    m_columns = columns;
    m_rows = rows;
    m_cells.resize(cells);
    return true;
}

void Atlas::ReadTiles(const TiXmlElement* tiles)
{
    for (const TiXmlElement* tile = tiles->FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile"))
    {
        const char* x = tile->Attribute("x");
        const char* y = tile->Attribute("y");
        // A tile without both coordinates, or outside the grid, is skipped. A later tile with the
        // same coordinates replaces an earlier one.
        if (!x || !y)
        {
            continue;
        }
        const std::uint32_t column = core::ToUInt(x);
        const std::uint32_t row = core::ToUInt(y);
        if (column < m_columns && row < m_rows)
        {
            m_cells[std::size_t(column) * m_rows + row] = ReadTile(tile);
        }
    }
}

const core::ptr<render::Tile>& Atlas::Cell(std::uint32_t x, std::uint32_t y) const
{
    return m_cells[std::size_t(x) * m_rows + y];
}

Atlas::Tiling Atlas::BuildTiles(math::Rect area) const
{
    Tiling tiling{area, {}};
    if (m_columns == 0 || area.Width() == 0.0f || area.Height() == 0.0f)
    {
        return tiling;
    }
    const float cellWidth = 1.0f / float(m_columns);
    const float cellHeight = 1.0f / float(m_rows);
    for (std::uint32_t x = 0; x < m_columns; ++x)
    {
        for (std::uint32_t y = 0; y < m_rows; ++y)
        {
            const core::ptr<render::Tile>& cellTile = Cell(x, y);
            // The cell's place in the unit square that the whole picture spans.
            const math::Rect cell(float(x) * cellWidth, float(y) * cellHeight,
                                  float(x + 1) * cellWidth, float(y + 1) * cellHeight);
            // Because Overlaps counts touching ends, a cell that only touches the area's edge
            // passes this test and gives a piece of zero width or height.
            if (!cellTile || !Overlaps(cell.left, cell.right, area.left, area.right) ||
                !Overlaps(cell.top, cell.bottom, area.top, area.bottom))
            {
                continue;
            }
            math::Rect covered = cell;
            covered.Clip(area);
            // Example with two columns and an area from 0.25 to 0.75 across. Cell 0 spans 0 to 0.5
            // and is covered from 0.25 to 0.5, which is 0.5 to 1 of the cell, so it takes the
            // right half of its texture rectangle. It lands at 0 to 0.5 of the area.
            const math::Rect texture =
                covered == cell ? cellTile->rect : Part(cellTile->rect, Relative(covered, cell));
            tiling.pieces.push_back(
                Piece{Relative(covered, area), render::Tile(cellTile->GetTexture(), texture)});
        }
    }
    return tiling;
}

} // namespace gui
