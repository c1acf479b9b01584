#include "zk/screens/BoardEdit.h"

#include "tests/gui/WidgetTestSupport.h"
#include "tests/math/Printers.h"
#include "vyr/math/Matrix.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using guitest::Build;

// A 3 by 2 board of 20-unit cells at (10, 20), bound to "be": layer 0 shows
// '0' red and 'a' green, layer 1 'b' cyan (replacing blue) and '0' white.
const std::string kEditor = R"(
    <boardedit x="10" y="20" w="60" h="40" board_w="3" board_h="2" key="be" bgcolor="102030">
      <layers>
        <layer><tilemap><tile key="0" color="ff0000"/><tile key="a" color="00ff00"/></tilemap></layer>
        <note/>
        <layer><tilemap><t key="b" color="0000ff"/><t key="b" color="00ffff"/><t color="ffffff"/></tilemap></layer>
      </layers>
    </boardedit>)";

const std::string kBlank = "000000;000000;";

Value Str(const std::string& text)
{
    return Value(text);
}

class BoardEditTest : public guitest::WidgetTest
{
protected:
    static void SetUpTestSuite()
    {
        guitest::WidgetTest::SetUpTestSuite();
        gui::BoardEdit::Register();
    }

    void SetUp() override
    {
        guitest::WidgetTest::SetUp();
        SetContext("be.layer", Value(0));
        SetContext("be.char", Str("a"));
        editor = Show(kEditor);
        SetContext("be.data", Str(kBlank));
    }

    // The pointer over the middle of cell (x, y).
    void PointAtCell(int x, int y) { PointAt(20 + 20 * x, 30 + 20 * y); }

    static std::string Data() { return Context("be.data").ToString(); }

    core::ptr<gui::Window> editor;
};

// Every step of a drag rewrites the map; letting go, or leaving the board,
// ends the stroke.
TEST_F(BoardEditTest, DragsPaintWithTheLeftButtonAndEraseWithTheRight)
{
    SetContext("be.layer", Str("1"));
    SetContext("be.char", Str("ab"));
    const struct
    {
        const char* step;
        std::function<void()> act;
        bool published;
        std::string data;
    } steps[] = {
        {"point", [this] { PointAtCell(0, 0); }, false, kBlank},
        {"left down", [this] { Button(0, true); }, true, "000000;a00000;"},
        {"move right", [this] { PointAtCell(1, 0); }, true, "000000;aa0000;"},
        {"move to the far corner", [this] { PointAtCell(2, 1); }, true, "000000;aa000a;"},
        {"left up", [this] { Button(0, false); }, true, "000000;aa000a;"},
        {"move unpressed", [this] { PointAtCell(1, 1); }, false, "000000;aa000a;"},
        {"right down", [this] { Button(1, true); }, true, "000000;aa000a;"},
        {"erase across", [this] { PointAtCell(1, 0); }, true, "000000;a0000a;"},
        {"leave the board", [this] { PointAt(300, 300); }, false, "000000;a0000a;"},
        {"back in", [this] { PointAtCell(0, 0); }, false, "000000;a0000a;"},
    };
    std::string map = kBlank;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        // A stale tail that only a rewrite of the map removes.
        SetContext("be.data", Str(map + "stale"));
        step.act();
        EXPECT_EQ(Data(), step.published ? step.data : step.data + "stale");
        map = step.data;
    }
}

// The layer and the brush are read from the context at each press; a layer
// that does not exist leaves the map alone.
TEST_F(BoardEditTest, LayerAndBrushComeFromTheContext)
{
    const struct
    {
        Value layer;
        std::string brush;
        std::string data;
    } cases[] = {
        {Value(), "x", "0x0000;000000;"},  {Value(0), "ab", "0a0000;000000;"},
        {Str("1"), "b", "000000;0b0000;"}, {Value(1u), "7", "000000;070000;"},
        {Value(2), "a", "000000;000000"},  {Value(-1), "a", "000000;000000"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.layer.ToString() + " " + test.brush);
        SetContext("be.data", Str("000000;000000"));
        SetContext("be.layer", test.layer);
        SetContext("be.char", Str(test.brush));
        Click(40, 30);
        EXPECT_EQ(Data(), test.data);
    }
}

