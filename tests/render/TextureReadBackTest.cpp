/*
 * Draws tiles and a text mesh through the D3D8 renderer into a test window, reads back the buffer
 * and checks pixel colours. Each test writes PNG pictures and XML descriptions into the fixture's
 * folder and draws inside the frame opened in SetUp. ReadBack then copies the buffer into
 * m_pixels, which At and Filled index row by row. TearDown empties the font and texture caches
 * before it uninstalls the renderer.
 */
#include "tests/port/d3d8/GlWindow.h"
#include "tests/render/TextureTestSupport.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextMesh.h"
#include "vyr/render/TileMap.h"

#include <gtest/gtest.h>

namespace render
{
namespace
{

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Colours are compared packed with alpha in the top byte, then red, green and blue.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The OpenGL renderer installed in the facade, in a frame on a black
// 800 x 600 screen; pictures and fonts come from a temporary folder.
class TextureReadBackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The test stops early with SDL's message if no window could be made.
        ASSERT_NE(m_window.Get(), nullptr) << SDL_GetError();
        ASSERT_TRUE(m_renderer.Init(m_window.Get(), kWidth, kHeight, 32, false));
        Render::Instance()->SetImplementation(&m_renderer);
        m_renderer.SetVirtualSize(kWidth, kHeight);
        // Tests draw into this open frame and read the back buffer without presenting it.
        m_renderer.BeginFrame();
        m_renderer.Clear();
    }

    void TearDown() override
    {
        // Cached fonts and textures are released while the renderer that made them is still
        // installed.
        FontManager::Instance()->Clear();
        TextureManager::Instance()->Clear();
        Render::Instance()->SetImplementation(nullptr);
    }

    // Pixels are stored row by row, kWidth per row; at() throws for an index past the end.
    std::uint32_t At(int x, int y) const { return m_pixels.at(std::size_t(y) * kWidth + x); }
    void ReadBack() { m_pixels = m_renderer.GetDevice()->ReadBackBuffer(); }

    // True when every pixel of the rectangle has the colour.
    bool Filled(int left, int top, int right, int bottom, std::uint32_t color) const
    {
        // right and bottom are exclusive.
        for (int y = top; y < bottom; ++y)
        {
            for (int x = left; x < right; ++x)
            {
                if (At(x, y) != color)
                {
                    return false;
                }
            }
        }
        return true;
    }

    texture_test::ResourceFolder m_folder;
    port::d3d8::testing::GlWindow m_window;
    RenderD3D8 m_renderer;
    std::vector<std::uint32_t> m_pixels;
};

TEST_F(TextureReadBackTest, ATileShowsItsPartOfThePicture)
{
    // Red left half, green right half; a second picture lands on the same
    // page and must leave the first intact.
    std::vector<std::uint32_t> halves(16 * 8);
    for (std::size_t i = 0; i < halves.size(); ++i)
    {
        halves[i] = i % 16 < 8 ? kRed : kGreen;
    }
    m_folder.Write("halves.png", test_pictures::EncodeRgbaPng(16, 8, halves));
    m_folder.Write("blue.png", test_pictures::EncodeSolidPng(4, 4, kBlue));
    const TileMap map(m_folder.Write("readback-map.xml", R"(<tilemap>
        <tile name="right" texture="halves.png"><rect left="0.5" top="0" right="1" bottom="1"/></tile>
        <tile name="whole" texture="halves.png"/>
        <tile name="blue" texture="blue.png"/></tilemap>)"));

    // right is the right half of halves, so its 8 x 8 screen square samples only the green columns
    // 8..15 of the 16 x 8 picture.
    m_renderer.DrawTile({100, 100, 108, 108}, map.GetTile("right"));
    m_renderer.DrawTile({200, 100, 216, 108}, map.GetTile("whole"));
    m_renderer.DrawTile({300, 100, 304, 104}, map.GetTile("blue"));
    ReadBack();

    EXPECT_TRUE(Filled(100, 100, 108, 108, kGreen));
    EXPECT_TRUE(Filled(200, 100, 208, 108, kRed));
    EXPECT_TRUE(Filled(208, 100, 216, 108, kGreen));
    EXPECT_TRUE(Filled(300, 100, 304, 104, kBlue));
    // The pixels just outside each drawn rectangle stay black, so a tile covers exactly its rect,
    // with right and bottom exclusive.
    EXPECT_EQ(At(99, 100), kBlack);
    EXPECT_EQ(At(108, 107), kBlack);
    EXPECT_EQ(At(100, 108), kBlack);
    EXPECT_EQ(At(304, 103), kBlack);
}

TEST_F(TextureReadBackTest, ATextMeshShowsItsGlyphsWhereTheyAreLaidOut)
{
    // Glyph "A" is a white 6 x 8 block advancing 8; glyph "-" a 2 x 2 block
    // 3 pixels down.
    std::vector<std::uint32_t> glyphs(16 * 8, 0);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            glyphs[y * 16 + x] = 0xFFFFFFFF;
        }
    }
    // The "-" glyph is the 2 x 2 block at columns 10..11, rows 0..1, kept apart from the "A"
    // block.
    glyphs[0 * 16 + 10] = glyphs[0 * 16 + 11] = glyphs[1 * 16 + 10] = glyphs[1 * 16 + 11] =
        0xFFFFFFFF;
    m_folder.Write("fonts/glyphs.png", test_pictures::EncodeRgbaPng(16, 8, glyphs));
    m_folder.Write("fonts/small.xml", R"(<font filename="glyphs.png" size="16">
        <char id="65" x="0" y="0" width="6" height="8" xadvance="8"/>
        <char id="45" x="10" y="0" width="2" height="2" yoffset="3" xadvance="3"/></font>)");
    FontManager::Instance()->SetBaseFolder("fonts/");
    const core::ptr<IFont> font = FontManager::Instance()->Get("small.xml");
    ASSERT_TRUE(font && font->GetTexture());

    // The mesh colour tints the white glyph pixels red, and its width is the advances 8 + 3 + 8 =
    // 19.
    const core::ptr<TextMesh> mesh = font->BuildText("A-A", 0, math::Color(1, 0, 0, 1));
    EXPECT_EQ(mesh->GetWidth(), 19.0f);
    m_renderer.PushWorld();
    // The mesh is laid out from the origin; this translation puts its top-left at (200, 300).
    m_renderer.MultiplyWorld(math::Matrix::Translation(200, 300, 0));
    m_renderer.DrawVertexBuffer(mesh->GetBuffer(), mesh->GetTexture());
    m_renderer.PopWorld();
    ReadBack();

    // "A" covers 200..206, and the gap up to its advance at 208 stays black. "-" sits 3 down at
    // 208..210 by 303..305, and the second "A" starts at 200 + 8 + 3 = 211.
    EXPECT_TRUE(Filled(200, 300, 206, 308, kRed));
    EXPECT_TRUE(Filled(206, 300, 208, 308, kBlack));
    EXPECT_TRUE(Filled(208, 303, 210, 305, kRed));
    EXPECT_EQ(At(208, 302), kBlack);
    EXPECT_EQ(At(208, 305), kBlack);
    EXPECT_TRUE(Filled(211, 300, 217, 308, kRed));
    EXPECT_EQ(At(217, 300), kBlack);
    EXPECT_EQ(At(199, 300), kBlack);
    EXPECT_EQ(At(200, 308), kBlack);
}

} // namespace
} // namespace render
