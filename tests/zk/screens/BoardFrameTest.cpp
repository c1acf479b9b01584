/*
 * Checks how BoardFrame turns a FrameLayout and a set of frame pictures into vertex buffers and
 * draws them, with a recording renderer installed that keeps each draw's texture and buffer. Each
 * test sets up a BoardShape, lays it out with the shared patterns, calls Build and then Draw, and
 * reads the recorded draws back: quad corners and texture coordinates, draw order, buffer locking,
 * shared edges, quads dropped for missing pictures, rebuilds and Clear, and building with no
 * renderer installed.
 */
#include "zk/screens/BoardFrame.h"

#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

using testsupport::MemoryVertexBuffer;

// Tests find a draw by its texture pointer, so each picture slot needs a texture of its own.
class BoardFrameTest : public zktest::ZkTest
{
protected:
    // The buffers drawn, in order, with the pictures they were drawn with.
    std::vector<const render::ITexture*> DrawnPictures() const
    {
        // The pointers come out in draw order, ready to compare with the pictures' Get() values.
        std::vector<const render::ITexture*> drawn;
        for (const auto& draw : renderer.draws)
        {
            drawn.push_back(static_cast<const render::ITexture*>(draw.texture));
        }
        return drawn;
    }
    const MemoryVertexBuffer& Drawn(std::size_t index) const
    {
        // at() fails loudly on a bad index; the cast relies on the recording renderer handing out
        // MemoryVertexBuffer objects.
        return *static_cast<const MemoryVertexBuffer*>(renderer.draws.at(index).buffer);
    }

    // Declared before installed, so it is built before being installed and, since members are
    // destroyed in reverse order, uninstalled before it goes away.
    zktest::FrameRender renderer;
    zktest::InstalledRender installed{&renderer};
    zk::FramePictures pictures = zktest::DistinctPictures();
};

TEST_F(BoardFrameTest, QuadsCoverTheCellWithItsPartOfThePicture)
{
    // Two cells of 20 x 10; only the right one exists.
    zk::BoardShape shape(2, 1);
    // A plate count of 2 selects index 1 of plateBoards and plateTiles, as the cases below expect.
    shape.Set(1, 0, {true, 2});
    // Vertices come out local to the frame: the rect's corner at (100, 100) appears in none of
    // them, only its size does.
    zk::BoardFrame frame({100, 100, 140, 110}, 2, 1);
    // 40 wide over 2 columns and 10 high over 1 row.
    EXPECT_FLOAT_EQ(frame.CellWidth(), 20.0f);
    EXPECT_FLOAT_EQ(frame.CellHeight(), 10.0f);
    // The last argument shows up as the alpha of every vertex colour, 0.5 here.
    frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 0.5f);
    frame.Draw();

    struct Expected
    {
        const char* name;
        const render::ITexture* picture;
        float left, top, right, bottom; // position
        float ua, va, ub, vb;           // texture, mapped and scaled
    };
    // Quads lie half a pixel up and left of their cells. The picture's part
    // (0.5, 0)-(1, 1) of the grid maps to (0.625, 0.25)-(0.75, 0.5) of the
    // page, scaled by 2 and 4; a whole picture to (0.5, 0.25)-(0.75, 0.5).
    const Expected cases[] = {
        {"board", pictures.board.Get(), 19.5f, -0.5f, 39.5f, 9.5f, 1.25f, 1, 1.5f, 2},
        {"plate board", pictures.plateBoards[1].Get(), 19.5f, -0.5f, 39.5f, 9.5f, 1.25f, 1, 1.5f,
         2},
        {"plate tile", pictures.plateTiles[1].Get(), 19.5f, -0.5f, 39.5f, 9.5f, 1, 1, 1.5f, 2},
        {"left of the cell", pictures.pieces[14].Get(), -0.5f, -0.5f, 19.5f, 9.5f, 1, 1, 1.5f, 2},
    };
    for (const Expected& e : cases)
    {
        // The first draw using the case's picture; with one existing cell each picture draws a
        // single quad.
        std::size_t index = 0;
        while (index < renderer.draws.size() && renderer.draws[index].texture != e.picture)
        {
            ++index;
        }
        ASSERT_LT(index, renderer.draws.size()) << e.name;
        const MemoryVertexBuffer& buffer = Drawn(index);
        // Six vertices: one quad as two triangles.
        ASSERT_EQ(buffer.count, 6u) << e.name;
        // Triangles top-left, top-right, bottom-right and bottom-right, bottom-left, top-left.
        const float corners[6][4] = {
            {e.left, e.top, e.ua, e.va},     {e.right, e.top, e.ub, e.va},
            {e.right, e.bottom, e.ub, e.vb}, {e.right, e.bottom, e.ub, e.vb},
            {e.left, e.bottom, e.ua, e.vb},  {e.left, e.top, e.ua, e.va},
        };
        for (int i = 0; i < 6; ++i)
        {
            const render::Vertex& vertex = buffer.vertices[i];
            const std::string where = std::string(e.name) + " vertex " + std::to_string(i);
            EXPECT_FLOAT_EQ(vertex.x, corners[i][0]) << where;
            EXPECT_FLOAT_EQ(vertex.y, corners[i][1]) << where;
            EXPECT_FLOAT_EQ(vertex.z, 0.0f) << where;
            EXPECT_FLOAT_EQ(vertex.u, corners[i][2]) << where;
            EXPECT_FLOAT_EQ(vertex.v, corners[i][3]) << where;
            EXPECT_EQ(vertex.color.ToString(), (math::Color{1, 1, 1, 0.5f}).ToString()) << where;
        }
    }
}

