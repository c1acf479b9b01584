/*
 * Checks how FrameLayout reads a BoardShape through a PatternRegistry and places frame pieces
 * around the existing cells, giving each piece index a list of positions that may lie one step
 * outside the grid, along with the existing cells in row order and the cells carrying each plate
 * count. Fixture helpers build a full board, flatten a layout into a multiset of (piece, x, y) and
 * give the ring framing a full board, so cases describe only what they remove from and add to that
 * ring. An exhaustive test sets every non-empty neighbourhood of one position and checks the rails
 * its pieces draw, and BoardShape's own pattern reading is checked at the end.
 */
#include "zk/screens/FrameLayout.h"

#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

constexpr int Width = 22;
constexpr int Height = 16;

// A piece at a position.
using Placement = std::tuple<int, int, int>;
using Placements = std::multiset<Placement>;

// A multiset, because one position can receive the same piece twice.
class FrameLayoutTest : public zktest::ZkTest
{
protected:
    // Every cell exists and carries no plate.
    static zk::BoardShape Full()
    {
        zk::BoardShape shape(Width, Height);
        for (int y = 0; y < Height; ++y)
        {
            for (int x = 0; x < Width; ++x)
            {
                shape.Set(x, y, {true, 0});
            }
        }
        return shape;
    }

    // Only piece indices 0 to PieceCount - 1 are queried, so pieces outside that range never
    // appear here.
    static Placements Placed(const zk::FrameLayout& layout)
    {
        Placements placed;
        for (int piece = 0; piece < zk::FramePictures::PieceCount; ++piece)
        {
            for (const auto& [x, y] : layout.PiecePositions(piece))
            {
                placed.insert({piece, x, y});
            }
        }
        return placed;
    }

    // The frame of the full board: a ring of edges and four corners.
    static Placements Ring()
    {
        // Corners 11, 12, 9 and 10 sit diagonally off the grid; edges 16 above, 13 below, 14 left
        // and 15 right. That gives 4 + 2 * 22 + 2 * 16 = 80 placements.
        Placements ring{{11, -1, -1}, {12, Width, -1}, {9, -1, Height}, {10, Width, Height}};
        for (int x = 0; x < Width; ++x)
        {
            ring.insert({16, x, -1});
            ring.insert({13, x, Height});
        }
        for (int y = 0; y < Height; ++y)
        {
            ring.insert({14, -1, y});
            ring.insert({15, Width, y});
        }
        return ring;
    }
};

TEST_F(FrameLayoutTest, FullBoardIsFramedOnTheRingOnly)
{
    const zk::FrameLayout layout(Full(), zktest::SharedPatterns());
    EXPECT_EQ(Placed(layout), Ring());
    EXPECT_EQ(Placed(layout).size(), 80u);
    ASSERT_EQ(layout.Cells().size(), std::size_t(Width * Height));
    EXPECT_EQ(layout.Cells().front(), (zk::FrameLayout::Position{0, 0}));
    EXPECT_EQ(layout.Cells()[1], (zk::FrameLayout::Position{1, 0})) << "row by row";
    EXPECT_EQ(layout.Cells().back(), (zk::FrameLayout::Position{Width - 1, Height - 1}));
}

TEST_F(FrameLayoutTest, MissingCellsChangeTheFrameAroundThem)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> missing;
        Placements removed;
        Placements added;
    };
    // A hole enclosed on four sides takes inside_block, 0; a notch opened to the top takes 7, with
    // its rails on the left, right and bottom.
    const Case cases[] = {
        {"hole inside", {{5, 5}}, {}, {{0, 5, 5}}},
        {"notch in the top row", {{5, 0}}, {{16, 5, -1}}, {{7, 5, 0}, {11, 5, -1}, {12, 5, -1}}},
        // The concave corner is listed by two registrations, so drawn twice.
        {"missing corner",
         {{0, 0}},
         {{11, -1, -1}, {16, 0, -1}, {14, -1, 0}},
         {{3, 0, 0}, {3, 0, 0}, {11, 0, -1}, {11, -1, 0}}},
        {"two-cell hole", {{5, 5}, {6, 5}}, {}, {{5, 5, 5}, {6, 6, 5}}},
    };
    for (const Case& c : cases)
    {
        zk::BoardShape shape = Full();
        for (const auto& [x, y] : c.missing)
        {
            shape.Set(x, y, {false, 0});
        }
        Placements expected = Ring();
        for (const Placement& placement : c.removed)
        {
            // find and erase drop one occurrence only, so each removed placement must be in the
            // ring.
            expected.erase(expected.find(placement));
        }
        expected.insert(c.added.begin(), c.added.end());
        const zk::FrameLayout layout(shape, zktest::SharedPatterns());
        EXPECT_EQ(Placed(layout), expected) << c.name;
        EXPECT_EQ(layout.Cells().size(), Width * Height - c.missing.size()) << c.name;
    }
}

