#pragma once

#include <cstdint>

namespace zk
{

// A removal head moving one cell per board step: (x, y) is the cell it last
// entered, (dx, dy) its step, each -1, 0 or +1.
struct Sweeper
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

} // namespace zk
