/*
 * Loads atlas files from gui/look and checks how BuildTiles splits an area into pieces, one for
 * each grid cell that has a tile. Each piece's rect is given relative to the area, from 0 to 1
 * across it. Its tile's rect picks the matching part of that cell's texture. Files with a bad grid
 * size, broken XML or other content give an empty atlas.
 */
#include "vyr/gui/Atlas.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using gui::Atlas;
using math::Rect;

class AtlasTest : public guitest::DrawTest
{
protected:
    static Atlas Load(const std::string& name) { return Atlas("gui/look/" + name); }

    // Keeps only where each piece lies, for comparing with expected rectangles.
    static std::vector<Rect> PieceRects(const Atlas::Tiling& tiling)
    {
        std::vector<Rect> rects;
        for (const Atlas::Piece& piece : tiling.pieces)
        {
            rects.push_back(piece.rect);
        }
        return rects;
    }
};

TEST_F(AtlasTest, PiecesOfARowOfTwoCells)
{
    const Atlas atlas = Load("row.xml");
    struct Case
    {
        Rect area;
        std::vector<Rect> rects;
    };
    // Rects are left, top, right, bottom. Over the unit area each of the two cells fills one half.
    const Case cases[] = {
        {Rect::Unit, {Rect(0, 0, 0.5f, 1), Rect(0.5f, 0, 1, 1)}},
        // The second cell only touches the area's right edge: a piece of zero width.
        {Rect(0, 0, 0.5f, 1), {Rect::Unit, Rect(1, 0, 1, 1)}},
        {Rect(0.6f, 0, 1, 1), {Rect::Unit}},
        {Rect(0, 0, 0, 1), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.area));
        const Atlas::Tiling tiling = atlas.BuildTiles(c.area);
        // The tiling keeps the area it was built for.
        EXPECT_EQ(tiling.area, c.area);
        EXPECT_EQ(PieceRects(tiling), c.rects);
    }
}

TEST_F(AtlasTest, PiecesAreOpaqueWhiteWithTheCellsTexturePart)
{
    const Atlas::Tiling tiling = Load("row.xml").BuildTiles(Rect::Unit);
    ASSERT_EQ(tiling.pieces.size(), 2u);
    for (const Atlas::Piece& piece : tiling.pieces)
    {
        EXPECT_TRUE(piece.tile.GetTexture());
        EXPECT_EQ(piece.tile.color.ToString(), "ffffffff");
    }
    // The second cell's tile uses a quarter of its texture, so covering that cell whole still
    // gives that quarter.
    EXPECT_EQ(tiling.pieces[0].tile.rect, Rect::Unit);
    EXPECT_EQ(tiling.pieces[1].tile.rect, Rect(0.5f, 0, 1, 0.5f));

    // A cell covered in part shows the matching part of its texture.
    const Atlas::Tiling part = Load("row.xml").BuildTiles(Rect(0.25f, 0, 0.75f, 0.5f));
    // Worked case: the area spans x 0.25 to 0.75 and y 0 to 0.5. It covers the right half of cell
    // 0 and the left half of cell 1, top halves only. Cell 0 therefore gets (0.5, 0, 1, 0.5). Cell
    // 1 takes the same halves inside its own quarter: right = 0.5 + 0.5 × 0.5 = 0.75 and bottom =
    // 0.5 × 0.5 = 0.25.
    ASSERT_EQ(part.pieces.size(), 2u);
    EXPECT_EQ(part.pieces[0].tile.rect, Rect(0.5f, 0, 1, 0.5f));
    EXPECT_EQ(part.pieces[1].tile.rect, Rect(0.5f, 0, 0.75f, 0.25f));
}

// Empty cells give nothing; tiles out of range, without an index or of
// another name are skipped, and a later tile for a cell replaces the earlier.
TEST_F(AtlasTest, CellsComeColumnByColumnAndOnlyWhereATileIs)
{
    const Atlas atlas = Load("diagonal.xml");
    EXPECT_EQ(atlas.GetColumns(), 2u);
    EXPECT_EQ(atlas.GetRows(), 2u);
    const Atlas::Tiling tiling = atlas.BuildTiles(Rect::Unit);
    // Column 0, row 1 comes before column 1, row 0, so pieces are ordered column by column.
    EXPECT_EQ(PieceRects(tiling),
              (std::vector<Rect>{Rect(0, 0.5f, 0.5f, 1), Rect(0.5f, 0, 1, 0.5f)}));
    ASSERT_EQ(tiling.pieces.size(), 2u);
    // Different textures show that each piece came from its own tile.
    EXPECT_NE(tiling.pieces[0].tile.GetTexture(), tiling.pieces[1].tile.GetTexture());
}

