#include "vyr/gui/Link.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using math::Rect;

// Each glyph of the digits font is 10 wide and 12 high.
const std::string kFont = R"(font="gui/look/digits.xml")";

class LinkTest : public guitest::DrawTest
{
protected:
    // The colour of the text one pass draws, and where it stands; "" when
    // nothing is drawn.
    std::string Draw(gui::Window& link, math::Point* origin = nullptr)
    {
        renderer.Forget();
        link.Draw();
        EXPECT_EQ(renderer.WorldDepth(), 0);
        if (renderer.draws.empty())
        {
            return "";
        }
        const auto& draw = renderer.draws.at(0);
        if (origin)
        {
            *origin = math::Point(draw.world.m[0][3], draw.world.m[1][3]);
        }
        const auto* mesh = static_cast<const testsupport::MemoryVertexBuffer*>(draw.buffer);
        return mesh->vertices.at(0).color.ToString();
    }
};

// The box is the text's, its top at the anchor's top, its left end, right
// end or centre at the anchor's left edge; the file's width and height do
// not count.
TEST_F(LinkTest, TheTextsBoxStandsAtTheAnchorByAlignment)
{
    struct Case
    {
        std::string align;
        Rect rect;
    };
    const Case cases[] = {
        {R"(align="center")", Rect(340, 50, 460, 62)},
        {R"(align="right")", Rect(280, 50, 400, 62)},
        {R"(align="left")", Rect(400, 50, 520, 62)},
        {R"(align="Center")", Rect(400, 50, 520, 62)},
        {"", Rect(400, 50, 520, 62)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        const auto link = Build(R"(<link x="400" y="50" w="5" h="300" text="257025702570" )" +
                                kFont + " " + c.align + "/>");
        ASSERT_TRUE(link);
        EXPECT_EQ(link->GetRect(), c.rect);
        math::Point origin;
        Draw(*link, &origin);
        EXPECT_EQ(origin, math::Point(c.rect.left, c.rect.top));
    }
}

TEST_F(LinkTest, EachClickStateHasItsColour)
{
    struct Case
    {
        std::string colours;
        std::string normal, hover, pressed;
    };
    const Case cases[] = {
        {R"(color="ff0000" color_active="00ff00" color_pressed="0000ff80")", "ff0000ff", "00ff00ff",
         "0000ff80"},
        {R"(color="ff0000")", "ff0000ff", "ff0000ff", "ff0000ff"},
        {"", "ffffffff", "ffffffff", "ffffffff"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colours);
        const auto link = Build(R"(<link text="25" )" + kFont + " " + c.colours + "/>");
        ASSERT_TRUE(link);
        EXPECT_EQ(Draw(*link), c.normal);
        link->HandleEvent(gui::Event(gui::Event::ENTER));
        EXPECT_EQ(Draw(*link), c.hover);
        link->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(1, 1)));
        EXPECT_EQ(Draw(*link), c.pressed);
    }
}

// The attribute wins over the content; neither is localized.
TEST_F(LinkTest, TheTextComesFromTheAttributeOrTheContent)
{
    const std::pair<std::string, float> cases[] = {
        {R"(<link text="257" )" + kFont + ">55</link>", 30.0f},
        {"<link " + kFont + ">5555</link>", 40.0f},
        {"<link " + kFont + "/>", 0.0f},
    };
    for (const auto& [xml, width] : cases)
    {
        SCOPED_TRACE(xml);
        const auto link = Build(xml);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->GetRect().Width(), width);
    }
}

// Without a usable font it shows nothing and its box is empty at the anchor.
TEST_F(LinkTest, WithoutAFontNothingIsShown)
{
    const auto link =
        Build(R"(<link x="30" y="40" w="50" h="60" text="25" font="gui/look/nowhere.xml"/>)");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetRect(), Rect(30, 40, 30, 40));
    EXPECT_EQ(Draw(*link), "");
}

TEST_F(LinkTest, OutsideItsLevelOfDetailItStillDraws)
{
    const auto link = Build(R"(<link text="25" lod="9" max_lod="9" )" + kFont + "/>");
    ASSERT_TRUE(link);
    EXPECT_EQ(Draw(*link), "ffffffff");
}

} // namespace
