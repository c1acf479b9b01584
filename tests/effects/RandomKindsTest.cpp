/*
 * Tests of the random runner and the random effect. The runner spawns copies of its running effect
 * at successive points, once per period, for a number of cycles. The random effect spawns copies
 * picked from a list of entries. Brief makes a 100 ms copy whose image width identifies it in the
 * recorded draws, and the tests force the random sequence so the picks are fixed. Both kinds keep
 * their spawned copies as children until those end.
 */
#include "tests/effects/EffectsTestSupport.h"
#include "vyr/core/Random.h"

#include <gtest/gtest.h>

namespace
{

using RandomKindsTest = effectstest::EffectKindTest;

// A group that runs for 100 ms after it starts, marked by its image's size.
std::string Brief(int mark)
{
    // Keys at 0 and 100 give a 100 ms life, and the image width marks which entry was spawned.
    return "<affine><key tm='0'/><key tm='100'/><image w='" + std::to_string(mark) + "'/></affine>";
}

std::vector<math::Point> ChildPositions(const effects::Effect& effect)
{
    std::vector<math::Point> positions;
    for (const auto& child : effect.GetChildren())
    {
        positions.push_back(child->GetPosition());
    }
    return positions;
}

TEST_F(RandomKindsTest, RunnerSpawnsAtSuccessivePointsEveryPeriod)
{
    const auto runner = Make("<random_runner period='500' count='1' cycles_count='3' x='10'>"
                             "  <points><p x='1'/><p x='2'/><p x='3'/></points>"
                             "  <running_effect>" +
                             Brief(1) + "</running_effect></random_runner>")
                            ->Clone();
    // With this forced draw the first spawn takes the second point.
    core::Random::Instance()->Force({1});
    runner->Start(false);
    // Nothing is spawned at Start or before the first full period has passed.
    m_clock.Advance(499);
    runner->Update();
    EXPECT_TRUE(runner->GetChildren().empty()) << "nothing comes at the start";

    std::vector<math::Point> expected;
    // The runner's x of 10 plus the point gives 12, then 13, then wraps to 11, at 500, 1000 and
    // 1500 ms.
    for (const float x : {12.0f, 13.0f, 11.0f})
    {
        m_clock.Advance(x == 12.0f ? 1 : 500);
        runner->Update();
        expected.emplace_back(x, 0.0f);
        EXPECT_EQ(ChildPositions(*runner).back(), expected.back());
    }
    EXPECT_FALSE(runner->IsStarted()) << "three ticks done";
    // Each copy lives 100 ms, so at 1599 ms only the copy from 1500 remains, and at 1601 ms the
    // runner has nothing left.
    m_clock.Advance(99);
    runner->Update();
    EXPECT_EQ(runner->GetChildren().size(), 1u) << "the earlier copies ended";
    m_clock.Advance(2);
    runner->Update();
    EXPECT_FALSE(runner->IsRunning());
}

TEST_F(RandomKindsTest, RandomEffectSpawnsItsFirstBatchAtTheStart)
{
    const auto random = Make("<random_effect count='2' x='7' y='8'><running_effects>" + Brief(1) +
                             "<unknown/>" + Brief(2) + "</running_effects></random_effect>")
                            ->Clone();
    // Both forced picks take the second entry; the unknown tag is not an entry.
    core::Random::Instance()->Force({1, 1});
    random->Start(false);
    ASSERT_EQ(random->GetChildren().size(), 2u);
    // Without no_move each copy is placed at the random effect's position.
    EXPECT_EQ(ChildPositions(*random), (std::vector<math::Point>{{7, 8}, {7, 8}}));
    random->Draw();
    ASSERT_EQ(m_render.draws.size(), 2u);
    EXPECT_EQ(m_render.draws[0].rect.Width(), 2.0f) << "the second entry, picked twice";
    EXPECT_EQ(m_render.draws[1].rect.Width(), 2.0f);

    // With no period no second batch comes, so once the first copies end the effect stops.
    m_clock.Advance(5000);
    random->Update();
    EXPECT_TRUE(random->GetChildren().empty()) << "no second batch";
    EXPECT_FALSE(random->IsRunning());
}

TEST_F(RandomKindsTest, NoMoveKeepsTheCopiesOwnPositions)
{
    // With no_move the copy keeps its own (3, 4) rather than taking x 7.
    const auto random = Make("<random_effect count='1' no_move='yes' x='7'><running_effects>"
                             "<image x='3' y='4'/></running_effects></random_effect>");
    random->Start(false);
    EXPECT_EQ(ChildPositions(*random), (std::vector<math::Point>{{3, 4}}));
}

TEST_F(RandomKindsTest, LoopingKindsNeverFinishAndCopiesHaveNoChildren)
{
    for (const std::string tag : {"random_runner", "random_effect"})
    {
        const auto effect = Make("<" + tag +
                                 " loop='1' period='10' count='1'><points><p/></points>"
                                 "<running_effect>" +
                                 Brief(1) + "</running_effect><running_effects>" + Brief(1) +
                                 "</running_effects></" + tag + ">")
                                ->Clone();
        effect->Start(false);
        m_clock.Advance(10);
        effect->Update();
        EXPECT_FALSE(effect->GetChildren().empty()) << tag;
        // A clone of a running effect leaves out the copies it has spawned.
        EXPECT_TRUE(effect->Clone()->GetChildren().empty()) << tag;
        effect->Stop();
        m_clock.Advance(1000);
        effect->Update();
        // With loop set, Stop does not end either kind.
        EXPECT_TRUE(effect->IsRunning()) << tag;
    }
}

TEST_F(RandomKindsTest, EmptyListsSpawnNothingAndStillEnd)
{
    // The three inputs are a runner with no points, a runner with no running effect, and a random
    // effect whose only entry is unknown.
    for (const std::string xml :
         {"<random_runner count='3' period='10'><running_effect><image/></running_effect>"
          "</random_runner>",
          "<random_runner count='3' period='10'><points><p/></points></random_runner>",
          "<random_effect count='3' period='10'><running_effects><unknown/></running_effects>"
          "</random_effect>"})
    {
        const auto effect = Make(xml)->Clone();
        effect->Start(false);
        for (int frame = 0; frame < 3; ++frame)
        {
            m_clock.Advance(10);
            effect->Update();
            effect->Draw();
        }
        EXPECT_TRUE(effect->GetChildren().empty()) << xml;
        // None of them spawns or draws anything, and each has ended after three 10 ms frames.
        EXPECT_FALSE(effect->IsRunning()) << xml;
    }
    EXPECT_TRUE(m_render.draws.empty());
}

TEST_F(RandomKindsTest, HugeCountsAreCappedPerBatch)
{
    const auto random = Make("<random_effect count='4294967295'><running_effects><image/>"
                             "</running_effects></random_effect>");
    random->Start(false);
    // A count of the largest 32-bit value still yields only MaxBatch copies in the batch.
    EXPECT_EQ(random->GetChildren().size(), effects::Effect::MaxBatch);
}

} // namespace
