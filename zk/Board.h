#pragma once

namespace zk
{

// The play field of 22 by 16 cells and the rules of play.
class Board
{
public:
    // Loads the resources shared by every board; only the first call in the
    // process reads anything.
    static void Preload();
};

} // namespace zk
