/*
 * Tests gui::Window through GuiTest: reading XML attributes, states and tooltips via
 * guitest::Build, finding children by slash-separated id paths, laying out screen rectangles, hit
 * tests, named properties, transforms, timed state transitions and the script functions that drive
 * the root. Rectangles compare as left, top, right, bottom, so x, y, w, h of 10, 20, 30, 40 give
 * 10, 20, 40, 60. WindowStateTest sets a GameClock before each Update, so a transition's progress
 * is the share of its duration passed since SetState.
 */
#include "vyr/gui/Window.h"

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/GameClock.h"
#include "vyr/core/Property.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

using guitest::Build;
using guitest::GuiTest;
using Strings = std::vector<std::string>;

class WindowTest : public GuiTest
{
};

TEST_F(WindowTest, ReadsTheCommonAttributes)
{
    const core::ptr<gui::Window> window =
        Build("<recorder id='w' visible='no' tabstop='4' state_switch_time='250'"
              " x='10' y='20' w='30' h='40' filename='ignored.xml'/>");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetId(), "w");
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->GetTabStop(), 4);
    const math::Rect rect(10.0f, 20.0f, 40.0f, 60.0f);
    EXPECT_EQ(window->GetRect(), rect);
    EXPECT_EQ(window->GetInitialRect(), rect);
    EXPECT_EQ(window->GetScreenRect(), math::Rect()) << "not laid out yet";
    EXPECT_EQ(window->GetCurrentState().name, "default");
    EXPECT_EQ(window->GetCurrentState().rect, rect);
    EXPECT_FALSE(window->HasTransform());

    // With no visible attribute at all the window is visible, unlike an empty visible attribute in
    // the next test.
    const core::ptr<gui::Window> bare = Build("<recorder/>");
    EXPECT_EQ(bare->GetId(), "");
    EXPECT_TRUE(bare->IsVisible());
    EXPECT_EQ(bare->GetTabStop(), -1);
    EXPECT_EQ(bare->GetRect(), math::Rect());
    EXPECT_FALSE(bare->GetTooltip());
}

TEST_F(WindowTest, VisibleIsTrueOnlyForItsThreeWords)
{
    // Only the exact lowercase true, yes and 1 mean visible. Case variants, other numbers and the
    // empty string all read as hidden.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"yes", true},   {"1", true},    {"false", false}, {"no", false},
        {"0", false},   {"TRUE", false}, {"Yes", false}, {"", false},      {"2", false},
    };
    for (const auto& [word, visible] : cases)
    {
        SCOPED_TRACE(word);
        EXPECT_EQ(Build(std::string("<recorder visible='") + word + "'/>")->IsVisible(), visible);
    }
}

TEST_F(WindowTest, RectangleAttributes)
{
    // width, height, left and top stand for w, h, x and y; right and bottom are absolute edges. w
    // and h win over right and bottom whatever the order, and left and top win over x and y. Edges
    // given the wrong way round are swapped: x=10 with right=5 gives 5..10, and w=-4 from x=10
    // gives right 6, then 6..10.
    const std::pair<const char*, math::Rect> cases[] = {
        {"x='1' y='2' w='3' h='4'", {1.0f, 2.0f, 4.0f, 6.0f}},
        {"left='1' top='2' width='3' height='4'", {1.0f, 2.0f, 4.0f, 6.0f}},
        {"x='1' y='2' right='5' bottom='9'", {1.0f, 2.0f, 5.0f, 9.0f}},
        {"x='1' y='2' right='50' w='3' bottom='90' h='4'", {1.0f, 2.0f, 4.0f, 6.0f}},
        {"x='1' left='7' y='2' top='8'", {7.0f, 8.0f, 7.0f, 8.0f}},
        {"x='10' y='20' right='5' bottom='6'", {5.0f, 6.0f, 10.0f, 20.0f}},
        {"x='10' y='20' w='-4' h='-5'", {6.0f, 15.0f, 10.0f, 20.0f}},
    };
    for (const auto& [attributes, rect] : cases)
    {
        SCOPED_TRACE(attributes);
        const core::ptr<gui::Window> window = Build(std::string("<recorder ") + attributes + "/>");
        EXPECT_EQ(window->GetRect(), rect);
        // The default state starts with the same rectangle the attributes give.
        EXPECT_EQ(window->GetCurrentState().rect, rect);
    }
}

