/*
 * Tests game::Sprite as loaded from XML files. It covers animation choice and timing on the game
 * clock, the random phase each copy gets, the drawing order of under and over effects and child
 * sprites, affine keyframes, MoveTo, how copies stay apart from their prototype, and bad files.
 * Tests mostly work on clones and read back the drawn frames by their texture's left edge.
 */
#include "vyr/game/Sprite.h"

#include "tests/game/GameTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/core/Random.h"
#include "vyr/effects/Effect.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Frames = std::vector<float>;

class SpriteTest : public gametest::SpriteFixture
{
protected:
    // Drawn clears the recorder, so each call reports only the frames from this Update and Draw.
    Frames DrawnAfter(std::uint32_t ms, game::Sprite& sprite)
    {
        m_clock.Advance(ms);
        sprite.Update();
        sprite.Draw();
        return Drawn();
    }
};

// "idle" (default, 100 ms per frame) and "pop" (50 ms), neither looping.
const char* const TwoAnimations = "<sprite w='10' h='10'>"
                                  "  <animation name='idle' default='1'>"
                                  "    <frame length='100' x='1'/><frame length='100' x='2'/>"
                                  "  </animation>"
                                  "  <animation name='pop'><frame length='50' x='3'/></animation>"
                                  "</sprite>";

// The idle animation lasts 200 ms. It shows frame 1 at 0 ms and frame 2 at 100 ms, and still frame
// 2 at exactly 200 ms. At 201 ms it restarts at frame 1, and 150 ms into the restart it shows
// frame 2.
TEST_F(SpriteTest, NonLoopingDefaultRestartsOneMillisecondAfterItsLength)
{
    const core::ptr<game::Sprite> sprite = Load(TwoAnimations)->Clone();
    EXPECT_EQ(DrawnAfter(0, *sprite), Frames{1});
    EXPECT_EQ(DrawnAfter(100, *sprite), Frames{2});
    EXPECT_EQ(DrawnAfter(100, *sprite), Frames{2}) << "its length has passed, not more";
    EXPECT_EQ(DrawnAfter(1, *sprite), Frames{1}) << "restarted";
    EXPECT_EQ(DrawnAfter(150, *sprite), Frames{2});
}

TEST_F(SpriteTest, AnimationSetByNamePlaysOnceThenTheDefaultTakesOver)
{
    const core::ptr<game::Sprite> sprite = Load(TwoAnimations)->Clone();
    m_clock.Advance(30);
    sprite->SetAnimation("pop");
    // An unknown name is ignored, so "pop" stays queued.
    sprite->SetAnimation("missing");
    // The 50 ms "pop" frame shows; one millisecond later the default takes over, and current and
    // queued agree again.
    EXPECT_EQ(DrawnAfter(50, *sprite), Frames{3});
    EXPECT_EQ(DrawnAfter(1, *sprite), Frames{1});
    EXPECT_EQ(sprite->GetCurrent(), sprite->GetQueued());
}

TEST_F(SpriteTest, LaterAnimationsOfTheSameNameAndLaterDefaultsWin)
{
    const core::ptr<game::Sprite> sprite = Load("<sprite>"
                                                "  <animation name='a' default='1' loop='1'>"
                                                "    <frame x='1'/></animation>"
                                                "  <animation name='b' default='yes' loop='1'>"
                                                "    <frame x='2'/></animation>"
                                                "  <animation name='b' loop='1'>"
                                                "    <frame x='3'/></animation>"
                                                "  <unknown/>"
                                                "</sprite>");
    // The second "b" replaces the first, and the unknown element is ignored. The default is the
    // animation flagged by default='yes', which draws frame 2, while a lookup by name finds the
    // later "b", which draws frame 3.
    EXPECT_EQ(sprite->GetAnimations().size(), 2u);
    EXPECT_EQ(DrawnAfter(0, *sprite), Frames{2});
    sprite->SetAnimation("b");
    EXPECT_EQ(DrawnAfter(0, *sprite), Frames{3});
    sprite->SetAnimation("a");
    EXPECT_EQ(DrawnAfter(5000, *sprite), Frames{1}) << "a looping animation never gives way";
}

