/*
 * Tests the text box's word wrapping, line placement and where its text comes from. Boxes are
 * built from XML with a fixed font whose glyphs all advance 10, then drawn into the recording
 * renderer. Each draw is one line, so the number of draws is the number of lines. A buffer's
 * vertex count divided by six gives its glyphs, and the world matrix gives the line's left and
 * top.
 */
#include "vyr/gui/TextBox.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;

// Every glyph of this font, the blank included, advances 10.
const std::string kFont = R"(font="gui/widgets/fixed.xml")";

class TextBoxTest : public guitest::DrawTest
{
protected:
    // The length of each line one pass draws, and the top of each.
    std::vector<unsigned> Draw(gui::Window& box, std::vector<float>* tops = nullptr)
    {
        renderer.Forget();
        box.Draw();
        EXPECT_EQ(renderer.WorldDepth(), 0);
        std::vector<unsigned> lengths;
        for (const auto& draw : renderer.draws)
        {
            // Each glyph takes six vertices, so a buffer of 48 vertices is a line of 8 glyphs,
            // trailing blank included.
            lengths.push_back(draw.buffer->GetCount() / 6);
            if (tops)
            {
                tops->push_back(draw.world.m[1][3]);
            }
        }
        return lengths;
    }
};

// A word joins the line when the line, the word and a blank fit the width;
// every line keeps its trailing blank.
TEST_F(TextBoxTest, WordsWrapAtTheWindowsWidth)
{
    struct Case
    {
        std::string text;
        int width;
        std::vector<unsigned> lengths;
    };
    // "222 555 7777" in 100: "222 555 " is 8 glyphs, or 80, and adding "7777 " would reach 130, so
    // 7777 starts a line of 5. A word wider than the box still takes a line of its own, two blanks
    // in a row are both kept, and an empty text draws one line of just the blank.
    const Case cases[] = {
        {"222 555 7777", 100, {8, 5}},
        {"22 55 77", 60, {6, 3}},
        {"22 55 77", 59, {3, 3, 3}},
        {"2222222222222 5", 50, {14, 2}},
        {"2 22222222 5", 50, {2, 9, 2}},
        {"2  5", 100, {5}},
        {"", 100, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        const auto box = Build(R"(<textbox w=")" + std::to_string(c.width) + R"(" text=")" +
                               c.text + R"(" )" + kFont + "/>");
        ASSERT_TRUE(box);
        EXPECT_EQ(Draw(*box), c.lengths);
    }
}

TEST_F(TextBoxTest, LinesStandOneSpacingApartFromTheTopLeftCorner)
{
    struct Case
    {
        std::string spacing;
        std::vector<float> tops;
    };
    // Tops start at y 7 and step by the spacing: 24 gives 7, 31 and 55, and without linespace the
    // step is 30.
    const Case cases[] = {
        {R"(linespace="24")", {7, 31, 55}},
        {"", {7, 37, 67}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spacing);
        const auto box = Build(R"(<textbox x="5" y="7" w="30" align="center" text="22 55 77" )" +
                               kFont + " " + c.spacing + "/>");
        ASSERT_TRUE(box);
        std::vector<float> tops;
        EXPECT_EQ(Draw(*box, &tops).size(), 3u);
        EXPECT_EQ(tops, c.tops);
        for (const auto& draw : renderer.draws)
        {
            EXPECT_EQ(draw.world.m[0][3], 5.0f) << "lines start at the left edge";
        }
        // Compares positions in the renderer's log: the filter must be set before the first buffer
        // is drawn.
        EXPECT_LT(std::find(renderer.log.begin(), renderer.log.end(), "SetFilter 1"),
                  std::find(renderer.log.begin(), renderer.log.end(), "DrawVertexBuffer"));
    }
}

TEST_F(TextBoxTest, TheTextComesFromTheAttributeOrTheContent)
{
    // "25" plus a blank is 3 glyphs, so the attribute beats the content, while the content "5555"
    // alone gives 5. A font that cannot be loaded draws nothing, and max_lod 1 still draws.
    const std::pair<std::string, std::vector<unsigned>> cases[] = {
        {R"(<textbox w="100" text="25" )" + kFont + ">5555</textbox>", {3}},
        {R"(<textbox w="100" )" + kFont + ">5555</textbox>", {5}},
        {R"(<textbox w="100" font="gui/look/nowhere.xml" text="25"/>)", {}},
        {R"(<textbox w="100" text="25" max_lod="1" )" + kFont + "/>", {3}},
    };
    for (const auto& [xml, lengths] : cases)
    {
        SCOPED_TRACE(xml);
        const auto box = Build(xml);
        ASSERT_TRUE(box);
        EXPECT_EQ(Draw(*box), lengths);
    }
}

} // namespace
