/*
 * Checks how windows draw through a recording renderer under a game clock moved by hand. It covers
 * balanced push and pop of world, colour and clip state, level-of-detail limits, container
 * clipping and child shift, when alpha is pushed, appear animations and their tint, and the order
 * of updates and transitions. Painter fills its own rectangle, so each fill record carries the
 * world matrix and colour modulation its ancestors left. Draw clears the renderer's log and fills
 * first, so each check sees only that draw.
 */
#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "tests/support/GameClock.h"
#include "tests/support/RecordingScriptEngine.h"
#include "vyr/gui/CheckableWindow.h"
#include "vyr/gui/DrawableWindow.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using math::Rect;

// A drawable window that fills its rectangle, so a test sees the renderer
// state its ancestors left for it.
class Painter : public gui::DrawableWindow
{
public:
    explicit Painter(const TiXmlElement* element) : DrawableWindow(element) {}

    void Draw() override
    {
        // When BeginDraw fails, the painter neither fills nor calls EndDraw.
        if (!BeginDraw())
        {
            return;
        }
        m_renderer->FillRect(m_rect, m_color);
        EndDraw();
    }
};

// Factory creator for any window type that is built from an XML element.
template <class T> gui::Window* Create(const TiXmlElement* element)
{
    return new T(element);
}

class WindowDrawTest : public guitest::DrawTest
{
protected:
    static void SetUpTestSuite()
    {
        DrawTest::SetUpTestSuite();
        gui::WindowFactory* factory = gui::WindowFactory::Instance();
        // Registered once per suite, so Build can make these kinds by tag.
        factory->Register("painter", &Create<Painter>);
        factory->Register("window", &Create<gui::Window>);
        factory->Register("drawable", &Create<gui::DrawableWindow>);
        factory->Register("checkable", &Create<gui::CheckableWindow>);
    }

    // Draws the window and gives the renderer's log.
    std::vector<std::string> Draw(gui::Window& window)
    {
        renderer.Forget();
        window.Draw();
        return renderer.log;
    }

    // Returns the first fill whose rectangle equals rect, or null when none does.
    const testsupport::RecordingRender::Draw* FindFill(const Rect& rect) const
    {
        const auto found = std::find_if(renderer.draws.begin(), renderer.draws.end(),
                                        [&](const auto& draw) { return draw.rect == rect; });
        return found == renderer.draws.end() ? nullptr : &*found;
    }

    int Count(const std::string& call) const
    {
        return int(std::count(renderer.log.begin(), renderer.log.end(), call));
    }

    // Game time starts at 1000 and moves only by Advance, so animation and transition times are
    // exact.
    testsupport::GameClock clock{1000};
};

// An appear animation that moves by (100, 0) over its one second and fades
// to half alpha, and a state at alpha one half.
const std::string kAnimated = R"(
    <on_create_animation>
        <key tm="0"><scale x="1" y="1"/></key>
        <key tm="1000"><scale x="1" y="1"/><move x="100" y="0"/><color value="ffffff80"/></key>
    </on_create_animation>
    <states><state name="dim" alpha="0.5" x="10" y="20" w="100" h="50"/></states>)";

// Every kind of window, with each of clip, transform, alpha and animation,
// leaves the renderer's world, colour and clip stacks as it found them.
TEST_F(WindowDrawTest, EveryKindBalancesItsDrawBracket)
{
    const std::string kinds[] = {"window",    "drawable", "container", "clickable",
                                 "checkable", "painter",  "text"};
    for (const std::string& kind : kinds)
    {
        // Each bit turns on one feature: 1 animation, 2 clip, 4 transform and 8 the dim state. For
        // example, 10 clips and fades. Seven kinds by sixteen sets give 112 cases.
        for (int features = 0; features < 16; ++features)
        {
            SCOPED_TRACE(kind + " " + std::to_string(features));
            const bool animated = features & 1, clipped = features & 2, transformed = features & 4,
                       faded = features & 8;
            // The text and font attributes serve the text kind; the rest of the fragment is the
            // same for every kind.
            const auto window = Build(
                "<" + kind + R"( x="10" y="20" w="100" h="50" clip=")" + (clipped ? "1" : "0") +
                R"(" text="250" font="gui/look/digits.xml">)" + (animated ? kAnimated : "") +
                R"(<states><state name="dim" alpha="0.5"/></states>)" +
                R"(<painter w="5" h="5"/></)" + kind + ">");
            ASSERT_TRUE(window);
            if (transformed)
            {
                window->SetTransform(math::Matrix::Scaling(2, 2, 1));
            }
            if (faded)
            {
                window->SetState("dim", 0);
            }
            Draw(*window);
            EXPECT_EQ(Count("PushWorld"), Count("PopWorld"));
            EXPECT_EQ(Count("PushColor"), Count("PopColor"));
            EXPECT_EQ(Count("PushClip"), Count("PopClip"));
            EXPECT_EQ(renderer.WorldDepth(), 0);
            EXPECT_EQ(renderer.ColorDepth(), 0);
            EXPECT_EQ(renderer.ClipDepth(), 0);
            // An animated draw resets the colour once at its end, and the dim state's alpha
            // multiplies once.
            EXPECT_EQ(Count("ResetColor"), animated ? 1 : 0);
            EXPECT_EQ(Count("MultiplyAlpha"), faded ? 1 : 0);
        }
    }
}

