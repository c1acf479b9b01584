#include "vyr/gui/ListBox.h"

#include "tests/gui/WidgetTestSupport.h"
#include "tests/math/Printers.h"

#include <gtest/gtest.h>

namespace
{

using gui::ListBox;
using math::Rect;

// Rows 20 high from (100, 100), 200 wide, in the digits font; "on_change"
// keeps the texts it gets in $picked.
const std::string kList = R"(
<listbox id="list" x="100" y="100" w="200" h="100" size="20" font="gui/look/digits.xml"
         color="0000ff" sel_color="ff0000" mark_color="00ff0080">
  <handlers><handler name="on_change" code="$picked << $value"/></handlers>
</listbox>)";

// A list whose selection empties it, as a rebuilt list can be left.
class EmptiedOnSelect : public ListBox
{
public:
    using ListBox::ListBox;

protected:
    void OnSelect() override { Clear(); }
};

class ListBoxTest : public guitest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        script::Engine::Instance()->Eval("$picked = []");
    }

    ListBox& ShowList(const std::string& xml = kList)
    {
        ListBox& list = dynamic_cast<ListBox&>(*Show(xml));
        for (const char* text : {"250", "77", "5"})
        {
            list.AddItem(text);
        }
        return list;
    }
};

// The row under a point, for points at these distances below the top.
TEST_F(ListBoxTest, MapsPointsToRows)
{
    ListBox& list = ShowList();
    const std::pair<float, std::int32_t> cases[] = {
        {-5.0f, ListBox::none},
        {0.0f, ListBox::none},
        {0.5f, 0},
        {20.0f, 0},
        {20.01f, 1},
        {59.9f, 2},
        {60.0f, 2},
        {60.01f, ListBox::none},
    };
    for (const auto& [below, row] : cases)
    {
        SCOPED_TRACE(below);
        EXPECT_EQ(list.RowAt(math::Point(150.0f, 100.0f + below)), row);
        EXPECT_EQ(list.RowAt(math::Point(-1000.0f, 100.0f + below)), row) << "x plays no part";
    }
}

// The pointer marks the row under it; a release of any button over a row
// selects it and tells "on_change" its text, also again for the same row.
TEST_F(ListBoxTest, ThePointerMarksAndAReleaseSelects)
{
    ListBox& list = ShowList();
    struct Step
    {
        int y;
        int button; // -1: only moves there
        std::int32_t marked;
        std::int32_t selected;
        std::string picked;
    };
    const Step steps[] = {
        {130, -1, 1, ListBox::none, "[]"},
        {150, 0, 2, 2, R"(["5"])"},
        {115, 1, 0, 0, R"(["5", "250"])"},
        {115, 0, 0, 0, R"(["5", "250", "250"])"},
        {180, 0, ListBox::none, 0, R"(["5", "250", "250"])"},
        {400, -1, ListBox::none, 0, R"(["5", "250", "250"])"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.y);
        if (step.button < 0)
        {
            PointAt(150, step.y);
        }
        else
        {
            Click(150, step.y, step.button);
        }
        EXPECT_EQ(list.GetMarked(), step.marked);
        EXPECT_EQ(list.GetSelected(), step.selected);
        EXPECT_EQ(Global("$picked.inspect"), step.picked);
    }
}

// Enter over a row clicks it, as the root turns Enter into a click.
TEST_F(ListBoxTest, EnterOverARowSelectsIt)
{
    ListBox& list = ShowList();
    PointAt(150, 130);
    Tap(13);
    EXPECT_EQ(list.GetSelected(), 1);
    EXPECT_EQ(Global("$picked.inspect"), R"(["77"])");
}

