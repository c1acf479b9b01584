/*
 * Checks that BuildCells fills a CellGrid from a map of semicolon-separated layers. The first
 * layer gives existence, the second gives spawn cells and the third gives plate counts, each read
 * at character x + y * width. Cells flattens the grid row by row into CellView triples and checks
 * that every cell records its own x and y. The tests cover which characters count, the indexing,
 * short or missing layers, and rebuilding over an earlier map.
 */
#include "zk/board/BoardCell.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The three facts compared per cell; the defaulted == lets whole vectors be compared by EXPECT_EQ.
struct CellView
{
    bool exists;
    bool spawn;
    int plates;
    bool operator==(const CellView&) const = default;
};

// Rows are walked outermost, so the result index is y * width + x, the same order the map strings
// use.
std::vector<CellView> Cells(const std::string& map, unsigned width, unsigned height)
{
    zk::CellGrid grid(width, height);
    zk::BuildCells(grid, map);
    std::vector<CellView> cells;
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            const zk::BoardCell& cell = grid.At(static_cast<int>(x), static_cast<int>(y));
            EXPECT_EQ(cell.x, static_cast<int>(x));
            EXPECT_EQ(cell.y, static_cast<int>(y));
            cells.push_back({cell.exists, cell.spawn, cell.plates});
        }
    }
    return cells;
}

TEST(BoardCellTest, LayersGiveExistenceSpawnAndPlates)
{
    // Width 2, height 2: existence "0111" gives false, true, true, true, and plates "1230" give 1,
    // 2, 3, 0. The missing cell still carries its plate.
    EXPECT_EQ(Cells("0111;0000;1230", 2, 2),
              (std::vector<CellView>{
                  {false, false, 1}, {true, false, 2}, {true, false, 3}, {true, false, 0}}));
    // Width 1, height 2: 'x' counts as existing and '0' does not; 'a' makes a spawn cell; '4' and
    // '!' read as no plates.
    EXPECT_EQ(Cells("x0;0a;4!", 2, 1), (std::vector<CellView>{{true, false, 0}, {false, true, 0}}))
        << "only '0' says no; only '1' to '3' are plates";
}

TEST(BoardCellTest, CellReadsCharacterXPlusYTimesWidth)
{
    // The only '1' sits at index 22, which is (0, 1) on a 22-wide board. The whole layer is 22 *
    // 16 characters long.
    const std::string layer = std::string(22, '0') + "1" + std::string(22 * 16 - 23, '0');
    zk::CellGrid grid(22, 16);
    zk::BuildCells(grid, layer + ";" + layer + ";" + std::string(22, '0') + "3");
    EXPECT_TRUE(grid.At(0, 1).exists);
    EXPECT_TRUE(grid.At(0, 1).spawn);
    EXPECT_EQ(grid.At(0, 1).plates, 3);
    EXPECT_FALSE(grid.At(1, 0).exists);
    EXPECT_FALSE(grid.At(1, 1).exists);
}

TEST(BoardCellTest, ShortOrMissingLayersReadAsZero)
{
    // "11" covers only the first row, so the second row reads as missing.
    EXPECT_EQ(Cells("11", 2, 2),
              (std::vector<CellView>{
                  {true, false, 0}, {true, false, 0}, {false, false, 0}, {false, false, 0}}));
    EXPECT_EQ(Cells("", 1, 1), (std::vector<CellView>{{false, false, 0}}));
    // An empty middle layer between two separators leaves every spawn flag false.
    EXPECT_EQ(Cells("1111;;3", 2, 2),
              (std::vector<CellView>{
                  {true, false, 3}, {true, false, 0}, {true, false, 0}, {true, false, 0}}));
}

TEST(BoardCellTest, RebuildForgetsThePreviousMap)
{
    zk::CellGrid grid(1, 1);
    zk::BuildCells(grid, "1;1;3");
    // The second map has only an existence layer, so spawn and plates must be reset rather than
    // kept from the first build.
    zk::BuildCells(grid, "0");
    EXPECT_FALSE(grid.At(0, 0).exists);
    EXPECT_FALSE(grid.At(0, 0).spawn);
    EXPECT_EQ(grid.At(0, 0).plates, 0);
}

} // namespace