TEST_F(WindowDrawTest, LevelOfDetailLimitsTheWindowAndItsChildren)
{
    struct Case
    {
        int rendererLod;
        std::string range;
        bool drawn;
    };
    // A window draws when lod <= renderer level <= max_lod, and a missing bound sets no limit. So
    // level 10 draws within lod 10 and max_lod 10, level 4 under lod 5 does not, and lod 8 with
    // max_lod 6 never draws.
    const Case cases[] = {
        {10, "", true},
        {10, R"(lod="11")", false},
        {10, R"(max_lod="5")", false},
        {10, R"(lod="10" max_lod="10")", true},
        {5, R"(max_lod="5")", true},
        {4, R"(lod="5")", false},
        {7, R"(lod="8" max_lod="6")", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rendererLod) + " " + c.range);
        render::Render::Instance()->SetLod(c.rendererLod);
        const auto window = Build("<container w=\"50\" h=\"50\" " + c.range +
                                  R"(><painter w="5" h="5"/></container>)");
        ASSERT_TRUE(window);
        const auto log = Draw(*window);
        // Out of range the log is empty, so neither the window nor its painter child is drawn.
        EXPECT_EQ(log.empty(), !c.drawn);
        EXPECT_EQ(renderer.draws.size(), c.drawn ? 1u : 0u);
    }
}

TEST_F(WindowDrawTest, AContainerClipsToItsRectangleAndShiftsItsChildren)
{
    const auto window = Build(R"(<container x="10" y="20" w="100" h="50">
        <painter x="1" y="2" w="5" h="5"/></container>)");
    ASSERT_TRUE(window);
    // The clip runs from (10, 20) to (110, 70), right and bottom being x + w and y + h. The world
    // then shifts by (10, 20), so the child fills at its own (1, 2) to (6, 7).
    EXPECT_EQ(Draw(*window), (std::vector<std::string>{"PushClip", "SetClip 10 20 110 70",
                                                       "PushWorld", "MultiplyWorld",
                                                       "FillRect 1 2 6 7", "PopWorld", "PopClip"}));
    const math::Matrix& world = renderer.draws[0].world;
    EXPECT_EQ(math::Point(world.m[0][3], world.m[1][3]), math::Point(10, 20));

    const auto unclipped = Build(R"(<container clip="0" w="100" h="50"/>)");
    ASSERT_TRUE(unclipped);
    EXPECT_TRUE(Draw(*unclipped).empty()) << "no clip and no children: nothing pushed";
}

TEST_F(WindowDrawTest, OnlyAnAlphaOtherThanOneIsPushed)
{
    // 0.999 pushes just as 0 does; only exactly 1 skips the push.
    for (const float alpha : {1.0f, 0.999f, 0.0f})
    {
        SCOPED_TRACE(alpha);
        const auto window = Build(
            R"(<container clip="0" w="100" h="50"><states><state name="a" w="100" h="50" alpha=")" +
            std::to_string(alpha) + R"("/></states><painter w="5" h="5"/></container>)");
        ASSERT_TRUE(window);
        window->SetState("a", 0);
        Draw(*window);
        EXPECT_EQ(Count("PushColor"), alpha == 1.0f ? 0 : 1);
        ASSERT_EQ(renderer.draws.size(), 1u);
        // The XML gets to_string's six-decimal text, so the expected alpha is that text read back.
        EXPECT_FLOAT_EQ(renderer.draws[0].modulation.a, std::stof(std::to_string(alpha)));
    }
}