TEST_F(SpriteTest, EachCopyDrawsItsOwnPhase)
{
    const std::string shifted = "<sprite max_shift='500'>"
                                "  <animation name='spin' default='1' loop='1'>"
                                "    <frame length='100' x='1'/><frame length='100' x='2'/>"
                                "    <frame length='100' x='3'/>"
                                "  </animation>"
                                "</sprite>";
    // The forced draws 123, 751 and 7 go to the prototype and then the two clones. 751 gives phase
    // 250 (751 − 501), so draws are brought into 0 to 500.
    core::Random::Instance()->Force({123, 250 + 501, 7});
    const core::ptr<game::Sprite> prototype = Load(shifted);
    const core::ptr<game::Sprite> first = prototype->Clone();
    const core::ptr<game::Sprite> second = prototype->Clone();
    EXPECT_EQ(prototype->GetPhase(), 123);
    EXPECT_EQ(first->GetPhase(), 250);
    EXPECT_EQ(second->GetPhase(), 7);
    // With 100 ms frames, phase 250 falls in the third frame and phase 7 in the first.
    for (const auto& [sprite, frame] : {std::pair{first, 3.0f}, {second, 1.0f}})
    {
        sprite->Draw();
        EXPECT_EQ(Drawn(), Frames{frame});
    }

    const std::string unshifted = "<sprite max_shift='0'>"
                                  "  <animation default='1'><frame x='1'/></animation>"
                                  "</sprite>";
    // With max_shift 0 no draw is taken, so 99 is still the next value.
    core::Random::Instance()->Force({99});
    EXPECT_EQ(Load(unshifted)->Clone()->GetPhase(), 0);
    EXPECT_EQ(core::Random::Instance()->Int(0, 1000), 99) << "no draw was taken";
}

TEST_F(SpriteTest, HugeShiftStillGivesAPhaseInRange)
{
    // A max_shift of the largest uint32 still keeps the drawn 32767 as the phase.
    core::Random::Instance()->Force({32767});
    const core::ptr<game::Sprite> sprite = Load("<sprite max_shift='4294967295'/>");
    EXPECT_EQ(sprite->GetPhase(), 32767);
}

TEST_F(SpriteTest, EffectsFrameAndChildrenDrawInOrder)
{
    const std::string marker = Write("<sprite w='4' h='4'>"
                                     "  <animation default='1' loop='1'><frame x='9'/></animation>"
                                     "</sprite>");
    const core::ptr<game::Sprite> sprite = Load("<sprite x='0' y='0' w='20' h='10'>"
                                                "  <animation default='1' loop='1'>"
                                                "    <frame x='1'/>"
                                                "    <under_effect><sprite filename='" +
                                                marker +
                                                "'/></under_effect>"
                                                "    <over_effect><sprite filename='" +
                                                marker + "'/><sprite filename='" + marker +
                                                "'/></over_effect>"
                                                "  </animation>"
                                                "  <sprite w='5' h='5'>"
                                                "    <animation default='1' loop='1'><frame x='2'/>"
                                                "      <over_effect><sprite filename='" +
                                                marker +
                                                "'/></over_effect>"
                                                "    </animation>"
                                                "  </sprite>"
                                                "</sprite>");
    sprite->Draw();
    ASSERT_EQ(m_render.draws.size(), 6u);
    // The 4×4 marker is placed with its corner at the centre (10,5) of the 20×10 rectangle.
    EXPECT_EQ(m_render.draws[0].rect, math::Rect(10.0f, 5.0f, 14.0f, 9.0f))
        << "effects play at the rectangle's centre";
    // The order is under effect, frame, the two over effects, then the child's frame and its over
    // effect.
    EXPECT_EQ(Drawn(), (Frames{9, 1, 9, 9, 2, 9}));

    // Hiding effects removes only this sprite's own effects.
    sprite->HideEffects(true);
    sprite->Draw();
    EXPECT_EQ(Drawn(), (Frames{1, 2, 9})) << "a child's effects stay";
}