TEST_F(FrameLayoutTest, SingleCellIsSurroundedByEightPieces)
{
    zk::BoardShape shape(Width, Height);
    // Every other cell is left missing.
    shape.Set(5, 5, {true, 0});
    const zk::FrameLayout layout(shape, zktest::SharedPatterns());
    EXPECT_EQ(Placed(layout), (Placements{{11, 4, 4},
                                          {16, 5, 4},
                                          {12, 6, 4},
                                          {14, 4, 5},
                                          {15, 6, 5},
                                          {9, 4, 6},
                                          {13, 5, 6},
                                          {10, 6, 6}}));
}

TEST_F(FrameLayoutTest, BoardWithoutCellsHasNothing)
{
    // A shape never Set has no existing cells.
    const zk::FrameLayout layout(zk::BoardShape(Width, Height), zktest::SharedPatterns());
    EXPECT_TRUE(Placed(layout).empty());
    EXPECT_TRUE(layout.Cells().empty());
}

TEST_F(FrameLayoutTest, PlatesShowOnExistingCellsWithOneToThree)
{
    zk::BoardShape shape(4, 1);
    shape.Set(0, 0, {true, 1});
    shape.Set(1, 0, {true, 3});
    // A count of 4 still leaves the cell existing, but no plate list includes it.
    shape.Set(2, 0, {true, 4});
    shape.Set(3, 0, {false, 2});
    const zk::FrameLayout layout(shape, zktest::SharedPatterns());
    EXPECT_EQ(layout.Cells().size(), 3u);
    EXPECT_EQ(layout.PlatedCells(1), (zk::FrameLayout::Positions{{0, 0}}));
    EXPECT_TRUE(layout.PlatedCells(2).empty()) << "the missing cell shows no plates";
    EXPECT_EQ(layout.PlatedCells(3), (zk::FrameLayout::Positions{{1, 0}}));
    for (int count : {0, 4, -1})
    {
        EXPECT_TRUE(layout.PlatedCells(count).empty()) << count;
    }
}

TEST_F(FrameLayoutTest, UnknownPiecesAreIgnored)
{
    zk::PatternRegistry patterns;
    // Pattern 00000010 has only the cell below set, so it matches position (0, -1) above the
    // single cell.
    patterns.Add("00000010", 16, 17, -1);
    // Registering the same pattern again keeps the first registration's 16, and 17, -1 and 40
    // place nothing.
    patterns.Add("00000010", 40);
    zk::BoardShape shape(1, 1);
    shape.Set(0, 0, {true, 0});
    const zk::FrameLayout layout(shape, patterns);
    EXPECT_EQ(Placed(layout), (Placements{{16, 0, -1}}));
    EXPECT_TRUE(layout.PiecePositions(17).empty());
    EXPECT_TRUE(layout.PiecePositions(-1).empty());
}

// The rails a piece's picture draws: along a side, or a quarter circle
// around a corner.
constexpr unsigned Top = 1;
constexpr unsigned Left = 2;
constexpr unsigned Right = 4;
constexpr unsigned Bottom = 8;
constexpr unsigned TopLeft = 16;
constexpr unsigned TopRight = 32;
constexpr unsigned BottomLeft = 64;
constexpr unsigned BottomRight = 128;

