/*
 * Fills a cell grid from a ";"-separated level map by reading each cell's character from every
 * layer at its row-major index.
 */
#include "zk/board/BoardCell.h"

#include "vyr/core/Text.h"

#include <cstddef>
#include <vector>

namespace zk
{

char MapCharacter(const std::string& layer, unsigned width, unsigned x, unsigned y)
{
    // Row-major indexing: on a layer of width 5, cell (2, 1) reads character 7. y is widened
    // before the multiply.
    const std::size_t index = x + static_cast<std::size_t>(y) * width;
    return index < layer.size() ? layer[index] : '0';
}

void BuildCells(CellGrid& cells, const std::string& map)
{
    constexpr unsigned cellLayers = 3;
    const std::vector<std::string> layers = core::Split(map, ";", cellLayers);
    const unsigned width = cells.GetWidth();
    for (unsigned x = 0; x < width; ++x)
    {
        for (unsigned y = 0; y < cells.GetHeight(); ++y)
        {
            BoardCell& cell = cells(x, y);
            cell = BoardCell(static_cast<int>(x), static_cast<int>(y),
                             MapCharacter(layers[0], width, x, y) != '0',
                             MapCharacter(layers[1], width, x, y) != '0');
            const char plates = MapCharacter(layers[2], width, x, y);
            // Only '1' to '3' give plates. Any other character, such as '4' or a letter, leaves
            // the cell with 0 plates.
            cell.plates = plates >= '1' && plates <= '3' ? plates - '0' : 0;
        }
    }
}

} // namespace zk
