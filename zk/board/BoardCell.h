#pragma once

#include "vyr/game/Board.h"

#include <string>

namespace zk
{

// One cell of the play field.
struct BoardCell
{
    BoardCell() = default;
    BoardCell(int x, int y, bool exists, bool spawn) : x(x), y(y), exists(exists), spawn(spawn) {}

    int x = 0;
    int y = 0;
    // Part of the play field: balls move only into existing cells.
    bool exists = true;
    // New balls enter the board here.
    bool spawn = false;
    // Plate layers still on the cell, 0 to 3.
    int plates = 0;
};

using CellGrid = game::Board<BoardCell>;

// Rebuilds every cell from the first three ";"-separated layers of a level
// map, one character per cell, row after row: layer 0 '0' = no cell, layer 1
// '0' = no spawn, layer 2 '1' to '3' plates. A layer or character the map
// lacks reads as '0'.
void BuildCells(CellGrid& cells, const std::string& map);

// Character x + y * width of a map layer; '0' past its end.
char MapCharacter(const std::string& layer, unsigned width, unsigned x, unsigned y);

} // namespace zk