TEST_F(SpriteTest, AffineAnimationActsAboutTheCentreAndTintsTheFrame)
{
    const core::ptr<game::Sprite> sprite =
        Load("<sprite x='10' y='10' w='20' h='20'>"
             "  <animation default='1'>"
             "    <frame length='100' x='1'/>"
             "    <affine>"
             "      <key tm='0'><scale x='1' y='1'/><color value='ffffff00'/></key>"
             "      <key tm='400'><scale x='3' y='3'/><move x='8'/></key>"
             "    </affine>"
             "  </animation>"
             "</sprite>");
    // The affine keys run to 400 ms, longer than the 100 ms frame, so the animation lasts 400 ms.
    EXPECT_EQ(sprite->GetCurrent()->GetLength(), 400u) << "the longer of frames and transform";
    // At 200 ms, halfway between the keys, the scale is 2, the move is 4 and the alpha is 0.5.
    m_clock.Advance(200);
    sprite->Draw();
    ASSERT_EQ(m_render.draws.size(), 1u);
    const auto& draw = m_render.draws[0];
    EXPECT_FLOAT_EQ(draw.modulation.a, 0.5f);
    // Scaled twice about the centre (20, 20), then moved by 4.
    const math::Point corner = math::Matrix::TransformPoint(draw.world, math::Point(10, 10));
    EXPECT_FLOAT_EQ(corner.x, 4.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
    // Both stacks are back to depth 0, so every push made while drawing was popped.
    EXPECT_EQ(m_render.WorldDepth(), 0);
    EXPECT_EQ(m_render.ColorDepth(), 0);
}

TEST_F(SpriteTest, MoveToTakesEveryChildToTheSameCornerKeepingSizes)
{
    const core::ptr<game::Sprite> sprite = Load("<sprite x='1' y='2' w='10' h='20'>"
                                                "  <sprite x='5' y='5' w='3' h='4'>"
                                                "    <sprite w='7' h='8'/></sprite>"
                                                "</sprite>");
    // Every rectangle gets its corner at (100,200) and keeps its size; the child's own 5,5 offset
    // is not kept.
    sprite->MoveTo(math::Point(100.0f, 200.0f));
    const game::Sprite& child = *sprite->GetChildren().at(0);
    const game::Sprite& grandchild = *child.GetChildren().at(0);
    EXPECT_EQ(static_cast<const math::Rect&>(*sprite), math::Rect(100, 200, 110, 220));
    EXPECT_EQ(static_cast<const math::Rect&>(child), math::Rect(100, 200, 103, 204));
    EXPECT_EQ(static_cast<const math::Rect&>(grandchild), math::Rect(100, 200, 107, 208));
}

TEST_F(SpriteTest, CopiesChangeNothingOfTheirPrototype)
{
    const std::string marker =
        Write("<sprite><animation default='1'><frame/></animation></sprite>");
    const core::ptr<game::Sprite> prototype =
        Load("<sprite w='10' h='10'>"
             "  <animation name='idle' default='1'><frame x='1'/>"
             "    <under_effect><sprite filename='" +
             marker +
             "'/></under_effect>"
             "    <affine><key/><key tm='10'/></affine>"
             "  </animation>"
             "  <animation name='pop'><frame x='3'/></animation>"
             "  <sprite w='1' h='1'><animation name='pop'><frame x='4'/></animation></sprite>"
             "</sprite>");
    // The copy's animation change, move and hidden effects must leave the prototype untouched.
    const core::ptr<game::Sprite> copy = prototype->Clone();
    copy->SetAnimation("pop");
    copy->MoveTo(50.0f, 50.0f);
    copy->HideEffects(true);

    EXPECT_EQ(prototype->GetCurrent()->GetName(), "idle");
    // The prototype's child has no default animation, so it has no current one.
    EXPECT_EQ(prototype->GetChildren()[0]->GetCurrent(), nullptr);
    EXPECT_EQ(prototype->left, 0.0f);
    const auto& original = prototype->GetAnimations().at("idle");
    const auto& copied = copy->GetAnimations().at("idle");
    EXPECT_NE(copied, original);
    // Copies get their own animation objects and under effects but share the affine transform.
    EXPECT_EQ(copied->GetAffine(), original->GetAffine()) << "the transform is shared";
    ASSERT_TRUE(copied->GetUnderEffect());
    EXPECT_NE(copied->GetUnderEffect(), original->GetUnderEffect());
    EXPECT_TRUE(original->GetUnderEffect()->IsStarted()) << "the loader starts its effects";
    EXPECT_FALSE(copied->GetUnderEffect()->IsStarted()) << "copies' effects are not started";

    prototype->Draw();
    // The prototype still draws its frame plus its under effect.
    EXPECT_EQ(Drawn().size(), 2u) << "the prototype still shows its effects";
}

TEST_F(SpriteTest, BadFilesGiveEmptySprites)
{
    const testsupport::LogCapture log;
    const std::string broken = Write("<sprite><animation></sprite>");
    const std::string rootless = Write("<effect/>");
    // A broken document, a root that is not a sprite and a missing file each give a sprite without
    // animations, whose Update and Draw do nothing.
    for (const std::string& name : {broken, rootless, std::string("no_such_sprite.xml")})
    {
        game::Sprite sprite(name);
        EXPECT_TRUE(sprite.GetAnimations().empty()) << name;
        sprite.Update();
        sprite.Draw();
    }
    EXPECT_TRUE(m_render.draws.empty());
    int errors = 0;
    for (const std::string& line : log.Lines())
    {
        errors += line.rfind("Error loading sprite: ", 0) == 0;
    }
    // Only one of the three failures logs the "Error loading sprite" line, and the broken file
    // also appears in a "LOAD: " line.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains("LOAD: " + broken));
}

TEST_F(SpriteTest, SpriteWhoseEffectPlaysItselfLoadsOnce)
{
    const testsupport::LogCapture log;
    const std::string name = testsupport::ScratchFiles::NewName();
    // The sprite names its own file in an over effect.
    WriteAs(name, "<sprite><animation default='1' loop='1'><frame x='1'/>"
                  "<over_effect><sprite filename='" +
                      name + "'/></over_effect></animation></sprite>");
    game::Sprite sprite(name);
    // Loading stops at the self reference and logs why.
    EXPECT_TRUE(log.Contains("Error loading sprite: " + name + " : the sprite plays itself"));
    sprite.Draw();
    EXPECT_EQ(Drawn(), Frames{1}) << "the inner sprite stays empty";
}

} // namespace
