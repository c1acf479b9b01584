#include "vyr/gui/SpinBox.h"

#include "tests/gui/WidgetTestSupport.h"
#include "tests/math/Printers.h"

#include <gtest/gtest.h>

namespace
{

using math::Rect;

// A 100 by 20 spin box at (100, 100), bound to "spin_test.count"; its
// handlers keep what they get in $spun and count the clicks in $clicks.
std::string SpinXml(const std::string& attributes)
{
    return R"(<spinbox x="100" y="100" w="100" h="20" style="gui/look/button.xml"
                       value_key="spin_test.count" )" +
           attributes + R"(>
                <handlers>
                  <handler name="on_change" code="$spun << $value"/>
                  <handler name="on_click" code="$clicks += 1"/>
                </handlers>
              </spinbox>)";
}

class SpinBoxTest : public guitest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        script::Engine::Instance()->Eval("$spun = []; $clicks = 0");
    }

    gui::SpinBox& ShowBox(const std::string& attributes)
    {
        return dynamic_cast<gui::SpinBox&>(*Show(SpinXml(attributes)));
    }
};

TEST_F(SpinBoxTest, TheEndsAreSquaresAsHighAsTheBox)
{
    const gui::SpinBox& box = ShowBox("");
    EXPECT_EQ(box.GetDownSquare(), Rect(0, 0, 20, 20));
    EXPECT_EQ(box.GetUpSquare(), Rect(80, 0, 100, 20));
}

// A click at x (in the box) on a value: what the key and "$" hold after it
// and what "on_change" got; a refused step still stores and tells.
TEST_F(SpinBoxTest, StepsWithinTheLimits)
{
    struct Case
    {
        std::string attributes;
        Value before;
        int x;
        std::string after;
        std::string spun;
    };
    const std::string limits = R"(min="0" max="10" step="3")";
    const Case cases[] = {
        {limits, Value(9), 90, "9", "[9]"},
        {limits, Value(9), 10, "6", "[6]"},
        {limits, Value(9), 80, "9", "[9]"},
        {limits, Value(9), 20, "6", "[6]"},
        {limits, Value(1), 0, "1", "[1]"},
        {limits, Value(50), 99, "50", "[50]"},
        {limits, Value(50), 5, "47", "[47]"},
        {limits, Value(std::string("7")), 95, "10", "[10]"},
        {limits, Value(), 95, "3", "[3]"},
        {limits, Value(9), 50, "9", "[]"},
        {"", Value(5), 95, "6", "[6]"},
        {"", Value(2147483647), 95, "2147483647", "[2147483647]"},
        {"", Value(-2147483647 - 1), 5, "-2147483648", "[-2147483648]"},
        {R"(step="-2147483648")", Value(-1), 5, "2147483647", "[2147483647]"},
        {R"(step="-2147483648")", Value(0), 5, "0", "[0]"},
        {R"(step="-2147483648")", Value(-1), 95, "-1", "[-1]"},
        {R"(step="-2147483648")", Value(1), 95, "-2147483647", "[-2147483647]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes + " " + c.before.ToString() + " at " + std::to_string(c.x));
        root->Load("gui/empty.xml", true);
        script::Engine::Instance()->Eval("$spun = []; $clicks = 0");
        SetContext("spin_test.count", c.before);
        SetContext("$", Value(std::string("untouched")));
        ShowBox(c.attributes);
        Click(100 + c.x, 110);
        EXPECT_EQ(Context("spin_test.count").ToString(), c.after);
        EXPECT_EQ(Context("$").ToString(), c.spun == "[]" ? "untouched" : c.after);
        EXPECT_EQ(Global("$spun.inspect"), c.spun);
        EXPECT_EQ(Global("$clicks"), "1");
    }
}

// Only a left press and release on the box count.
TEST_F(SpinBoxTest, OtherButtonsDoNothing)
{
    SetContext("spin_test.count", Value(4));
    ShowBox(R"(max="10")");
    for (const int button : {1, 2})
    {
        Click(195, 110, button);
    }
    EXPECT_EQ(Context("spin_test.count").ToString(), "4");
    EXPECT_EQ(Global("$spun.inspect"), "[]");
}

// A white box, the red ends in the box's own coordinates and the value in
// black centred at the top; the text is laid out again only when it changes.
TEST_F(SpinBoxTest, DrawsTheBoxTheEndsAndTheValue)
{
    SetContext("spin_test.count", Value(250));
    gui::SpinBox& box = ShowBox("");
    renderer.Forget();
    box.Draw();
    ASSERT_EQ(renderer.draws.size(), 4u);
    EXPECT_EQ(renderer.draws[0].rect, Rect(100, 100, 200, 120));
    EXPECT_EQ(renderer.draws[0].color.ToString(), "ffffffff");
    for (const int end : {1, 2})
    {
        EXPECT_EQ(renderer.draws[end].color.ToString(), "ff0000ff");
        EXPECT_EQ(renderer.draws[end].world.m[0][3], 100.0f);
    }
    EXPECT_EQ(renderer.draws[2].rect, Rect(80, 0, 100, 20));
    const auto& text = renderer.draws[3];
    EXPECT_EQ(math::Point(text.world.m[0][3], text.world.m[1][3]), math::Point(135, 100));
    const auto* buffer = static_cast<const testsupport::MemoryVertexBuffer*>(text.buffer);
    EXPECT_EQ(buffer->vertices[0].color.ToString(), "000000ff");
    EXPECT_EQ(renderer.WorldDepth(), 0);

    renderer.Forget();
    box.Draw();
    EXPECT_EQ(renderer.draws[3].buffer, buffer) << "the same text is not built again";

    SetContext("spin_test.count", Value(std::string("12")));
    renderer.Forget();
    box.Draw();
    EXPECT_EQ(renderer.draws[3].world.m[0][3], 140.0f);
}

// Without a style font, or with an empty value, the box shows no text.
TEST_F(SpinBoxTest, WithoutFontOrValueNoTextIsDrawn)
{
    for (const auto& [xml, value] :
         {std::pair(std::string(R"(<spinbox w="100" h="20" value_key="spin_test.count"/>)"),
                    Value(5)),
          std::pair(SpinXml(""), Value())})
    {
        SCOPED_TRACE(xml);
        SetContext("spin_test.count", value);
        const auto box = guitest::Build(xml);
        renderer.Forget();
        box->Draw();
        EXPECT_EQ(renderer.draws.size(), 3u);
    }
}

} // namespace