TEST_F(WindowTest, StatesAreReadButDefaultIsTheWindowsOwn)
{
    const core::ptr<gui::Window> window =
        Build("<recorder id='w' x='1' y='1' w='10' h='10' state_switch_time='0'>"
              "<states>"
              "  <state name='default' x='99' alpha='0.25'/>"
              "  <state name='big' x='0' y='0' w='100' h='100' alpha='0.5'/>"
              "  <anything name='big' x='5' y='5' w='50' h='50'/>"
              "  <state x='3' y='3'/>"
              "</states></recorder>");
    // Each element inside <states> is logged with its alpha, whatever its tag, and alpha defaults
    // to 1. An element without a name is kept under the empty name.
    EXPECT_EQ(log.Lines(), (Strings{"ading state default for w (alpha=0.250000)",
                                    "ading state big for w (alpha=0.500000)",
                                    "ading state big for w (alpha=1.000000)",
                                    "ading state  for w (alpha=1.000000)"}));

    // With a switch time of 0, SetState applies at once and no Update is needed. The later "big"
    // replaces the earlier one entirely, its alpha included.
    window->SetState("big");
    EXPECT_EQ(window->GetRect(), math::Rect(5.0f, 5.0f, 55.0f, 55.0f)) << "the later one wins";
    EXPECT_EQ(window->GetCurrentState().alpha, 1.0f);
    window->SetState("");
    // x and y alone, with no w or h, give a zero-size rectangle at 3,3.
    EXPECT_EQ(window->GetRect(), math::Rect(3.0f, 3.0f, 3.0f, 3.0f)) << "a nameless state";
    window->SetState("default");
    // The declared "default" with x=99 and alpha 0.25 is not used: default keeps the window's own
    // rectangle and full alpha.
    EXPECT_EQ(window->GetRect(), math::Rect(1.0f, 1.0f, 11.0f, 11.0f));
    EXPECT_EQ(window->GetCurrentState().alpha, 1.0f);
}

TEST_F(WindowTest, TooltipsAreContainersOutsideTheChildList)
{
    const core::ptr<gui::Window> window =
        Build("<container id='w'>"
              "<tooltip id='tip' w='100' h='20'><container id='line'/></tooltip>"
              "<disabled_tooltip id='off'/>"
              "<recorder id='tooltip'><recorder id='inner'/></recorder>"
              "</container>");
    ASSERT_TRUE(window->GetTooltip());
    EXPECT_EQ(window->GetTooltip()->GetId(), "tip");
    EXPECT_EQ(window->GetTooltip()->GetRect(), math::Rect(0.0f, 0.0f, 100.0f, 20.0f));
    EXPECT_TRUE(window->GetTooltip()->IsEnabled()) << "a container";
    EXPECT_EQ(window->GetDisabledTooltip()->GetId(), "off");
    // tooltip and disabled_tooltip elements become the window's tooltips and stay out of the
    // children. A child whose id is "tooltip" remains an ordinary child.
    EXPECT_EQ(ChildIds(*window), Strings{"tooltip"});

    // A first path part of "tooltip" reaches the tooltip, not the child with that id. The match is
    // case-sensitive, a trailing slash is dropped, and the rest of the path is searched inside the
    // tooltip.
    const std::pair<const char*, const char*> paths[] = {
        {"tooltip", "tip"},
        {"tooltip/line", "line"},
        {"disabled_tooltip", "off"},
        {"tooltip/", "tip"},
        {"Tooltip", ""},
        {"nothing/line", ""},
        {"tooltip/nothing", ""},
        {"", ""},
    };
    for (const auto& [path, id] : paths)
    {
        SCOPED_TRACE(path);
        const core::ptr<gui::Window> found = window->FindChild(path);
        EXPECT_EQ(found ? found->GetId() : "", id);
    }
}

TEST_F(WindowTest, FindChildFollowsPathsOfIds)
{
    const core::ptr<gui::Window> window =
        Build("<container id='top'><container id='a'><recorder id='b'/></container>"
              "<recorder id=''/></container>");
    // b lies two levels down, so a single path part finds only direct children. The empty path
    // finds the child whose id is empty.
    const std::pair<const char*, const char*> paths[] = {
        {"a", "a"},       {"a/b", "b"},   {"a/", "a"}, {"a/b/", "b"},
        {"a/c", nullptr}, {"b", nullptr}, {"", ""},
    };
    for (const auto& [path, id] : paths)
    {
        SCOPED_TRACE(path);
        const core::ptr<gui::Window> found = window->FindChild(path);
        ASSERT_EQ(static_cast<bool>(found), id != nullptr);
        if (found)
        {
            EXPECT_EQ(found->GetId(), id);
        }
    }
}