// The animation starts at the first draw, not at construction, and moves and
// tints the window about its centre; a restart plays it from the next draw.
TEST_F(WindowDrawTest, TheAppearAnimationPlaysFromTheFirstDraw)
{
    const auto window = Build(R"(<container clip="0" x="10" y="20" w="100" h="50">)" + kAnimated +
                              R"(<painter w="5" h="5"/></container>)");
    ASSERT_TRUE(window);
    // Time before the first draw does not count.
    clock.Advance(5000);

    const auto painted = [&]
    {
        Draw(*window);
        EXPECT_EQ(renderer.draws.size(), 1u);
        const auto& draw = renderer.draws.at(0);
        return std::pair(draw.world.m[0][3], draw.modulation.a);
    };
    // At the first draw the animation is at its first key: x 10 and full alpha.
    EXPECT_EQ(painted(), std::pair(10.0f, 1.0f));
    clock.Advance(500);
    // 500 later it is half way: x is 10 + 100 / 2 = 60, and alpha is half way from 1 to about one
    // half, near 0.75.
    const auto [x, alpha] = painted();
    EXPECT_FLOAT_EQ(x, 60.0f);
    EXPECT_NEAR(alpha, 0.75f, 0.01f);
    clock.Advance(2000);
    // Past its end the animation holds the last key: x is 10 + 100 = 110.
    EXPECT_FLOAT_EQ(painted().first, 110.0f) << "holds the last key";

    // After a restart, time before the next draw does not count, so 100 later x is back at 10.
    window->RestartAnimation();
    clock.Advance(100);
    EXPECT_FLOAT_EQ(painted().first, 10.0f);
    // The draw ends by resetting the colour the animation set.
    EXPECT_EQ(renderer.log.back(), "ResetColor");

    // The animation scales about the window's centre (60, 45).
    const auto scaled = Build(R"(<container clip="0" x="10" y="20" w="100" h="50">
        <on_create_animation><key tm="0"><scale x="2" y="2"/></key><key tm="10"><scale x="2" y="2"/></key></on_create_animation>
        <painter w="5" h="5"/></container>)");
    ASSERT_TRUE(scaled);
    Draw(*scaled);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const math::Matrix& world = renderer.draws[0].world;
    // Scaling by 2 about (60, 45) maps the child's origin, at (10, 20) in parent space, to 2 * 10
    // - 60 = -40 and 2 * 20 - 45 = -5.
    EXPECT_EQ(math::Point(world.m[0][3], world.m[1][3]), math::Point(-40, -5));
    EXPECT_EQ(math::Point(world.m[0][0], world.m[1][1]), math::Point(2, 2));
}

// An animation file is read through the loader; a missing one still gives
// the window an animation, which leaves it in place.
TEST_F(WindowDrawTest, AnAppearAnimationFromAFile)
{
    // The file's animation puts the child at y 60 after 100, while the missing file leaves it at
    // the window's y of 20. Both still reset the colour once.
    for (const auto& [file, y] :
         {std::pair("gui/look/appear.xml", 60.0f), {"gui/look/nowhere.xml", 20.0f}})
    {
        SCOPED_TRACE(file);
        const auto window = Build(R"(<container clip="0" x="10" y="20" w="100" h="50">
            <on_create_animation filename=")" +
                                  std::string(file) + R"("/><painter w="5" h="5"/></container>)");
        ASSERT_TRUE(window);
        Draw(*window);
        clock.Advance(100);
        Draw(*window);
        ASSERT_EQ(renderer.draws.size(), 1u);
        EXPECT_FLOAT_EQ(renderer.draws[0].world.m[1][3], y);
        EXPECT_EQ(Count("ResetColor"), 1);
    }
}

