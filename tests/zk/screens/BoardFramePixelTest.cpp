#include "tests/port/d3d8/GlWindow.h"
#include "tests/support/TestPictures.h"
#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/Image.h"
#include "vyr/render/RenderD3D8.h"
#include "zk/screens/BoardFrame.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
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

// A picture of the frame pieces' size whose every texel has a colour of its
// own: red counts the columns, green the rows.
constexpr int PieceSize = 28;

std::uint32_t Texel(int column, int row)
{
    return 0xff000040 | std::uint32_t(column * 8 + 4) << 16 | std::uint32_t(row * 8 + 4) << 8;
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

    // The picture of texels that Texel names, decoded as a picture file is.
    core::ptr<render::ITexture> Texels()
    {
        std::vector<std::uint32_t> colors;
        for (int row = 0; row < PieceSize; ++row)
        {
            for (int column = 0; column < PieceSize; ++column)
            {
                colors.push_back(Texel(column, row));
            }
        }
        file = test_pictures::EncodeRgbaPng(PieceSize, PieceSize, colors);
        return core::ptr<render::ITexture>(
            renderer
                .LoadTexture(core::ptr<io::IStream>(
                    new io::MemoryStream(file.data(), std::uint32_t(file.size()))))
                .release());
    }

    // Draws the board of the shape in its frame, cells of that many pixels
    // from the origin, and reads the screen back.
    bool DrawAndReadBack(const zk::BoardShape& shape, const zk::FramePictures& pictures, int cell)
    {
        zk::BoardFrame frame({0, 0, float(shape.Width() * cell), float(shape.Height() * cell)},
                             shape.Width(), shape.Height());
        frame.Build(zk::FrameLayout(shape, zktest::SharedPatterns()), pictures, 1.0f);
        renderer.PushWorld();
        renderer.MultiplyWorld(math::Matrix::Translation(Origin, Origin, 0));
        frame.Draw();
        renderer.PopWorld();
        pixels = renderer.GetDevice()->ReadBackBuffer();
        return pixels.size() == std::size_t(ScreenWidth * ScreenHeight);
    }

    std::uint32_t At(int x, int y) const
    {
        return pixels.at(std::size_t(y) * ScreenWidth + std::size_t(x));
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
    test_pictures::Bytes file;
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

    ASSERT_TRUE(DrawAndReadBack(shape, pictures, CellSize));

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

// Every picture drawn over a cell, the pieces of the ring and the board in
// the middle, shows each of its texels on the pixels that cover it and no
// texel of its border or of a neighbour: at one texel per pixel as on the play
// screen, and shrunk as in the map's previews.
TEST_F(BoardFramePixelTest, EveryPixelOfACellShowsTheTexelUnderIt)
{
    for (const int cell : {PieceSize, 12})
    {
        renderer.Clear();
        zk::BoardShape shape(1, 1);
        shape.Set(0, 0, {true, 0});
        zk::FramePictures pictures;
        const core::ptr<render::ITexture> texels = Texels();
        pictures.pieces.fill(texels);
        pictures.board = texels;
        ASSERT_TRUE(DrawAndReadBack(shape, pictures, cell));

        for (int y = -1; y <= 1; ++y)
        {
            for (int x = -1; x <= 1; ++x)
            {
                int wrong = 0;
                std::ostringstream first;
                for (int row = 0; row < cell; ++row)
                {
                    for (int column = 0; column < cell; ++column)
                    {
                        const int u = (2 * column + 1) * PieceSize / (2 * cell);
                        const int v = (2 * row + 1) * PieceSize / (2 * cell);
                        const std::uint32_t shown =
                            At(Origin + x * cell + column, Origin + y * cell + row);
                        if (shown != Texel(u, v) && wrong++ == 0)
                        {
                            first << "pixel " << column << ", " << row << " shows " << std::hex
                                  << shown << " for " << Texel(u, v);
                        }
                    }
                }
                EXPECT_EQ(wrong, 0)
                    << "cells of " << cell << " pixels, position " << x << ", " << y << ": "
                    << wrong << " pixels show another texel, the first " << first.str();
            }
        }
    }
}

} // namespace