TEST_F(WindowTest, LayoutMovesEachRectangleByItsParentsScreenCorner)
{
    const core::ptr<gui::Window> window =
        Build("<container x='100' y='40' w='200' h='200'>"
              "<container id='a' x='10' y='20' w='50' h='50'><recorder id='b' x='1' y='2'/>"
              "</container></container>");
    window->Layout(math::Rect(5.0f, 6.0f, 805.0f, 606.0f));
    // Each screen rectangle is the window's rectangle moved by its parent's screen top-left. 100+5
    // and 40+6 give 105,46. For a, 10+105 and 20+46 give 115,66. b lands at 116,68 and keeps zero
    // size.
    EXPECT_EQ(window->GetScreenRect(), math::Rect(105.0f, 46.0f, 305.0f, 246.0f));
    EXPECT_EQ(window->FindChild("a")->GetScreenRect(), math::Rect(115.0f, 66.0f, 165.0f, 116.0f));
    EXPECT_EQ(window->FindChild("a/b")->GetScreenRect(), math::Rect(116.0f, 68.0f, 116.0f, 68.0f));
}

TEST_F(WindowTest, ContainsEveryEdge)
{
    const gui::Window window("w", math::Rect(10.0f, 20.0f, 30.0f, 40.0f));
    // Contains counts all four edges and corners as inside; a tenth beyond an edge is outside.
    for (const math::Point inside : {math::Point(10.0f, 20.0f), math::Point(30.0f, 40.0f),
                                     math::Point(10.0f, 40.0f), math::Point(20.0f, 30.0f)})
    {
        EXPECT_TRUE(window.Contains(inside));
    }
    for (const math::Point outside : {math::Point(9.9f, 20.0f), math::Point(30.0f, 40.1f)})
    {
        EXPECT_FALSE(window.Contains(outside));
    }
}

// A window that offers one property backed by a member.
class Valued : public gui::Window
{
public:
    // level has a getter and a setter. read_only has no setter, so SetProperty on it changes
    // nothing.
    Valued() : Window("valued", math::Rect())
    {
        m_properties.Add(
            "level", std::make_unique<core::Property<Valued>>(this, &Valued::Get, &Valued::Set));
        m_properties.Add("read_only",
                         std::make_unique<core::Property<Valued>>(this, &Valued::Get, nullptr));
    }
    // Adding under a name already in use replaces the property. Here level becomes read-only and
    // answers twice the stored value.
    void Replace()
    {
        m_properties.Add("level",
                         std::make_unique<core::Property<Valued>>(this, &Valued::Doubled, nullptr));
    }

    Value Get() const { return Value(m_level); }
    Value Doubled() const { return Value(m_level * 2); }
    // Goes through AsUInt32, so the string value "7" used below is accepted.
    void Set(const Value& value) { m_level = static_cast<int>(value.AsUInt32()); }

private:
    int m_level = 1;
};

TEST_F(WindowTest, PropertiesByName)
{
    Valued window;
    EXPECT_EQ(window.GetProperty("level").AsUInt32(), 1u);
    window.SetProperty("level", Value(std::string("7")));
    EXPECT_EQ(window.GetProperty("level").AsUInt32(), 7u);
    window.SetProperty("read_only", Value(9));
    EXPECT_EQ(window.GetProperty("read_only").AsUInt32(), 7u);
    window.SetProperty("unknown", Value(9));
    // An unknown name is ignored on set and answers an unset value on get.
    EXPECT_EQ(window.GetProperty("unknown").GetType(), Value::UNSET);
    window.Replace();
    EXPECT_EQ(window.GetProperty("level").AsUInt32(), 14u) << "the later property answers";
}

