#include "vyr/gui/Slider.h"

#include "tests/gui/WidgetTestSupport.h"
#include "tests/math/Printers.h"

#include <gtest/gtest.h>

namespace
{

using math::Rect;

// A slider 200 wide and 20 high at (100, 50) with a 20 by 10 thumb, bound to
// "slider_test.volume"; its "on_change" keeps the value in $slid.
const std::string kWithKey = R"(
<slider id="volume" x="100" y="50" w="200" h="20" value_key="slider_test.volume">
  <handlers><handler name="on_change" code="$slid = $value"/></handlers>
  <back texture="gui/look/tile.png" h="8"/>
  <front texture="gui/look/tile.png" h="8"><rect x="0" y="0" w="0.5" h="1"/></front>
  <key texture="gui/look/tile.png" w="20" h="10"/>
</slider>)";

class SliderTest : public guitest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        SetContext("slider_test.volume", Value(0.0f));
        script::Engine::Instance()->Eval("$slid = nil");
    }

    gui::Slider& ShowSlider(const std::string& xml)
    {
        return dynamic_cast<gui::Slider&>(*Show(xml));
    }

    // Presses a button over the slider, moves to x frame by frame and
    // releases there.
    void Drag(int button, std::initializer_list<int> xs)
    {
        PointAt(200, 60);
        Button(button, true);
        for (const int x : xs)
        {
            PointAt(x, 60);
        }
        Button(button, false);
    }

    static float Volume() { return Context("slider_test.volume").AsFloat(); }
};