// The pieces of any area fill it without gaps or overlaps, except the one
// cell whose texture is missing, and each shows its part of its cell.
TEST_F(AtlasTest, PiecesCoverTheArea)
{
    const Atlas atlas = Load("grid.xml");
    // Cell size in unit space, for a grid of four columns and three rows.
    const float cellWidth = 0.25f, cellHeight = 1.0f / 3.0f;
    for (const Rect& area :
         {Rect::Unit, Rect(0.1f, 0.2f, 0.9f, 0.95f), Rect(0.3f, 0.4f, 0.45f, 0.5f)})
    {
        SCOPED_TRACE(testing::PrintToString(area));
        const Atlas::Tiling tiling = atlas.BuildTiles(area);
        // The cell in column 3, row 2 has no texture; its part inside the area is the share left
        // uncovered.
        Rect missing(0.75f, 2 * cellHeight, 1, 1);
        missing.Clip(area);
        // Example: over the unit area the missing cell is 0.25 by 1/3, a share of 1/12, so the
        // pieces must cover 11/12.
        const float missingShare =
            missing.Width() > 0 && missing.Height() > 0
                ? missing.Width() * missing.Height() / (area.Width() * area.Height())
                : 0.0f;
        float covered = 0.0f;
        for (const Atlas::Piece& piece : tiling.pieces)
        {
            covered += piece.rect.Width() * piece.rect.Height();
            // Maps the piece back into unit space to find which cell it lies in.
            const Rect picture(area.left + piece.rect.left * area.Width(),
                               area.top + piece.rect.top * area.Height(),
                               area.left + piece.rect.right * area.Width(),
                               area.top + piece.rect.bottom * area.Height());
            // The piece's centre picks the cell, since its edges may lie exactly on cell borders.
            const float column = std::floor((picture.left + picture.right) * 0.5f / cellWidth);
            const float row = std::floor((picture.top + picture.bottom) * 0.5f / cellHeight);
            // The tile rect must equal the piece's position within its cell, as a fraction of the
            // cell size.
            EXPECT_NEAR(piece.tile.rect.left, picture.left / cellWidth - column, 1e-5f);
            EXPECT_NEAR(piece.tile.rect.right, picture.right / cellWidth - column, 1e-5f);
            EXPECT_NEAR(piece.tile.rect.top, picture.top / cellHeight - row, 1e-5f);
            EXPECT_NEAR(piece.tile.rect.bottom, picture.bottom / cellHeight - row, 1e-5f);
        }
        EXPECT_NEAR(covered + missingShare, 1.0f, 1e-5f);
    }
}

// Absurd grid sizes used to size the tile table regardless; now the atlas
// logs them and stays empty.
TEST_F(AtlasTest, BadFilesGiveAnEmptyAtlas)
{
    struct Case
    {
        std::string name;
        std::string line;
    };
    const Case cases[] = {
        {"size_negative.xml", "Error loading atlas: gui/look/size_negative.xml : grid size "
                              "4294967295 by 2 out of range"},
        {"size_zero.xml",
         "Error loading atlas: gui/look/size_zero.xml : grid size 0 by 3 out of range"},
        {"size_huge.xml",
         "Error loading atlas: gui/look/size_huge.xml : grid size 100000 by 100000 out of range"},
        {"size_absent.xml",
         "Error loading atlas: gui/look/size_absent.xml : grid size 0 by 0 out of range"},
        {"broken_atlas.xml",
         "Error loading atlas: gui/look/broken_atlas.xml : Error reading end tag."},
        {"nowhere.xml", ""},
        {"not_style.xml", ""},
    };
    // A missing file and a file that is not an atlas still give an empty atlas, but they log no
    // error line.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.Clear();
        const Atlas atlas = Load(c.name);
        EXPECT_EQ(atlas.GetColumns(), 0u);
        EXPECT_EQ(atlas.GetRows(), 0u);
        EXPECT_TRUE(atlas.BuildTiles(Rect::Unit).pieces.empty());
        // A bad file must log exactly one line starting with Error, so a fault is not reported
        // twice.
        const auto errors =
            std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& line) { return line.starts_with("Error"); });
        EXPECT_EQ(errors, c.line.empty() ? 0 : 1) << testing::PrintToString(log.Lines());
        if (!c.line.empty())
        {
            EXPECT_TRUE(log.Contains(c.line)) << testing::PrintToString(log.Lines());
        }
    }
}

} // namespace