TEST_F(WindowTest, TransformsMultiplyOnTheLeft)
{
    gui::Window window("w", math::Rect());
    const math::Matrix move = math::Matrix::Translation(10.0f, 0.0f, 0.0f);
    const math::Matrix scale = math::Matrix::Scaling(2.0f, 2.0f, 1.0f);
    window.MultiplyTransform(move);
    EXPECT_TRUE(window.HasTransform());
    EXPECT_EQ(window.GetTransform(), move) << "the first product is the matrix itself";
    window.MultiplyTransform(scale);
    // Each new matrix multiplies on the left: scale after move is Multiply(scale, move).
    EXPECT_EQ(window.GetTransform(), math::Matrix::Multiply(scale, move));
    window.ResetTransform();
    EXPECT_FALSE(window.HasTransform());
    // Reset brings back the identity and clears the flag.
    EXPECT_EQ(window.GetTransform(), math::Matrix::IDENTITY);
    window.SetTransform(scale);
    EXPECT_EQ(window.GetTransform(), scale);
}

class WindowStateTest : public GuiTest
{
protected:
    // A 0,0-100,100 window with a state "far" at 100,200-300,400 of alpha 0,
    // holding a child whose own "far" is at 0,0-10,10.
    void SetUp() override
    {
        GuiTest::SetUp();
        window = Build("<container w='100' h='100' state_switch_time='200'>"
                       "<states><state name='far' x='100' y='200' w='200' h='200' alpha='0'/>"
                       "</states>"
                       "<recorder id='child' state_switch_time='5000'>"
                       "<states><state name='far' w='10' h='10'/></states></recorder>"
                       "</container>");
        child = window->FindChild("child");
    }

    // Moves the clock to an absolute time before updating, which fixes the progress of any running
    // transition.
    void Update(std::uint32_t at)
    {
        clock.Set(at);
        window->Update();
    }

    // Starts at 1000, so each SetState in these tests begins its transition at 1000.
    testsupport::GameClock clock{1000};
    core::ptr<gui::Window> window;
    core::ptr<gui::Window> child;
};