TEST_F(BoardFrameTest, DrawsPiecesThenBoardThenPlateBoardsThenPlateTiles)
{
    zk::BoardShape shape(4, 1);
    for (int x = 0; x < 4; ++x)
    {
        // Plates run 3, 2, 1, 0 from left to right, so each of plateBoards[0] to [2] draws one
        // cell and the cell with no plate draws none.
        shape.Set(x, 0, {true, 3 - x});
    }
    zk::BoardFrame frame({0, 0, 40, 10}, 4, 1);
    frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
    // Only this Draw's records remain, none from Build.
    renderer.Forget();
    frame.Draw();

    const auto& p = pictures;
    // Pieces in index order, but only those placed: a single row has no inside pieces, so 0 to 8
    // are absent.
    EXPECT_EQ(
        DrawnPictures(),
        (std::vector<const render::ITexture*>{
            p.pieces[9].Get(), p.pieces[10].Get(), p.pieces[11].Get(), p.pieces[12].Get(),
            p.pieces[13].Get(), p.pieces[14].Get(), p.pieces[15].Get(), p.pieces[16].Get(),
            p.board.Get(), p.plateBoards[0].Get(), p.plateBoards[1].Get(), p.plateBoards[2].Get(),
            p.plateTiles[0].Get(), p.plateTiles[1].Get(), p.plateTiles[2].Get()}));
    ASSERT_FALSE(renderer.log.empty());
    // The filter is set before any buffer is drawn.
    EXPECT_EQ(renderer.log.front(), "SetFilter 1");
    EXPECT_EQ(Drawn(8).count, 24u) << "one quad per cell in one buffer";
    EXPECT_EQ(Drawn(7).count, 24u) << "the four positions above the row";
    for (std::size_t i = 0; i < renderer.draws.size(); ++i)
    {
        // Each buffer is locked exactly once and left unlocked.
        EXPECT_EQ(Drawn(i).locks, 1) << i;
        EXPECT_FALSE(Drawn(i).locked) << i;
    }
}

