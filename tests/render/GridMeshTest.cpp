/*
 * Checks GridMesh, a columns x rows grid of cells over one texture. Building it fills a (columns +
 * 1) x (rows + 1) corner buffer and an index buffer through the installed render; SetVertex moves
 * corners only between Lock and Unlock; and Draw sets a filter and then draws the indexed
 * triangles. Grids that are empty, untextured or too large for the buffer counts draw nothing.
 */
#include "vyr/render/GridMesh.h"

#include "tests/render/TextureTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace render
{
namespace
{

using testing::_;
using testing::ElementsAre;

class GridMeshTest : public testing::Test
{
protected:
    core::ptr<ITexture> PageTexture(std::uint32_t width, std::uint32_t height)
    {
        // The page texture comes back in a unique pointer; release hands its ownership to
        // core::ptr.
        return core::ptr<ITexture>(
            m_render.pages.CreatePageTexture(Image(width, height)).release());
    }

    texture_test::InstalledRender m_render;
};

TEST_F(GridMeshTest, BuildsTwoTrianglesPerCell)
{
    GridMesh mesh(2, 1, PageTexture(10, 10), {100, 50});
    ASSERT_NE(m_render.lastIndices, nullptr);
    EXPECT_EQ(m_render.lastVertices->count, 6u);
    EXPECT_EQ(m_render.lastIndices->count, 12u);
    // 2 x 1 cells have 3 x 2 = 6 corners, numbered row * 3 + column, and 2 cells x 2 triangles x 3
    // = 12 indices; cell (0, 0) is corners 0, 1, 4 and 4, 3, 0.
    EXPECT_THAT(m_render.lastIndices->indices, ElementsAre(0, 1, 4, 4, 3, 0, 1, 2, 5, 5, 4, 1));
}

TEST_F(GridMeshTest, SpreadsThePictureOverTheSize)
{
    GridMesh mesh(2, 1, PageTexture(10, 10), {100, 50});
    const auto& vertices = m_render.lastVertices->vertices;
    // Corners step 100 / 2 = 50 across and 50 / 1 down, and u and v run from texel 1 to 9 of a
    // 1024 page, spanning the 10 x 10 picture inside its one-pixel edge.
    const float unit = 1.0f / 1024;
    const struct
    {
        float x, y, u, v;
    } expected[] = {{0, 0, 1, 1},  {50, 0, 5, 1},  {100, 0, 9, 1},
                    {0, 50, 1, 9}, {50, 50, 5, 9}, {100, 50, 9, 9}};
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ(vertices[k].x, expected[k].x) << k;
        EXPECT_EQ(vertices[k].y, expected[k].y) << k;
        EXPECT_EQ(vertices[k].u, expected[k].u * unit) << k;
        EXPECT_EQ(vertices[k].v, expected[k].v * unit) << k;
        EXPECT_EQ(vertices[k].color.a, 1.0f) << k;
    }
}

TEST_F(GridMeshTest, MovesOnlyCornersInsideTheGridWhileLocked)
{
    GridMesh mesh(2, 1, PageTexture(10, 10), {100, 50});
    auto& vertices = m_render.lastVertices->vertices;
    const math::Color red(1, 0, 0, 1);

    // Before Lock the call is ignored.
    mesh.SetVertex(2, 1, {1, 2, 3}, red);
    EXPECT_EQ(vertices[5].x, 100.0f);
    mesh.Lock();
    // Corner (2, 1) is vertex 1 * 3 + 2 = 5. The position is an offset from its rest point, and
    // the second call replaces the first: x ends at 100 - 1 = 99, not at 100 + 1 - 1.
    mesh.SetVertex(2, 1, {1, 2, 3}, red);
    mesh.SetVertex(2, 1, {-1, 0, 0}, red);
    // Column 3 and row 2 lie past the last corner, so both calls are ignored and vertices 0 to 4
    // keep their colour.
    mesh.SetVertex(3, 0, {9, 9, 9}, red);
    mesh.SetVertex(0, 2, {9, 9, 9}, red);
    mesh.Unlock();

    EXPECT_EQ(vertices[5].x, 99.0f);
    EXPECT_EQ(vertices[5].y, 50.0f);
    EXPECT_EQ(vertices[5].color.g, 0.0f);
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ(vertices[k].color.g, 1.0f) << k;
    }
}

// Linear unless the caller names a filter.
TEST_F(GridMeshTest, DrawsWithTheNamedFilter)
{
    const core::ptr<ITexture> texture = PageTexture(4, 4);
    GridMesh mesh(3, 3, texture, {30, 30});
    testing::InSequence order;
    // Draw() with no argument uses filter 2; InSequence requires each SetFilter to come before its
    // draw.
    for (int filter : {2, 1, 3})
    {
        EXPECT_CALL(m_render.mock, SetFilter(filter));
        EXPECT_CALL(m_render.mock,
                    DrawIndexed(m_render.lastVertices, m_render.lastIndices, texture.Get()));
    }
    mesh.Draw();
    mesh.Draw(1);
    mesh.Draw(3);
}

TEST_F(GridMeshTest, MeshesWithoutCellsOrTextureDrawNothing)
{
    EXPECT_CALL(m_render.mock, DrawIndexed(_, _, _)).Times(0);
    const struct
    {
        std::uint32_t columns, rows;
        bool textured;
    } cases[] = {{0, 3, true}, {3, 0, true}, {0, 0, true}, {2, 2, false}};
    for (const auto& c : cases)
    {
        // Buffers are still made, and SetVertex still moves corner (0, 0) to x 1, because a zero
        // count of cells still leaves one line of corners.
        GridMesh mesh(c.columns, c.rows, c.textured ? PageTexture(4, 4) : core::ptr<ITexture>(),
                      {10, 10});
        mesh.Lock();
        mesh.SetVertex(0, 0, {1, 1, 0}, {});
        mesh.Unlock();
        mesh.Draw();
        EXPECT_EQ(m_render.lastVertices->vertices[0].x, 1.0f);
    }
}

// The corner counts of the first three wrap to 0 in 32 bits; the last one's
// index count passes the int range.
TEST_F(GridMeshTest, GridsBeyondTheBufferCountsGetNoBuffersAndDrawNothing)
{
    EXPECT_CALL(m_render.mock, CreateVertexBuffer(_)).Times(0);
    EXPECT_CALL(m_render.mock, CreateIndexBuffer(_)).Times(0);
    EXPECT_CALL(m_render.mock, DrawIndexed(_, _, _)).Times(0);
    const std::uint32_t most = 0xffffffffu;
    const struct
    {
        std::uint32_t columns, rows;
    } cases[] = {{most, 1}, {1, most}, {most, most}, {715827882, 1}};
    for (const auto& c : cases)
    {
        GridMesh mesh(c.columns, c.rows, PageTexture(4, 4), {10, 10});
        mesh.Lock();
        // SetVertex and Draw on a mesh without buffers must simply return.
        mesh.SetVertex(c.columns, c.rows, {1, 1, 0}, {});
        mesh.Unlock();
        mesh.Draw();
    }
}

} // namespace
} // namespace render