TEST_F(ListBoxTest, ItemOperations)
{
    ListBox& list = ShowList();
    list.SelectItem("77");
    EXPECT_EQ(list.GetSelected(), 1);
    list.SelectItem("7");
    EXPECT_EQ(list.GetSelected(), 1) << "no such row";

    list.RemoveItem("250");
    EXPECT_EQ(list.GetItemCount(), 2u);
    EXPECT_EQ(list.GetSelected(), 1) << "now the row of \"5\"";
    list.RemoveItemAt(-1);
    list.RemoveItemAt(2);
    list.RemoveItem("0");
    EXPECT_EQ(list.GetItemCount(), 2u);
    list.RemoveSelected();
    ASSERT_EQ(list.GetItemCount(), 1u);
    EXPECT_EQ(list.GetItemText(0), "77");
    list.RemoveSelected();
    EXPECT_EQ(list.GetItemCount(), 1u) << "the selection names no row";

    list.Clear();
    EXPECT_EQ(list.GetItemCount(), 0u);
    EXPECT_EQ(list.GetSelected(), ListBox::none);
}

// The selected row over its bar and the marked row in the selection
// colour, the others in the text colour, each from the top of its row.
TEST_F(ListBoxTest, DrawsRowsWithTheirColours)
{
    ListBox& list = ShowList();
    list.SelectItem("250");
    PointAt(150, 150);
    renderer.Forget();
    list.Draw();

    ASSERT_EQ(renderer.draws.size(), 4u);
    EXPECT_EQ(renderer.draws[0].kind, "FillRect");
    EXPECT_EQ(renderer.draws[0].rect, Rect(0, 0, 200, 20));
    EXPECT_EQ(renderer.draws[0].color.ToString(), "00ff0080");
    const std::pair<float, std::string> rows[] = {
        {100, "ff0000ff"}, {120, "0000ffff"}, {140, "ff0000ff"}};
    for (std::size_t row = 0; row < 3; ++row)
    {
        SCOPED_TRACE(row);
        const auto& draw = renderer.draws[row + 1];
        EXPECT_EQ(math::Point(draw.world.m[0][3], draw.world.m[1][3]),
                  math::Point(100, rows[row].first));
        const auto* buffer = static_cast<const testsupport::MemoryVertexBuffer*>(draw.buffer);
        EXPECT_EQ(buffer->vertices[0].color.ToString(), rows[row].second);
    }
    EXPECT_EQ(renderer.WorldDepth(), 0);
    EXPECT_EQ(renderer.ClipDepth(), 0);
}

// A selection hook may leave no selected row; then there is no text to pass.
TEST_F(ListBoxTest, NoChangeIsToldWithoutASelectedRow)
{
    TiXmlDocument document;
    document.Parse(kList.c_str());
    const core::ptr<gui::Window> window(new EmptiedOnSelect(document.RootElement()));
    root->AddChild(window);
    auto& list = static_cast<ListBox&>(*window);
    list.AddItem("250");
    Click(150, 110);
    EXPECT_EQ(list.GetItemCount(), 0u);
    EXPECT_EQ(Global("$picked.inspect"), "[]");
}

// Without a row height there are no rows to point at or draw; without a
// font the rows have no text.
TEST_F(ListBoxTest, WithoutSizeOrFontNoTextIsDrawn)
{
    for (const std::string& attributes : {std::string(R"(font="gui/look/digits.xml")"),
                                          std::string(R"(size="0" font="gui/look/digits.xml")"),
                                          std::string(R"(size="20" font="gui/look/nowhere.xml")")})
    {
        SCOPED_TRACE(attributes);
        root->Load("gui/empty.xml", true);
        ListBox& list = ShowList(R"(<listbox x="100" y="100" w="200" h="100" )" + attributes +
                                 R"(><handlers><handler name="on_change" code="$picked << 1"/>
                                   </handlers></listbox>)");
        renderer.Forget();
        list.Draw();
        for (const auto& draw : renderer.draws)
        {
            EXPECT_EQ(draw.buffer, nullptr);
        }
        if (attributes.find("size=\"20\"") == std::string::npos)
        {
            Click(150, 110);
            EXPECT_EQ(list.GetSelected(), ListBox::none);
            EXPECT_EQ(Global("$picked.inspect"), "[]");
        }
    }
}

} // namespace