// Indexed by piece number. A corner piece's rail faces the cell it curves around:
// outside_corner_down_left, 9, sits below and left of a cell, so its rail is TopRight.
constexpr unsigned railsOfPiece[zk::FramePictures::PieceCount] = {
    Top | Left | Right | Bottom, // inside_block
    Left | Bottom,               // inside_corner_left_down
    Left | Top,                  // inside_corner_left_top
    Right | Bottom,              // inside_corner_right_down
    Right | Top,                 // inside_corner_right_top
    Top | Left | Bottom,         // inside_horizontal_u_left
    Top | Right | Bottom,        // inside_horizontal_u_right
    Left | Right | Bottom,       // inside_vertical_u_bottom
    Top | Left | Right,          // inside_vertical_u_top
    TopRight,                    // outside_corner_down_left
    TopLeft,                     // outside_corner_down_right
    BottomRight,                 // outside_corner_top_left
    BottomLeft,                  // outside_corner_top_right
    Top,                         // outside_down
    Right,                       // outside_left
    Left,                        // outside_right
    Bottom,                      // outside_top
};

// A position's frame closes on every side where a cell lies, and around a
// corner cell whose two sides lie open. Missing rails leave a gap in the
// frame, rails to spare a stub. Only 10101110 is left without pieces.
TEST_F(FrameLayoutTest, EveryPositionGetsTheRailsOfItsNeighbours)
{
    // The pattern's order: the row above left to right, left, right, then the row below.
    const std::pair<int, int> neighbours[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1},
                                              {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (unsigned bits = 1; bits < 256; ++bits)
    {
        zk::BoardShape shape(3, 3);
        // Neighbour i is bit 7 - i, so the pattern string reads as the bits written from their
        // most significant end; 1, 3, 4 and 6 are the sides, 0, 2, 5 and 7 the corners.
        auto has = [bits](int neighbour) { return (bits >> (7 - neighbour) & 1u) != 0; };
        for (int i = 0; i < 8; ++i)
        {
            shape.Set(neighbours[i].first, neighbours[i].second, {has(i), 0});
        }
        const std::string pattern = shape.PatternAt(1, 1);
        if (pattern == "10101110")
        {
            continue;
        }
        unsigned needed =
            (has(1) ? Top : 0) | (has(3) ? Left : 0) | (has(4) ? Right : 0) | (has(6) ? Bottom : 0);
        // A corner rail is needed only when both sides next to the diagonal cell are open: bits
        // 10000000 need TopLeft alone, which piece 10 gives.
        needed |= (has(0) && !has(1) && !has(3) ? TopLeft : 0) |
                  (has(2) && !has(1) && !has(4) ? TopRight : 0) |
                  (has(5) && !has(6) && !has(3) ? BottomLeft : 0) |
                  (has(7) && !has(6) && !has(4) ? BottomRight : 0);
        // Rails are ORed over every piece placed at (1, 1), so a gap or a stub shows, while a
        // piece placed twice adds no bits.
        unsigned drawn = 0;
        const zk::FrameLayout layout(shape, zktest::SharedPatterns());
        for (const auto& [piece, x, y] : Placed(layout))
        {
            if (x == 1 && y == 1)
            {
                drawn |= railsOfPiece[piece];
            }
        }
        EXPECT_EQ(drawn, needed) << pattern;
    }
}

TEST(BoardShapeTest, PatternsReadTheEightNeighboursInOrder)
{
    zk::BoardShape shape(3, 3);
    const std::pair<int, int> order[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1},
                                         {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (std::size_t i = 0; i < std::size(order); ++i)
    {
        // Each neighbour alone must light exactly its own character of the pattern.
        zk::BoardShape single(3, 3);
        single.Set(order[i].first, order[i].second, {true, 0});
        std::string expected(8, '0');
        expected[i] = '1';
        EXPECT_EQ(single.PatternAt(1, 1), expected) << i;
    }
    shape.Set(0, 0, {true, 0});
    // Positions off the grid still read patterns; (0, 0) is the bottom-right neighbour of (-1,
    // -1).
    EXPECT_EQ(shape.PatternAt(-1, -1), "00000001");
    EXPECT_EQ(shape.PatternAt(3, 3), "00000000");
    // Exists answers false outside the grid, while Set and At throw std::out_of_range; x = 3 is
    // already outside a width of 3.
    EXPECT_FALSE(shape.Exists(-1, 0));
    EXPECT_THROW(shape.Set(3, 0, {true, 0}), std::out_of_range);
    EXPECT_THROW((void)shape.At(-1, 1), std::out_of_range);
}

} // namespace
