/*
 * Tests the window that plays an effect: an inline image effect starts when the holder is built,
 * draws only at the renderer's levels of detail between the holder's "lod" and "max_lod", and
 * leaves the holder's handlers unrun. The fixture registers the image effect once per suite and
 * installs a recording script engine, so handler code shows up only as recorded calls.
 */
#include "vyr/gui/EffectHolder.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "vyr/effects/ImageEffect.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using math::Rect;

// An image effect 4 by 4 in a holder whose rectangle centres on 30, 50.
const std::string kHolder = R"(<effect x="10" y="20" w="40" h="60" lod="3" max_lod="5">
    <image w="4" h="4"/>
    <states><state name="moved" x="100" y="100" w="10" h="10"/></states>
    <handlers><handler name="on_update" code="tick"/></handlers></effect>)";

// The engine member is declared before the installer, so it exists when the installer takes its
// address and outlives it when the installer restores the previous engine.
class EffectHolderTest : public guitest::DrawTest
{
protected:
    static void SetUpTestSuite()
    {
        DrawTest::SetUpTestSuite();
        // The "image" child of the holder is found only after this registration. It runs after the
        // GUI setup.
        effects::ImageEffect::Register();
    }

    void SetUp() override
    {
        DrawTest::SetUp();
        // A level of 4 lies within the holder's range of 3 to 5, so tests that set no level see
        // the effect drawn.
        render::Render::Instance()->SetLod(4);
    }

    // Returns the rectangle of each draw call from one fresh draw of the holder, in call order.
    std::vector<Rect> Draw(gui::Window& holder)
    {
        renderer.Forget();
        holder.Draw();
        std::vector<Rect> drawn;
        for (const auto& draw : renderer.draws)
        {
            drawn.push_back(draw.rect);
        }
        return drawn;
    }

    testsupport::RecordingScriptEngine engine;
    guitest::ScopedScriptEngine installed{engine};
};

// Started when built, the effect outlives its first update at the centre of
// the rectangle as built, and the holder runs no handler.
TEST_F(EffectHolderTest, TheInlineEffectStartsWhenTheScreenLoads)
{
    const auto holder = Build(kHolder);
    ASSERT_TRUE(holder);
    holder->Update();
    // The holder spans x 10 to 50 and y 20 to 80, centred on 30, 50, so the 4 by 4 image covers 28
    // to 32 and 48 to 52.
    EXPECT_EQ(Draw(*holder), (std::vector<Rect>{Rect(28, 48, 32, 52)}));
    holder->SetState("moved", 0);
    EXPECT_EQ(holder->GetRect(), Rect(100, 100, 110, 110));
    holder->Update();
    // After the move to 100, 100 the effect still draws at the first centre, which it keeps from
    // its start.
    EXPECT_EQ(Draw(*holder), (std::vector<Rect>{Rect(28, 48, 32, 52)}));
    // The holder's on_update code "tick" never reaches the engine.
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(EffectHolderTest, ItDrawsOnlyWithinItsLevelOfDetail)
{
    const auto holder = Build(kHolder);
    ASSERT_TRUE(holder);
    for (int lod = 0; lod <= 10; ++lod)
    {
        SCOPED_TRACE(lod);
        render::Render::Instance()->SetLod(lod);
        holder->Update();
        // The range is inclusive: levels 3, 4 and 5 draw one tile, every other level draws
        // nothing.
        EXPECT_EQ(Draw(*holder).size(), lod >= 3 && lod <= 5 ? 1u : 0u);
        EXPECT_TRUE(renderer.log.empty() ||
                    renderer.log == std::vector<std::string>{"DrawTile 28 48 32 52"});
    }
}

TEST_F(EffectHolderTest, WindowElementsAlonePlayNothing)
{
    const auto holder = Build(R"(<effect w="10" h="10"><container id="c"/>
        <handlers><handler name="on_init" code="init"/></handlers></effect>)");
    ASSERT_TRUE(holder);
    holder->Update();
    EXPECT_TRUE(Draw(*holder).empty());
    EXPECT_TRUE(holder->GetChildren().IsEmpty());
    // A container is the holder's only child element; it is not kept as a child, yet the holder's
    // on_init still runs once.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"Eval(init)"}));
}

} // namespace
