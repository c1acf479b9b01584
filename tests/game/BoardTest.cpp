/*
 * Tests game::Board. Checked access throws an exception type of its own for each element type, and
 * Contains agrees with it. Zero-sized boards have no cells, elements start value-initialised and
 * are stored column by column, and the board owns its elements.
 */
#include "vyr/game/Board.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// Each instantiation has a distinct exception type, so a handler for Board<int> does not catch
// Board<bool> errors.
static_assert(!std::is_same_v<game::Board<bool>::BadBoardCoordinatesException,
                              game::Board<int>::BadBoardCoordinatesException>,
              "each element type has its own exception");

TEST(GridTest, CheckedAccessStaysInsideTheGrid)
{
    game::Board<int> grid(22, 16);
    grid.At(21, 15) = 7;
    EXPECT_EQ(grid(21, 15), 7);
    const std::vector<std::pair<int, int>> outside = {
        {22, 0}, {0, 16}, {-1, 0}, {0, -1}, {-2147483647 - 1, 0}, {21, 16}};
    for (const auto& [x, y] : outside)
    {
        EXPECT_THROW(grid.At(x, y), game::Board<int>::BadBoardCoordinatesException)
            << x << ", " << y;
        EXPECT_FALSE(grid.Contains(x, y));
    }
}

TEST(GridTest, EmptyGridHasNoCell)
{
    for (const auto& [width, height] : {std::pair{0u, 5u}, std::pair{5u, 0u}})
    {
        game::Board<char> grid(width, height);
        EXPECT_THROW(grid.At(0, 0), game::Board<char>::BadBoardCoordinatesException);
        EXPECT_EQ(grid.begin(), grid.end());
    }
}

TEST(GridTest, PlainElementsStartAtZeroAndColumnsAreContiguous)
{
    game::Board<unsigned> grid(3, 2);
    for (unsigned element : grid)
    {
        EXPECT_EQ(element, 0u);
    }
    grid.At(1, 0) = 10;
    grid.At(1, 1) = 11;
    // In a 3×2 board a cell's index is x·height + y, so (1,0) is element 2 and (1,1) is element 3.
    EXPECT_EQ(*(grid.begin() + 2), 10u) << "column 1 follows column 0";
    EXPECT_EQ(*(grid.begin() + 3), 11u);
}

TEST(GridTest, OwnsItsElements)
{
    auto shared = std::make_shared<int>(1);
    {
        game::Board<std::shared_ptr<int>> grid(2, 2);
        grid.Fill(shared);
        // Four cells each hold a copy, plus the local one, gives 5.
        EXPECT_EQ(shared.use_count(), 5);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

} // namespace
