/*
 * Tests of the fly effect, which moves its children from a start point to a target over a duration
 * set by distance and speed. Also tested is the text effect, which lays a string out as a mesh in
 * a bitmap font. Both run under EffectKindTest's game clock and recording renderer, so each step
 * advances the clock and then reads back the recorded draws. A fly that arrives hands its finish
 * effect to the global effect list, which the first test then draws and updates on its own.
 */
#include "tests/effects/EffectsTestSupport.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/FontManager.h"

#include <gtest/gtest.h>

namespace
{

using FlyTest = effectstest::EffectKindTest;

core::ptr<effects::FlyEffect> Fly(const core::ptr<effects::Effect>& effect)
{
    // Null when the effect is not a FlyEffect.
    return core::DynamicCast<effects::FlyEffect>(effect);
}

TEST_F(FlyTest, StraightFlightStartsItsFinishEffectAtTheTarget)
{
    effects::EffectList& global = effects::EffectManager::Instance()->GetList();
    // The test plays a clone of the prototype, and the finish effect's affine runs for 10 ms.
    const auto fly = Fly(Make("<fly to_x='400' to_y='300' speed='200'><image/>"
                              "<finish_effect><affine><key><scale x='1' y='1'/></key>"
                              "<key tm='10'><scale x='1' y='1'/></key><image w='2'/></affine>"
                              "</finish_effect></fly>")
                             ->Clone());
    fly->SetPosition(math::Point(100.0f, 300.0f));
    fly->Start(false);
    // From (100, 300) to (400, 300) is 300 units, and at 200 per second that takes 1500 ms.
    EXPECT_EQ(fly->GetDuration(), 1500u);
    m_clock.Advance(750);
    fly->Update();
    // At 750 ms, half the time, the flight is halfway: 100 + 150 = 250.
    EXPECT_EQ(fly->GetCurrent(), math::Point(250.0f, 300.0f));
    fly->Draw();
    ASSERT_EQ(m_render.draws.size(), 1u);
    // The child image is drawn through a world matrix that moves the start point to the current
    // one.
    EXPECT_EQ(math::Matrix::TransformPoint(m_render.draws[0].world, math::Point(100, 300)),
              math::Point(250.0f, 300.0f))
        << "children are drawn where the flight is";

    m_clock.Advance(750);
    fly->Update();
    // At exactly 1500 ms the flight has not ended and no finish effect exists yet; it ends one ms
    // later.
    EXPECT_TRUE(global.IsEmpty());
    EXPECT_TRUE(fly->IsRunning());
    m_clock.Advance(1);
    fly->Update();
    EXPECT_FALSE(fly->IsRunning());
    ASSERT_FALSE(global.IsEmpty());
    m_render.Forget();
    global.Draw();
    ASSERT_EQ(m_render.draws.size(), 1u);
    // The finish effect is placed at the target, so the 2-wide image spans 399 to 401 there.
    EXPECT_EQ(m_render.draws[0].rect, math::Rect(399.0f, 300.0f, 401.0f, 300.0f));
    global.Update();
    EXPECT_FALSE(global.IsEmpty()) << "the finish effect runs on by itself";
    // The affine's last key is at 10, so 11 ms later it has ended and the list empties.
    m_clock.Advance(11);
    global.Update();
    EXPECT_TRUE(global.IsEmpty());
}

TEST_F(FlyTest, DisplacementBendsTheFlightToItsRight)
{
    // From the origin to (200, 0) with disp and spoint 0.5. At half the duration the point is
    // (100, 100): halfway along and moved 100 off the straight line, on the +y side.
    const auto fly = Fly(Make("<fly to_x='200' to_y='0' disp='0.5' spoint='0.5'><image/></fly>"));
    fly->Start(false);
    m_clock.Advance(fly->GetDuration() / 2);
    fly->Update();
    EXPECT_NEAR(fly->GetCurrent().x, 100.0f, 1e-3f);
    EXPECT_NEAR(fly->GetCurrent().y, 100.0f, 1e-3f);
}

TEST_F(FlyTest, GivenStartFliesToThePlacedPosition)
{
    // With from given, the flight ends at the effect's position. From (0, 0) to (30, 40) is 50
    // units, which takes 50 ms at 1000 per second.
    const auto fly = Fly(Make("<fly from_x='0' from_y='0' to_x='400' to_y='400' speed='1000'>"
                              "<image/></fly>"));
    fly->SetPosition(math::Point(30.0f, 40.0f));
    fly->Start(false);
    EXPECT_EQ(fly->GetDuration(), 50u);
    m_clock.Advance(50);
    fly->Update();
    EXPECT_EQ(fly->GetCurrent(), math::Point(30.0f, 40.0f));
}

TEST_F(FlyTest, SenselessSpeedsAndEmptyFlightsArriveAtOnce)
{
    // "nan" parses to a NaN speed. Each of these speeds ends the flight on the first update,
    // without the clock moving.
    for (const std::string speed : {"0", "-5", "nan"})
    {
        const auto fly = Make("<fly to_x='400' speed='" + speed + "'><image/></fly>");
        fly->Start(false);
        fly->Update();
        EXPECT_FALSE(fly->IsRunning()) << speed;
    }
    // With no from and no target the flight goes from the origin to the origin. It is still
    // running at the start time and has ended one ms later.
    const auto still = Fly(Make("<fly><image/></fly>"));
    still->Start(false);
    still->Update();
    EXPECT_TRUE(still->IsRunning()) << "no time has passed";
    m_clock.Advance(1);
    still->Update();
    EXPECT_FALSE(still->IsRunning());
    EXPECT_EQ(still->GetCurrent(), math::Point(0.0f, 0.0f));
}

// The test data's bitmap font reached through the resource loader.
class TextTest : public effectstest::EffectKindTest
{
protected:
    static void SetUpTestSuite()
    {
        // Added once for the suite, so the font path used by Text resolves under the test data's
        // app folder.
        io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(
            new io::FileSystemSource(std::string(VYR_TEST_DATA_DIR) + "/app/")));
    }

