#pragma once

#include <string_view>

// The board view: draws a board inside its auto-tiled frame.
class LevelView
{
public:
    // Loads the frame pieces, the board pictures and the pattern registry
    // shared by every view; only the first call in the process does anything,
    // failed loads included.
    static void Preload();

    // Registers pieces under a neighbour pattern (see zk::PatternRegistry::Add).
    static void AddPiece(std::string_view pattern, int first, int second, int third, int fourth);
};
