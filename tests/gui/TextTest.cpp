/*
 * Tests the text label and the size attribute of the widgets that show text in a font. Labels are
 * built from XML or constructed directly, then drawn into the recording renderer. They are judged
 * by the vertex buffers drawn, their vertex counts, the world translation and the rectangle the
 * label lays out when drawn. The digits font makes sizes predictable: a text of n glyphs lays out
 * as 10n by 12 and takes 6n vertices, so "250" is 30 by 12 with 18 vertices.
 */
#include "vyr/gui/Text.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "vyr/core/Context.h"
#include "vyr/core/Text.h"
#include "vyr/gui/ListBox.h"
#include "vyr/gui/Resources.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using math::Rect;

// The digits font draws each glyph 10 wide and 12 high.
const std::string kFont = R"(font="gui/look/digits.xml")";

class TextTest : public guitest::DrawTest
{
protected:
    // Draws the label and returns the vertex buffers it drew.
    std::vector<const render::IVertexBuffer*> Draw(gui::Window& label)
    {
        renderer.Forget();
        label.Draw();
        std::vector<const render::IVertexBuffer*> buffers;
        for (const auto& draw : renderer.draws)
        {
            buffers.push_back(draw.buffer);
        }
        return buffers;
    }

    // Writes straight to the context singleton, the store that labels bound by value_key read
    // from.
    static void SetContext(const std::string& key, const Value& value)
    {
        core::Context::Instance()->Set(key, value);
    }
};

TEST_F(TextTest, AlignsOnTheAnchorsLeftAndTop)
{
    struct Case
    {
        std::string align;
        Rect rect;
    };
    // Twelve glyphs make a 120-wide text. Right alignment ends it at the anchor x 400, starting at
    // 280, and center puts its middle there, at 340. The names must match exactly, since "Center"
    // and "middle" fall back to left, like no attribute.
    const Case cases[] = {
        {R"(align="left")", Rect(400, 50, 520, 62)},
        {"", Rect(400, 50, 520, 62)},
        {R"(align="right")", Rect(280, 50, 400, 62)},
        {R"(align="center")", Rect(340, 50, 460, 62)},
        {R"(align="Center")", Rect(400, 50, 520, 62)},
        {R"(align="middle")", Rect(400, 50, 520, 62)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        const auto label = Build(R"(<text x="400" y="50" w="7" h="9" text="257025702570" )" +
                                 kFont + " " + c.align + "/>");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetRect(), Rect(400, 50, 407, 59)) << "laid out only when drawn";
        ASSERT_EQ(Draw(*label).size(), 1u);
        EXPECT_EQ(label->GetRect(), c.rect);
        const math::Matrix& world = renderer.draws[0].world;
        // The text is drawn translated to the top-left corner of the laid-out rectangle.
        EXPECT_EQ(math::Point(world.m[0][3], world.m[1][3]), math::Point(c.rect.left, c.rect.top));
        EXPECT_EQ(renderer.WorldDepth(), 0);
    }
}

TEST_F(TextTest, FollowsTheBoundContextValue)
{
    SetContext("text_test.score", Value(250));
    const auto label = Build(
        R"(<text x="100" y="10" value_key="text_test.score" color="ff000080" )" + kFont + "/>");
    ASSERT_TRUE(label);

    const auto first = Draw(*label);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(label->GetRect(), Rect(100, 10, 130, 22));
    const auto* buffer = static_cast<const testsupport::MemoryVertexBuffer*>(first[0]);
    ASSERT_EQ(buffer->GetCount(), 18u);
    EXPECT_EQ(buffer->vertices[0].color.ToString(), "ff000080");

    SetContext("text_test.score", Value(75));
    const auto second = Draw(*label);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(label->GetRect(), Rect(100, 10, 120, 22));
    // 75 is two glyphs, so the label is 20 wide and its buffer has 12 vertices.
    EXPECT_EQ(second[0]->GetCount(), 12u);

    SetContext("text_test.score", Value(75));
    // Setting the same value again keeps the buffer, which is compared by pointer.
    EXPECT_EQ(Draw(*label), second) << "the same text is not built again";

    SetContext("text_test.score", Value(0.5f));
    Draw(*label);
    // The float 0.5 lays out three glyphs, 30 wide again.
    EXPECT_EQ(label->GetRect(), Rect(100, 10, 130, 22)) << "0.5";

    SetContext("text_test.score", Value(std::string()));
    // An empty string draws nothing, and the label's rectangle is not reset.
    EXPECT_TRUE(Draw(*label).empty());
    EXPECT_EQ(label->GetRect(), Rect(100, 10, 130, 22)) << "keeps the last text's box";
}