// The layer separator and NUL would split or cut the map text: they paint
// nothing, and neither does an empty brush, which gives NUL.
TEST_F(BoardEditTest, BrushesThatWouldBreakTheMapPaintNothing)
{
    for (const std::string& brush : {std::string(";"), std::string(1, '\0'), std::string()})
    {
        SCOPED_TRACE(int(brush.empty() ? -1 : brush[0]));
        SetContext("be.data", Str("123456;abcdef;"));
        SetContext("be.char", Str(brush));
        PointAtCell(0, 0);
        Button(0, true);
        PointAtCell(2, 1);
        Button(0, false);
        EXPECT_EQ(Data(), "123456;abcdef;");
    }
}

// Setting the map loads every layer whose part is long enough; a middle
// click publishes the map as the editor holds it.
TEST_F(BoardEditTest, SettingTheMapLoadsTheLayersWithEnoughCells)
{
    const struct
    {
        std::string text;
        std::string loaded;
    } cases[] = {
        {"123456;abcdef", "123456;abcdef;"},
        {"12;abcdef;", "000000;abcdef;"},
        {"1234567;abcdefgh;ijklmn", "123456;abcdef;"},
        {"abcdef", "abcdef;000000;"},
        {"", kBlank},
        {";;", kBlank},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.text);
        SetContext("be.data", Str(kBlank));
        SetContext("be.data", Str(test.text));
        Click(40, 50, 2);
        EXPECT_EQ(Data(), test.loaded);
    }
}

TEST_F(BoardEditTest, ConstructionEmptiesTheMapAndLogsEveryTile)
{
    SetContext("fresh.data", Str("123456;"));
    log.Clear();
    std::string element = kEditor;
    element.replace(element.find("key=\"be\""), 8, "key=\"fresh\"");
    const auto fresh = Build(element);
    ASSERT_NE(dynamic_cast<gui::BoardEdit*>(fresh.Get()), nullptr);
    EXPECT_EQ(Context("fresh.data").ToString(), "");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"set tilekey 0, 0", "set tilekey 0, a", "set tilekey 1, b",
                                        "set tilekey 1, b", "set tilekey 1, 0"}));
    const auto other = Build("<board_edit board_w=\"2\" board_h=\"2\"/>");
    ASSERT_NE(dynamic_cast<gui::BoardEdit*>(other.Get()), nullptr);
    EXPECT_TRUE(static_cast<gui::BoardEdit&>(*other).GetLayers().empty());
}

// The background, then each layer's tiles column by column, inset by one
// unit and placed from the window's corner.
TEST_F(BoardEditTest, DrawsTheBackgroundThenEveryLayersTiles)
{
    SetContext("be.data", Str("a0000a;b00000;"));
    renderer.Forget();
    editor->Draw();
    ASSERT_EQ(renderer.draws.size(), 13u);
    EXPECT_EQ(renderer.draws[0].kind, "FillRect");
    EXPECT_EQ(renderer.draws[0].rect, math::Rect(10, 20, 70, 60));
    EXPECT_NEAR(renderer.draws[0].color.b, 0x30 / 255.0f, 1e-6f);
    std::string colours;
    for (std::size_t k = 1; k < renderer.draws.size(); ++k)
    {
        const auto& draw = renderer.draws[k];
        EXPECT_EQ(draw.world, math::Matrix::Translation(10, 20, 0)) << k;
        colours +=
            draw.color.r == 1 ? (draw.color.g == 1 ? "w" : "r") : (draw.color.b == 1 ? "c" : "g");
    }
    EXPECT_EQ(colours, "grrrrg"
                       "cwwwww");
    EXPECT_EQ(renderer.draws[1].rect, math::Rect(1, 1, 19, 19));
    EXPECT_EQ(renderer.draws[2].rect, math::Rect(1, 21, 19, 39)) << "column by column";
    EXPECT_EQ(renderer.draws[6].rect, math::Rect(41, 21, 59, 39));
    EXPECT_EQ(renderer.WorldDepth(), 0);
}