    core::ptr<effects::TextEffect> Text(const std::string& attributes,
                                        const std::string& content = "")
    {
        // Null when the made effect is not a TextEffect.
        return core::DynamicCast<effects::TextEffect>(
            Make("<text font='data/fonts/plain.xml' " + attributes + ">" + content + "</text>"));
    }

    // Where the mesh's origin lands when the effect draws.
    math::Point DrawnAt(effects::Effect& effect)
    {
        // Earlier draws are forgotten, so draws.at(0) is this effect's draw.
        m_render.Forget();
        effect.Draw();
        return math::Matrix::TransformPoint(m_render.draws.at(0).world, math::Point());
    }
};

TEST_F(TextTest, AlignmentShiftsTheMeshByItsWidth)
{
    const struct
    {
        const char* align;
        float shift;
    } cases[] = {{"right", -1.0f}, {"center", -0.5f}, {"left", 0.0f}, {"middle", -0.5f}};
    for (const auto& entry : cases)
    {
        const auto text =
            Text(std::string("x='100' y='50' text='Score' align='") + entry.align + "'");
        ASSERT_TRUE(text->GetMesh()) << entry.align;
        const float width = text->GetMesh()->GetWidth();
        ASSERT_GT(width, 0.0f);
        // Example for a mesh of width w with right alignment: it draws at (100 - w, 50).
        EXPECT_EQ(DrawnAt(*text), math::Point(100.0f + entry.shift * width, 50.0f)) << entry.align;
    }
}

TEST_F(TextTest, CloneWithTextLaysOutThatTextUnlocalized)
{
    const auto prototype = Text("", "hello");
    ASSERT_TRUE(prototype->GetMesh());
    const auto same = core::DynamicCast<effects::TextEffect>(prototype->Clone(""));
    // An empty text keeps sharing the prototype's mesh. A non-empty one lays out a new mesh whose
    // width is the font's measure of that text.
    EXPECT_EQ(same->GetMesh(), prototype->GetMesh());
    const auto score = core::DynamicCast<effects::TextEffect>(prototype->Clone("30"));
    ASSERT_TRUE(score->GetMesh());
    EXPECT_NE(score->GetMesh(), prototype->GetMesh());
    const auto font = render::FontManager::Instance()->Get("data/fonts/plain.xml");
    EXPECT_EQ(score->GetMesh()->GetWidth(), font->MeasureText("30"));

    const auto group = Make("<effect><affine><key/><key tm='10'/>"
                            "<text font='data/fonts/plain.xml' text='x'/></affine></effect>");
    // The text passes through the group and the affine effect to reach the text two levels down.
    const auto copy = group->Clone("1234");
    const auto& nested = copy->GetChildren()[0]->GetChildren()[0];
    EXPECT_EQ(core::DynamicCast<effects::TextEffect>(nested)->GetMesh()->GetWidth(),
              font->MeasureText("1234"))
        << "the text reaches a text inside an affine effect";
}

TEST_F(TextTest, TextWithoutColourIsTransparentBlackAndRunsUntilStopped)
{
    const auto text = Text("text='a'");
    const auto* buffer =
        static_cast<const testsupport::MemoryVertexBuffer*>(text->GetMesh()->GetBuffer());
    // Without a colour attribute the vertices carry the all-zero colour.
    EXPECT_EQ(buffer->vertices.at(0).color.ToString(), "00000000");
    text->Start(false);
    // Updates alone never end the text; only Stop does.
    for (int frame = 0; frame < 5; ++frame)
    {
        text->Update();
    }
    EXPECT_TRUE(text->IsRunning());
    text->Stop();
    EXPECT_FALSE(text->IsRunning());

    // Without a font the effect is still made, but it has no mesh.
    EXPECT_FALSE(Make("<text text='a'/>").Get() == nullptr);
    EXPECT_FALSE(core::DynamicCast<effects::TextEffect>(Make("<text text='a'/>"))->GetMesh())
        << "no font, no mesh";
}

} // namespace