// A seam between two pieces is an edge that the two quads place apart, by
// however little: the columns of the grid and its ring have 25 edges and the
// rows 19, wherever a quad ends, even when a cell's width (300 / 22) has no
// exact float.
TEST_F(BoardFrameTest, NeighbouringQuadsShareTheirEdgesExactly)
{
    zk::BoardShape shape(22, 16);
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 22; ++x)
        {
            // Every fifth diagonal missing, plate counts 0 to 3, so edges come from pieces, board
            // and plate quads alike.
            shape.Set(x, y, {(x + y) % 5 != 0, x % 4});
        }
    }
    // Cells are 300 / 22 wide and 12.5 high.
    zk::BoardFrame frame({0, 0, 300, 200}, 22, 16);
    frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
    frame.Draw();

    std::set<float> columns;
    std::set<float> rows;
    for (std::size_t i = 0; i < renderer.draws.size(); ++i)
    {
        const MemoryVertexBuffer& buffer = Drawn(i);
        for (unsigned vertex = 0; vertex < buffer.count; ++vertex)
        {
            columns.insert(buffer.vertices[vertex].x);
            rows.insert(buffer.vertices[vertex].y);
        }
    }
    ASSERT_EQ(columns.size(), 25u);
    ASSERT_EQ(rows.size(), 19u);
    // The sorted set lets the nth distinct x be checked against edge n - 1, from -1 just left of
    // the grid up to 23, times the cell width, shifted half a pixel.
    int edge = -1;
    for (float column : columns)
    {
        EXPECT_NEAR(column, float(edge++) * 300.0f / 22.0f - 0.5f, 1e-3f);
    }
}

TEST_F(BoardFrameTest, PicturesThatFailedToLoadLeaveTheirQuadsOut)
{
    zk::BoardShape shape(2, 1);
    shape.Set(0, 0, {true, 1});
    shape.Set(1, 0, {true, 0});
    // Both ways of emptying a pointer are covered: constructing from nullptr and Reset.
    pictures.pieces[16] = core::ptr<render::ITexture>(nullptr);
    pictures.pieces[13].Reset();
    pictures.board = core::ptr<render::ITexture>(nullptr);
    // Cell (0, 0) has one plate, so its plate board still draws while its plate tile does not.
    pictures.plateTiles[0].Reset();
    zk::BoardFrame frame({0, 0, 20, 10}, 2, 1);
    frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
    frame.Draw();

    const auto& p = pictures;
    EXPECT_EQ(DrawnPictures(),
              (std::vector<const render::ITexture*>{
                  p.pieces[9].Get(), p.pieces[10].Get(), p.pieces[11].Get(), p.pieces[12].Get(),
                  p.pieces[14].Get(), p.pieces[15].Get(), p.plateBoards[0].Get()}));
    for (const auto& draw : renderer.draws)
    {
        EXPECT_NE(draw.texture, nullptr);
    }
}

// The second Build drops the plate from (0, 0); no plate draws may survive from the first one.
TEST_F(BoardFrameTest, RebuildReplacesEveryBufferAndClearDrawsNothing)
{
    zk::BoardShape shape(2, 2);
    shape.Set(0, 0, {true, 1});
    zk::BoardFrame frame({0, 0, 20, 20}, 2, 2);
    frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
    shape.Set(0, 0, {true, 0});
    shape.Set(1, 1, {true, 0});
    frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
    frame.Draw();
    for (int plates = 0; plates < zk::FramePictures::MaxPlates; ++plates)
    {
        for (const auto& draw : renderer.draws)
        {
            EXPECT_NE(draw.texture, pictures.plateBoards[plates].Get());
            EXPECT_NE(draw.texture, pictures.plateTiles[plates].Get());
        }
    }
    ASSERT_FALSE(renderer.draws.empty());
    EXPECT_EQ(renderer.draws.back().texture, pictures.board.Get());
    // Two existing cells, six vertices each.
    EXPECT_EQ(Drawn(renderer.draws.size() - 1).count, 12u);

    renderer.Forget();
    frame.Clear();
    frame.Draw();
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(BoardFrameTest, NothingIsBuiltOrDrawnWithoutARenderer)
{
    zk::BoardShape shape(1, 1);
    shape.Set(0, 0, {true, 1});
    zk::BoardFrame frame({0, 0, 10, 10}, 1, 1);
    {
        // For this block no renderer is installed; afterwards the fixture's renderer is current
        // again.
        zktest::InstalledRender none(nullptr);
        frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
        frame.Draw();
    }
    frame.Draw();
    EXPECT_TRUE(renderer.draws.empty());
    // Only the second Draw reaches this renderer: it sets the filter once and draws nothing, so
    // Build made no buffers without a renderer.
    EXPECT_EQ(renderer.log, std::vector<std::string>{"SetFilter 1"});
}

} // namespace