TEST_F(WindowDrawTest, AnAnimationOutsideItsLevelOfDetailDoesNotStart)
{
    const auto window =
        Build(R"(<container clip="0" lod="11" max_lod="11" x="10" y="20" w="100" h="50">)" +
              kAnimated + R"(<painter max_lod="11" w="5" h="5"/></container>)");
    ASSERT_TRUE(window);
    // This draw comes before the level is set to 11 and does not start the animation, so the frame
    // drawn 500 later is at the first key with x 10.
    Draw(*window);
    clock.Advance(500);
    render::Render::Instance()->SetLod(11);
    Draw(*window);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.draws[0].world.m[0][3], 10.0f);
}

// The inner window's end switches colour modulation off: a sibling drawn
// after it loses the outer animation's tint but keeps its transform.
TEST_F(WindowDrawTest, AnInnerAnimationEndsTheOuterTint)
{
    const std::string half = R"(<on_create_animation>
        <key tm="0"><scale x="1" y="1"/><color value="ffffff80"/></key>
        <key tm="10"><scale x="1" y="1"/><color value="ffffff80"/></key></on_create_animation>)";
    // Children added first are drawn first.
    const auto window = Build(R"(<container clip="0" x="10" w="100" h="50">)" + half +
                              R"(<painter y="1" w="5" h="5"/>
                                 <container clip="0" w="50" h="50">)" +
                              half + R"(<painter y="2" w="5" h="5"/></container>
                                 <painter y="3" w="5" h="5"/></container>)");
    ASSERT_TRUE(window);
    Draw(*window);
    // Each painter is found by its own y offset of 1, 2 or 3.
    const auto* before = FindFill(Rect(0, 1, 5, 6));
    const auto* inner = FindFill(Rect(0, 2, 5, 7));
    const auto* after = FindFill(Rect(0, 3, 5, 8));
    ASSERT_TRUE(before && inner && after);
    EXPECT_LT(before - renderer.draws.data(), after - renderer.draws.data());
    // The outer tint gives half alpha, and the inner animation multiplies it to a quarter. The
    // sibling drawn after the inner window ends has full alpha yet keeps the outer shift of x 10.
    EXPECT_NEAR(before->modulation.a, 0.5f, 0.01f);
    EXPECT_NEAR(inner->modulation.a, 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(after->modulation.a, 1.0f);
    EXPECT_FLOAT_EQ(after->world.m[0][3], 10.0f);
}

class WindowUpdateTest : public WindowDrawTest
{
protected:
    void SetUp() override
    {
        WindowDrawTest::SetUp();
        // The previous engine is kept so that TearDown can restore it for later tests.
        m_previous = script::Engine::Instance()->GetImplementation();
        script::Engine::Instance()->SetImplementation(&engine);
    }
    void TearDown() override
    {
        script::Engine::Instance()->SetImplementation(m_previous);
        WindowDrawTest::TearDown();
    }

    testsupport::RecordingScriptEngine engine;

private:
    script::IEngine* m_previous = nullptr;
};

TEST_F(WindowUpdateTest, OnUpdateRunsAfterTheChildren)
{
    const auto handler = [](const std::string& code)
    { return R"(<handlers><handler name="on_update" code=")" + code + R"("/></handlers>)"; };
    const auto window = Build("<container>" + handler("outer") + "<window>" + handler("first") +
                              "</window><container>" + handler("second") + "<window>" +
                              handler("inner") + "</window></container></container>");
    ASSERT_TRUE(window);
    // Each container's on_update runs after its children's, so outer is evaluated last.
    window->Update();
    // Children are held newest first: the second child is updated first.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"Eval(inner)", "Eval(second)", "Eval(first)",
                                                      "Eval(outer)"}));
}

// A frame draws each window with the rectangle and alpha its update gave it.
TEST_F(WindowUpdateTest, ATransitionShowsInTheSameFramesDraw)
{
    const auto window = Build(R"(<container clip="0" x="0" y="0" w="100" h="100">
        <states><state name="far" x="100" y="0" w="100" h="100" alpha="0"/></states>
        <painter w="5" h="5"/></container>)");
    ASSERT_TRUE(window);
    // The transition to x 100 and alpha 0 takes 1000 and is half done at 500. The update gives x
    // 50 and alpha 0.5, and the draw in the same frame uses them.
    window->SetState("far", 1000);
    clock.Advance(500);
    window->Update();
    Draw(*window);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.draws[0].world.m[0][3], 50.0f);
    EXPECT_FLOAT_EQ(renderer.draws[0].modulation.a, 0.5f);
}

} // namespace
