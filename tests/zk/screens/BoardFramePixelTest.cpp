#include "tests/port/d3d8/GlWindow.h"
#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "vyr/render/Image.h"
#include "vyr/render/RenderD3D8.h"
#include "zk/screens/BoardFrame.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr int ScreenWidth = 200;
constexpr int ScreenHeight = 160;
constexpr int CellSize = 20;
constexpr int Origin = 40;
constexpr std::uint32_t Black = 0xff000000;

// The colour of every picture: the pieces 0 to 16, then the board, the plate
// board and the plate tile of one plate.
constexpr int BoardColor = 17;
constexpr int PlateBoardColor = 18;
constexpr int PlateTileColor = 19;

std::uint32_t Argb(int index)
{
    return 0xff000000 | std::uint32_t(40 + index * 10) << 16 |
           std::uint32_t(250 - index * 12) << 8 | std::uint32_t((index * 53) & 0xff);
}

math::Color ColorOf(std::uint32_t argb)
{
    return {((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f, (argb & 0xff) / 255.0f,
            1.0f};
}

// A small board and its frame drawn by the OpenGL renderer on the offscreen
// driver, its grid's top-left corner at (40, 40), and read back.
class BoardFramePixelTest : public zktest::ZkTest
{
protected:
    // The shared frame data loads its own pictures once per process; they
    // must not come from this test's renderer, which ends with the test.
    static void SetUpTestSuite()
    {
        ZkTest::SetUpTestSuite();
        zktest::InstalledRender none(nullptr);
        LevelView::Preload();
    }

    void SetUp() override
    {
        ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
        ASSERT_TRUE(renderer.Init(window.Get(), ScreenWidth, ScreenHeight, 32, false));
        renderer.SetVirtualSize(ScreenWidth, ScreenHeight);
        renderer.BeginFrame();
        renderer.Clear();
    }

    // A picture in one colour. Decoded pictures keep a transparent border of
    // one pixel outside the part drawn, so the colour fills that too.
    core::ptr<render::ITexture> Solid(int index)
    {
        render::Image image(8, 8);
        image.Fill(ColorOf(Argb(index)));
        return core::ptr<render::ITexture>(renderer.CreatePageTexture(image).release());
    }

    std::uint32_t AtCell(int x, int y) const
    {
        const int px = Origin + x * CellSize + CellSize / 2;
        const int py = Origin + y * CellSize + CellSize / 2;
        return pixels.at(std::size_t(py) * ScreenWidth + std::size_t(px));
    }

    port::d3d8::testing::GlWindow window{ScreenWidth, ScreenHeight};
    render::RenderD3D8 renderer;
    zktest::InstalledRender installed{&renderer};
    std::vector<std::uint32_t> pixels;
};

TEST_F(BoardFramePixelTest, SmallBoardInItsFrame)
{
    // Three by two cells without the bottom-right one; one plate on (0, 0).
    zk::BoardShape shape(3, 2);
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            shape.Set(x, y, {!(x == 2 && y == 1), x == 0 && y == 0 ? 1 : 0});
        }
    }
    zk::FramePictures pictures;
    for (int piece = 0; piece < zk::FramePictures::PieceCount; ++piece)
    {
        pictures.pieces[piece] = Solid(piece);
    }
    pictures.board = Solid(BoardColor);
    pictures.plateBoards[0] = Solid(PlateBoardColor);
    pictures.plateTiles[0] = Solid(PlateTileColor);

    zk::BoardFrame frame({0, 0, 3 * CellSize, 2 * CellSize}, 3, 2);
    frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
    renderer.PushWorld();
    renderer.MultiplyWorld(math::Matrix::Translation(Origin, Origin, 0));
    frame.Draw();
    renderer.PopWorld();
    pixels = renderer.GetDevice()->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), std::size_t(ScreenWidth * ScreenHeight));

    // What shows at each position of the grid and its ring, row by row.
    const int expected[4][5] = {
        {11, 16, 16, 16, 12},
        {14, PlateTileColor, BoardColor, BoardColor, 15},
        {14, BoardColor, BoardColor, 2, 10},
        {9, 13, 13, 10, -1},
    };
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 5; ++column)
        {
            const int index = expected[row][column];
            EXPECT_EQ(AtCell(column - 1, row - 1), index < 0 ? Black : Argb(index))
                << "position " << column - 1 << ", " << row - 1;
        }
    }
}

} // namespace