// A board or window without extent has no cells to hit or draw.
TEST_F(BoardEditTest, AnEditorWithoutCellsIgnoresTheMouseAndDrawsNoTiles)
{
    for (const std::string size :
         {R"(w="60" h="40" board_w="0" board_h="2")", R"(w="60" h="40" board_w="3" board_h="0")",
          R"(w="0" h="40" board_w="3" board_h="2")", R"(w="60" h="0" board_w="3" board_h="2")",
          R"(w="0" h="0" board_w="0" board_h="0")"})
    {
        SCOPED_TRACE(size);
        const auto empty =
            Build(R"(<boardedit key="be0" )" + size +
                  R"(><layers><layer><tilemap><t/></tilemap></layer></layers></boardedit>)");
        for (const math::Point point : {math::Point(0, 0), math::Point(10, 10), math::Point(-5, 0)})
        {
            empty->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, point));
        }
        EXPECT_EQ(Context("be0.data").ToString(), "");
        renderer.Forget();
        empty->Draw();
        ASSERT_EQ(renderer.draws.size(), 1u);
        EXPECT_EQ(renderer.draws[0].kind, "FillRect");
    }
}

// A side beyond 64 cells is cut to 64 with a log line: the map and each
// frame's tiles stay small whatever the screen file asks.
TEST_F(BoardEditTest, SidesBeyondTheCapAreCutToIt)
{
    const std::string cutWidth = "BoardEdit: board_w 4294967295 is more than 64 cells, 64 taken";
    const struct
    {
        std::string size;
        unsigned width, height;
        std::vector<std::string> cuts;
    } cases[] = {
        {R"(board_w="-1" board_h="-1")",
         64,
         64,
         {cutWidth, "BoardEdit: board_h 4294967295 is more than 64 cells, 64 taken"}},
        {R"(board_w="70000" board_h="2")",
         64,
         2,
         {"BoardEdit: board_w 70000 is more than 64 cells, 64 taken"}},
        {R"(board_w="-1" board_h="3")", 64, 3, {cutWidth}},
        {R"(board_w="64" board_h="64")", 64, 64, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        log.Clear();
        const auto big = Build(R"(<boardedit key="big" w="640" h="640" )" + c.size +
                               R"(><layers><layer><tilemap><t key="0"/></tilemap></layer></layers>
                                  </boardedit>)");
        ASSERT_NE(dynamic_cast<gui::BoardEdit*>(big.Get()), nullptr);
        std::vector<std::string> lines = c.cuts;
        lines.push_back("set tilekey 0, 0");
        EXPECT_EQ(log.Lines(), lines);
        const game::Board<char>& grid = *static_cast<gui::BoardEdit&>(*big).GetLayers()[0]->grid;
        EXPECT_EQ(grid.GetWidth(), c.width);
        EXPECT_EQ(grid.GetHeight(), c.height);
        renderer.Forget();
        big->Draw();
        EXPECT_EQ(renderer.draws.size(), 1u + c.width * c.height)
            << "the background and a tile a cell";
    }
}

// Built in code: one blank layer, keys without prefix.
TEST_F(BoardEditTest, AnEditorBuiltInCodeHasOneBlankLayer)
{
    SetContext(".char", Str("q"));
    SetContext(".layer", Value(0));
    gui::BoardEdit coded("coded", math::Rect(0, 0, 20, 20), 2, 2);
    ASSERT_EQ(coded.GetLayers().size(), 1u);
    coded.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 1, math::Point(15, 15)));
    EXPECT_EQ(Context(".data").ToString(), "0000;");
    coded.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(15, 15)));
    EXPECT_EQ(Context(".data").ToString(), "000q;");
}

} // namespace