TEST_F(WindowStateTest, TimedTransitionMovesLinearlyAndSettlesOnTheTarget)
{
    // Starts a 1000 ms transition. The rectangle moves only when Update runs.
    window->SetState("far", 1000);
    EXPECT_EQ(window->GetRect(), math::Rect(0.0f, 0.0f, 100.0f, 100.0f)) << "nothing moved yet";

    Update(1000);
    EXPECT_EQ(window->GetRect(), math::Rect(0.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_EQ(window->GetCurrentState().alpha, 1.0f);
    EXPECT_EQ(window->GetCurrentState().name, "");

    // Halfway, each field moves half its distance. Left 0 to 100 gives 50, top 0 to 200 gives 100,
    // right 100 to 300 gives 200, bottom 100 to 400 gives 250, and alpha 1 to 0 gives 0.5. The
    // name stays empty until the target is reached.
    Update(1500);
    EXPECT_EQ(window->GetRect(), math::Rect(50.0f, 100.0f, 200.0f, 250.0f));
    EXPECT_EQ(window->GetCurrentState().alpha, 0.5f);
    EXPECT_EQ(window->GetCurrentState().name, "");

    Update(2000);
    EXPECT_EQ(window->GetRect(), math::Rect(100.0f, 200.0f, 300.0f, 400.0f));
    EXPECT_EQ(window->GetCurrentState().alpha, 0.0f);
    EXPECT_EQ(window->GetCurrentState().name, "far");
    // The explicit 1000 ms also sets the child's duration. Its far state gives only w and h, so it
    // lands at 0,0-10,10.
    EXPECT_EQ(child->GetRect(), math::Rect(0.0f, 0.0f, 10.0f, 10.0f))
        << "the child ran its own transition over the same time";
}

TEST_F(WindowStateTest, SwitchingBackMidwayStartsFromWhatIsShown)
{
    window->SetState("far", 1000);
    Update(1500);
    // Asking again at 1500 for the running target does not restart it. At 1750 the rectangle is
    // three quarters of the way.
    window->SetState("far", 1000);
    Update(1750);
    EXPECT_EQ(window->GetRect(), math::Rect(75.0f, 150.0f, 250.0f, 325.0f))
        << "the same target goes on unchanged";

    // The new transition starts from what is shown at 1750, 75,150-250,325. At 1800 it is halfway
    // back to 0,0-100,100.
    window->SetState("default", 100);
    Update(1800);
    EXPECT_EQ(window->GetRect(), math::Rect(37.5f, 75.0f, 175.0f, 212.5f));
    Update(1850);
    EXPECT_EQ(window->GetRect(), math::Rect(0.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_EQ(window->GetCurrentState().name, "default");
}

TEST_F(WindowStateTest, TimeZeroSwitchesAtOnce)
{
    window->SetState("far", 1000);
    Update(1500);
    // A zero time puts the window on the target at once, without an Update, ending the running
    // transition.
    window->SetState("far", 0);
    EXPECT_EQ(window->GetRect(), math::Rect(100.0f, 200.0f, 300.0f, 400.0f));
    EXPECT_EQ(window->GetCurrentState().name, "far");
    Update(1600);
    EXPECT_EQ(window->GetRect(), math::Rect(100.0f, 200.0f, 300.0f, 400.0f)) << "no transition";
}

TEST_F(WindowStateTest, NameAloneTakesTheParentsSwitchTimeForTheChildren)
{
    // Without a time, the window's state_switch_time of 200 ms is used and passed down to the
    // child. At 1100 the window is halfway, and the child, going from its empty rectangle to 10 by
    // 10, is at 5 by 5.
    window->SetState("far");
    Update(1100);
    EXPECT_EQ(window->GetRect(), math::Rect(50.0f, 100.0f, 200.0f, 250.0f));
    EXPECT_EQ(child->GetRect(), math::Rect(0.0f, 0.0f, 5.0f, 5.0f))
        << "200 ms, not the child's own 5000";
}

TEST_F(WindowStateTest, UnknownOrCurrentStateStillReachesTheChildren)
{
    const core::ptr<gui::Window> parent =
        Build("<container w='100' h='100'><recorder id='child'>"
              "<states><state name='only_child' w='10' h='10'/></states></recorder></container>");
    // The parent has no only_child state and stays in default, but the name still reaches the
    // child.
    parent->SetState("only_child", 0);
    EXPECT_EQ(parent->GetRect(), math::Rect(0.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_EQ(parent->GetCurrentState().name, "default");
    EXPECT_EQ(parent->FindChild("child")->GetRect(), math::Rect(0.0f, 0.0f, 10.0f, 10.0f));

    // Although the parent is already in default, the request still goes down, and the child
    // returns to its own empty default rectangle.
    parent->SetState("default", 0);
    EXPECT_EQ(parent->FindChild("child")->GetCurrentState().name, "default")
        << "the parent is in that state already";
    EXPECT_EQ(parent->FindChild("child")->GetRect(), math::Rect());
}

TEST_F(WindowStateTest, StateInterpolation)
{
    const gui::WindowState a("a", math::Rect(0.0f, 10.0f, 20.0f, 30.0f), 1.0f);
    const gui::WindowState b("b", math::Rect(10.0f, 30.0f, 20.0f, 70.0f), 0.0f);
    // Each field moves a quarter of the way: left 0 to 10 gives 2.5, top 10 to 30 gives 15, bottom
    // 30 to 70 gives 40, and alpha 1 to 0 gives 0.75. The result has no name.
    const gui::WindowState quarter = gui::WindowState::Interpolate(a, b, 0.25f);
    EXPECT_EQ(quarter.name, "");
    EXPECT_EQ(quarter.rect, math::Rect(2.5f, 15.0f, 20.0f, 40.0f));
    EXPECT_EQ(quarter.alpha, 0.75f);
}

TEST_F(WindowTest, ScriptFunctionsDriveTheRoot)
{
    // gui_load replaces the root's children with the loaded file, and gui_push sets the current
    // ones aside. gui_pop brings the pushed children back and returns nil to the script. $popped
    // is reset first, so its value afterwards comes only from this run.
    script::Engine::Instance()->Eval("$popped = nil; gui_load('gui/first.xml'); gui_push");
    script::Engine::Instance()->Eval("gui_load('gui/second.xml')");
    EXPECT_EQ(ChildIds(*root), Strings{"second"});
    EXPECT_EQ(scripttest::Evaluate("gui_pop.inspect"), "nil");
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(Global("$popped"), "first");
    log.Clear();
    // A non-string argument yields a single log line from the script engine. rfind at position 0
    // checks that the line starts with the prefix.
    script::Engine::Instance()->Eval("gui_load(42)");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().rfind("EngineRuby: ", 0), 0u);
}

TEST_F(WindowTest, FailingHandlerIsLoggedAndLeavesTheWindow)
{
    gui::Window window("w", math::Rect());
    window.SetHandler("on_click", "raise 'broken handler'");
    // The raised message is logged with the engine prefix, and FireHandler returns normally.
    window.FireHandler("on_click");
    EXPECT_EQ(log.Lines(), Strings{"EngineRuby: broken handler"});
}

} // namespace
