/*
 * Checks where the Render facade places glyph rectangles when it draws text with a FontBMF. The
 * fixture writes a white PNG under the name the font description gives, then builds the font from
 * that in-memory description. A mock renderer is installed, and Drawn collects the destination
 * rectangle of each DrawTexture call on the font's texture. The tests cover glyph size, text
 * width, alignment, and the fallback for characters that have no entry.
 */
#include "tests/render/TextureTestSupport.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/FontBMF.h"
#include "vyr/render/Render.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace render
{
namespace
{

using testing::_;

// A grid font: glyphs "A" and "B" are cells of a 16 x 16 grid over a 256
// pixel texture, "W" is two cells wide.
class TextPlacementTest : public testing::Test
{
protected:
    TextPlacementTest()
    {
        m_folder.Write("grid.png", test_pictures::EncodeSolidPng(16, 16, 0xFFFFFFFF));
        auto* stream = new io::MemoryStream(kDescription, std::uint32_t(std::strlen(kDescription)));
        m_font = std::make_unique<FontBMF>(core::ptr<io::IStream>(stream));
    }

    // The destination rectangles drawn by the call.
    template <class Call> std::vector<math::Rect> Drawn(Call&& call)
    {
        std::vector<math::Rect> rects;
        // Only draws of the font's own texture are recorded. Clearing the expectation after the
        // call lets the next Drawn start empty.
        EXPECT_CALL(m_render.mock, DrawTexture(_, _, m_font->GetTexture(), _))
            .WillRepeatedly([&](const math::Rect& destination, const math::Color&, ITexture*,
                                const math::Rect&) { rects.push_back(destination); });
        call();
        testing::Mock::VerifyAndClearExpectations(&m_render.mock);
        return rects;
    }

    // Cells are 16 pixels wide on a 256 texture, so A and B take one cell each and W, 32 pixels
    // wide, takes two.
    static constexpr const char* kDescription = R"(<font filename="grid.png" size="256">
        <char id="65" x="16" y="32" width="16" height="16"/>
        <char id="66" x="32" y="32" width="16" height="16"/>
        <char id="87" x="0" y="48" width="32" height="16"/></font>)";

    Render& m_facade = *Render::Instance();
    texture_test::ResourceFolder m_folder;
    texture_test::InstalledRender m_render;
    std::unique_ptr<FontBMF> m_font;
};

TEST_F(TextPlacementTest, AGlyphCellIsSizeUnitsSquare)
{
    for (float size : {1.0f, 24.0f})
    {
        const auto rects = Drawn([&] { m_facade.DrawText(m_font.get(), size, 5, 7, "A", {}, 0); });
        // A one-cell glyph is drawn size units square from the given origin; at size 24 that is
        // (5, 7, 29, 31).
        EXPECT_THAT(rects, testing::ElementsAre(math::Rect(5, 7, 5 + size, 7 + size)));
    }
}

TEST_F(TextPlacementTest, AlignsOnTheTextWidth)
{
    EXPECT_EQ(m_facade.GetTextWidth(m_font.get(), 10, "ABA"), 30.0f);
    // W spans two cells, so at size 10 it is 20 wide; an empty string has width 0.
    EXPECT_EQ(m_facade.GetTextWidth(m_font.get(), 10, "W"), 20.0f);
    EXPECT_EQ(m_facade.GetTextWidth(m_font.get(), 10, ""), 0.0f);
    // Alignment 0 starts the text at x and 1 ends it at x. 2 centres its width of 30 on x, giving
    // 85 to 115, and 7 behaves like 0.
    const struct
    {
        int alignment;
        float left, right;
    } cases[] = {{0, 100, 130}, {1, 70, 100}, {2, 85, 115}, {7, 100, 130}};
    for (const auto& c : cases)
    {
        const auto rects = Drawn(
            [&]
            { m_facade.DrawText(m_font.get(), 10, math::Point(100, 0), "ABA", {}, c.alignment); });
        ASSERT_EQ(rects.size(), 3u);
        EXPECT_EQ(rects.front().left, c.left) << c.alignment;
        EXPECT_EQ(rects.back().right, c.right) << c.alignment;
        // Each glyph starts where the previous one ends, with no gap.
        EXPECT_EQ(rects[1].left, rects[0].right) << c.alignment;
    }
}

TEST_F(TextPlacementTest, GlyphsWithoutEntryDrawAWholeTextureWide)
{
    const char text[] = "A\x01";
    const auto rects = Drawn([&] { m_facade.DrawText(m_font.get(), 2, 0.0f, 0.0f, text, {}, 0); });
    // Character 1 has no entry, so it is drawn as wide and high as the whole 256 texture. That is
    // 16 cells times size 2, or 32, starting at 2, where A ends.
    EXPECT_THAT(rects, testing::ElementsAre(math::Rect(0, 0, 2, 2), math::Rect(2, 0, 34, 32)));
    EXPECT_TRUE(Drawn([&] { m_facade.DrawText(m_font.get(), 2, 0, 0, "", {}, 1); }).empty());
}

} // namespace
} // namespace render