// The "text" attribute of a bound label is published at construction; the
// property writes through the link to every label bound to the key.
TEST_F(TextTest, TextReachesTheContextAndOtherLabels)
{
    const auto writer = Build(R"(<text value_key="text_test.shared" text="502" )" + kFont + "/>");
    const auto reader = Build(R"(<text value_key="text_test.shared" )" + kFont + "/>");
    ASSERT_TRUE(writer && reader);
    // The writer's attribute is in the context as soon as it is built, and the reader, built after
    // it, already reads that value.
    EXPECT_EQ(core::Context::Instance()->Get("text_test.shared").ToString(), "502");
    EXPECT_EQ(reader->GetProperty("text").ToString(), "502");

    writer->SetProperty("text", Value(std::string("77")));
    EXPECT_EQ(core::Context::Instance()->Get("text_test.shared").ToString(), "77");
    Draw(*reader);
    // Two glyphs of "77", 20 wide, show that the reader picked up the new value when drawn.
    EXPECT_EQ(reader->GetRect().Width(), 20.0f);
}

TEST_F(TextTest, TheAttributeWinsOverTheContent)
{
    struct Case
    {
        std::string xml;
        std::string text;
    };
    // A label with neither an attribute nor content has an empty text.
    const Case cases[] = {
        {R"(<text text="12">55</text>)", "12"},
        {R"(<text>55</text>)", "55"},
        {R"(<text/>)", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        const auto label = Build(c.xml);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetProperty("text").ToString(), c.text);
    }
}

// A label whose font is missing, has no glyph texture or is not named draws
// nothing and keeps the rectangle of its file.
TEST_F(TextTest, WithoutAUsableFontNothingIsDrawn)
{
    for (const std::string font :
         {R"(font="gui/look/nowhere.xml")", R"(font="gui/look/no_texture_font.xml")", ""})
    {
        SCOPED_TRACE(font);
        log.Clear();
        const auto label = Build(R"(<text x="5" y="6" w="7" h="8" text="250" )" + font + "/>");
        ASSERT_TRUE(label);
        EXPECT_TRUE(Draw(*label).empty());
        // The file's 7 by 8 rectangle at (5, 6) stays, because layout happens only when a font can
        // draw.
        EXPECT_EQ(label->GetRect(), Rect(5, 6, 12, 14));
        EXPECT_EQ(renderer.WorldDepth(), 0);
    }
}

TEST_F(TextTest, OutsideItsLevelOfDetailALabelLeavesTheRendererAlone)
{
    const auto label = Build(R"(<text lod="11" text="250" )" + kFont + "/>");
    ASSERT_TRUE(label);
    EXPECT_TRUE(Draw(*label).empty());
    // Outside its level of detail, the renderer's log stays empty, state changes included.
    EXPECT_TRUE(renderer.log.empty());
}

TEST_F(TextTest, BuiltFromValuesItShowsTheTextAsGiven)
{
    // The rectangle gives the anchor (10, 20); right alignment ends the 40-wide "2570" at x 10, so
    // it spans -30 to 10 across and 20 to 32 down.
    gui::Text label("caption", "2570", Rect(10, 20, 10, 20), gui::LoadFont("gui/look/digits.xml"),
                    12.0f, gui::Text::ALIGN_RIGHT);
    EXPECT_EQ(label.GetProperty("text").ToString(), "2570");
    EXPECT_EQ(Draw(label).size(), 1u);
    EXPECT_EQ(label.GetRect(), Rect(-30, 20, 10, 32));
}

// The widgets that show a text in a font pass their "size" to it as a whole
// number; sizes that are not numbers or lie beyond the integer range still
// give the text. A list box row needs a positive height to be drawn.
TEST_F(TextTest, TextWidgetsShowTheirTextWhateverTheSize)
{
    // "25" is two glyphs, so every widget's text is a buffer of 12 vertices, and that count is how
    // the loop finds it.
    SetContext("text_test.sized", Value(std::string("25")));
    const std::string place = R"( x="10" y="20" w="100" h="40" )" + kFont;
    const struct
    {
        const char* name;
        std::string element;
        bool rowsNeedHeight;
    } widgets[] = {
        {"text", R"(<text value_key="text_test.sized")" + place, false},
        {"edit box", R"(<edit value_key="text_test.sized")" + place, false},
        {"rolling number", R"(<number value="25" roto_time="0")" + place, false},
        {"link", R"(<link text="25")" + place, false},
        {"list box", "<listbox" + place, true},
    };
    // A list box row is drawn only when core::ToFloat of the size is positive, so NaN, negative
    // sizes and zero give its row no height.
    for (const char* size : {"nan", "-nan", "inf", "-inf", "1e30", "-1e30", "3e9", "12"})
    {
        for (const auto& widget : widgets)
        {
            SCOPED_TRACE(std::string(widget.name) + " of size " + size);
            const auto window = Build(widget.element + R"( size=")" + size + R"("/>)");
            ASSERT_TRUE(window);
            // Only the list box needs an item before it shows any text.
            if (auto* list = dynamic_cast<gui::ListBox*>(window.Get()))
            {
                list->AddItem("25");
            }
            std::size_t texts = 0;
            for (const render::IVertexBuffer* buffer : Draw(*window))
            {
                // Counts only buffers of exactly 12 vertices, so other buffers a widget draws are
                // not taken for its text.
                texts += buffer && buffer->GetCount() == 12u ? 1 : 0;
            }
            const bool drawn = !widget.rowsNeedHeight || core::ToFloat(size) > 0.0f;
            EXPECT_EQ(texts, drawn ? 1u : 0u);
        }
    }
}

} // namespace