// The track and the front span the window less half a thumb at either end;
// the thumb's centre sits on the front's end.
TEST_F(SliderTest, LaysOutTrackFrontAndThumbByTheValue)
{
    gui::Slider& slider = ShowSlider(kWithKey);
    EXPECT_EQ(slider.GetBackRect(), Rect(110, 56, 290, 64));
    EXPECT_EQ(slider.GetKeyRect(), Rect(100, 55, 120, 65));

    struct Case
    {
        float value;
        float frontRight;
        float keyLeft;
    };
    const Case cases[] = {{0.5f, 200, 190}, {1.0f, 290, 280}, {1.7f, 290, 280}, {-2.0f, 110, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        SetContext("slider_test.volume", Value(c.value));
        EXPECT_EQ(slider.GetFrontRect(), Rect(110, 56, c.frontRight, 64));
        EXPECT_EQ(slider.GetKeyRect(), Rect(c.keyLeft, 55, c.keyLeft + 20, 65));
    }
    EXPECT_EQ(Volume(), -2.0f) << "shown clamped, kept as stored";
}

TEST_F(SliderTest, WithoutAThumbTheFrontRunsFromTheLeftEdge)
{
    gui::Slider& slider = ShowSlider(
        R"(<slider x="100" y="50" w="200" h="20" value_key="slider_test.volume">
             <front texture="gui/look/tile.png"/></slider>)");
    SetContext("slider_test.volume", Value(0.25f));
    EXPECT_EQ(slider.GetFrontRect(), Rect(100, 50, 150, 70)) << "the window's height";
}

// After the first update the front's top is the window's, its bottom where
// centring put it.
TEST_F(SliderTest, TheUpdateMovesTheFrontToTheWindowsTop)
{
    gui::Slider& slider = ShowSlider(kWithKey);
    Frame();
    EXPECT_EQ(slider.GetFrontRect(), Rect(110, 50, 110, 64));
}

// With the mouse held, the pointer's position along the track is the value,
// whatever the button, clamped at either end, and "on_change" gets it.
TEST_F(SliderTest, DraggingWithTheMouseCapturedSetsTheValue)
{
    ShowSlider(kWithKey);
    struct Case
    {
        int button;
        int x;
        float value;
    };
    const Case cases[] = {
        {0, 200, 0.5f}, {0, 110, 0.0f}, {1, 245, 0.75f}, {2, 290, 1.0f},
        {0, 20, 0.0f},  {0, 700, 1.0f}, {0, 5, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " at " << c.x);
        SetContext("slider_test.volume", Value(0.3f));
        PointAt(200, 60);
        Button(c.button, true);
        EXPECT_EQ(Volume(), 0.3f) << "a press alone changes nothing";
        ASSERT_TRUE(root->GetCapture());
        PointAt(c.x, 300);
        EXPECT_FLOAT_EQ(Volume(), c.value);
        EXPECT_EQ(std::stof(Global("$slid")), c.value);
        Button(c.button, false);
        EXPECT_FALSE(root->GetCapture()) << "the release gives the mouse back";
        PointAt(250, 60);
        EXPECT_FLOAT_EQ(Volume(), c.value) << "moves without a button do nothing";
    }
}

// The capture brings a move every frame, so each frame of a drag tells the
// handler, also while the pointer stands still.
TEST_F(SliderTest, EveryFrameOfADragTellsTheHandler)
{
    ShowSlider(kWithKey);
    script::Engine::Instance()->Eval("$moves = 0");
    PointAt(200, 60);
    Button(0, true);
    root->FindChild("volume")->SetHandler("on_change", "$moves += 1");
    Frame();
    Frame();
    PointAt(150, 60);
    Button(0, false);
    EXPECT_EQ(Global("$moves"), "4") << "the release's frame moves first";
}

TEST_F(SliderTest, AnUnboundSliderTellsTheHandlerButStaysAtZero)
{
    gui::Slider& slider = ShowSlider(
        R"(<slider id="volume" x="100" y="50" w="200" h="20">
             <handlers><handler name="on_change" code="$slid = $value"/></handlers>
             <front texture="gui/look/tile.png"/><key w="20" h="10"/></slider>)");
    Drag(0, {245});
    EXPECT_EQ(Global("$slid"), "0.75");
    EXPECT_EQ(slider.GetKeyRect(), Rect(100, 55, 120, 65));
}

TEST_F(SliderTest, DrawsTrackFrontCroppedToTheValueAndThumb)
{
    gui::Slider& slider = ShowSlider(kWithKey);
    for (const auto& [value, kinds] :
         {std::pair(0.0f, std::vector<std::string>{"DrawTile", "DrawTile"}),
          std::pair(0.5f, std::vector<std::string>{"DrawTile", "DrawTexture", "DrawTile"})})
    {
        SCOPED_TRACE(value);
        SetContext("slider_test.volume", Value(value));
        renderer.Forget();
        slider.Draw();
        std::vector<std::string> drawn;
        for (const auto& draw : renderer.draws)
        {
            drawn.push_back(draw.kind);
        }
        EXPECT_EQ(drawn, kinds);
        EXPECT_EQ(renderer.GetFilter(), 0);
    }
    EXPECT_EQ(renderer.draws[1].source, Rect(0, 0, 0.25f, 1)) << "half of its half";
    EXPECT_EQ(renderer.draws[1].rect, Rect(110, 56, 200, 64));
}

// A slider no wider than its thumb has no range: it writes and draws
// nothing rather than divide by zero.
TEST_F(SliderTest, ASliderWithoutRangeDoesNothing)
{
    for (const std::string& xml :
         {std::string(R"(<slider x="100" y="50" w="20" h="20" value_key="slider_test.volume">
                           <back texture="gui/look/tile.png"/><key w="20" h="10"/></slider>)"),
          std::string(R"(<slider x="100" y="50" w="0" h="20" value_key="slider_test.volume">
                           <back texture="gui/look/tile.png"/></slider>)")})
    {
        SCOPED_TRACE(xml);
        root->Load("gui/empty.xml", true);
        SetContext("slider_test.volume", Value(0.5f));
        gui::Slider& slider = ShowSlider(xml);
        Drag(0, {300});
        EXPECT_EQ(Volume(), 0.5f);
        renderer.Forget();
        slider.Draw();
        EXPECT_TRUE(renderer.draws.empty());
    }
}

} // namespace
