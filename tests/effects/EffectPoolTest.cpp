/*
 * Checks EffectPool::Copy, which hands out a copy of a prototype effect tree. Once an earlier copy
 * has ended and nobody else holds it, Copy gives that same object back renewed. Played snapshots
 * every particle of a copy over a seeded run, so a renewed copy can be compared with a fresh Clone
 * string for string. Kinds that cannot be renewed, an image and an animation, must come back as
 * fresh clones in every round. Make and m_clock come from the EffectKindTest fixture.
 */
#include "vyr/effects/EffectPool.h"

#include "tests/effects/EffectsTestSupport.h"
#include "vyr/core/Random.h"
#include "vyr/effects/EffectList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Two particle systems, one with a delayed emitter, and an empty group.
const char* const burst =
    "<effect x='5' y='6'>"
    "<particle_system w='4' h='4' start_size='2'><emitter count='3' energy_min='0.5' "
    "energy_max='1'><speed min='10' max='40'/></emitter></particle_system>"
    "<particle_system w='2' h='2'><emitter count='2' delay='100' energy='0.4'/>"
    "</particle_system><effect/></effect>";

class EffectPoolTest : public effectstest::EffectKindTest
{
protected:
    // What an effect list shows of the copy over three updates 60 ms apart:
    // every particle's position and energy, after the start and each update.
    std::vector<std::string> Played(const core::ptr<effects::Effect>& copy)
    {
        // Reseeding before each play makes the random particle values repeat, so two plays of
        // equal trees give equal strings.
        core::Random::Instance()->Seed(7);
        copy->SetPosition({30, 40});
        effects::EffectList list;
        list.Add(copy);
        std::vector<std::string> seen;
        // Snapshot 0 is taken right after adding, before the clock moves.
        for (int update = 0; update <= 3; ++update)
        {
            if (update != 0)
            {
                m_clock.Advance(60);
                list.Update();
            }
            std::string text = copy->IsRunning() ? "running" : "ended";
            Collect(*copy, text);
            seen.push_back(text);
        }
        return seen;
    }
    static void Collect(const effects::Effect& node, std::string& text)
    {
        // Only particle systems add particle text; other nodes contribute through their children.
        if (const auto* system = dynamic_cast<const effects::ParticleSystem*>(&node))
        {
            for (const effects::Particle& p : system->GetParticles())
            {
                text += " " + std::to_string(p.x) + "," + std::to_string(p.y) + ":" +
                        std::to_string(p.energy);
            }
        }
        for (const core::ptr<effects::Effect>& child : node.GetChildren())
        {
            Collect(*child, text);
        }
    }
    // Whether each node of the tree runs, in pre-order, children in brackets.
    static std::string Running(const effects::Effect& node)
    {
        std::string text = node.IsRunning() ? "running" : "ended";
        if (!node.GetChildren().empty())
        {
            text += " [";
            for (const core::ptr<effects::Effect>& child : node.GetChildren())
            {
                text += Running(*child) + ";";
            }
            text += "]";
        }
        return text;
    }
    // Runs the copy's list until it ends.
    void PlayOut(const core::ptr<effects::Effect>& copy)
    {
        effects::EffectList list;
        list.Add(copy);
        UpdateUntilEmpty(list);
    }
    void UpdateUntilEmpty(effects::EffectList& list)
    {
        // Allows at most 100 updates of 100 ms each; a list still holding effects after that fails
        // the test.
        for (int i = 0; i < 100 && !list.IsEmpty(); ++i)
        {
            m_clock.Advance(100);
            list.Update();
        }
        ASSERT_TRUE(list.IsEmpty());
    }

    effects::EffectPool pool;
};

TEST_F(EffectPoolTest, RenewedCopyPlaysAsAFreshClone)
{
    const core::ptr<effects::Effect> prototype = Make(burst);
    const std::vector<std::string> fresh = Played(prototype->Clone());
    // A starts-with check: the fresh clone must be running at its first snapshot, or equal strings
    // would prove little.
    ASSERT_EQ(fresh.front().rfind("running", 0), 0u);

    core::ptr<effects::Effect> copy = pool.Copy(prototype);
    const effects::Effect* first = copy.Get();
    EXPECT_EQ(Played(copy), fresh);
    PlayOut(copy);
    // Dropping the test's handle after the list has let go leaves the pool as the only holder,
    // which lets Copy reuse the object.
    copy.Reset();

    copy = pool.Copy(prototype);
    EXPECT_EQ(copy.Get(), first) << "the ended copy is renewed";
    EXPECT_EQ(Played(copy), fresh);
}

TEST_F(EffectPoolTest, CopiesStillHeldAreNotTaken)
{
    const core::ptr<effects::Effect> prototype = Make(burst);
    const std::vector<std::string> fresh = Played(prototype->Clone());
    const core::ptr<effects::Effect> held = pool.Copy(prototype);
    PlayOut(held);
    const core::ptr<effects::Effect> other = pool.Copy(prototype);
    // held still refers to the ended copy, so Copy must build another.
    EXPECT_NE(other.Get(), held.Get()) << "someone still holds the first";
    EXPECT_EQ(Played(other), fresh);
}

TEST_F(EffectPoolTest, KindsThatCannotBeRenewedAreClonedAnew)
{
    // An image runs until stopped. An animation ends by itself and keeps the
    // time it ran: one renewed as a plain group would begin ended.
    const char* const prototypes[] = {
        "<effect><image w='4' h='4'/></effect>",
        "<effect><affine><key tm='0'/><key tm='100'/><image w='4' h='4'/></affine></effect>",
    };
    for (const char* xml : prototypes)
    {
        SCOPED_TRACE(xml);
        const core::ptr<effects::Effect> prototype = Make(xml);
        const std::string fresh = Running(*prototype->Clone());
        for (int round = 0; round < 3; ++round)
        {
            // Each round must look like a fresh clone with one child, whatever the previous round
            // left behind.
            const core::ptr<effects::Effect> copy = pool.Copy(prototype);
            EXPECT_EQ(Running(*copy), fresh) << round;
            ASSERT_EQ(copy->GetChildren().size(), 1u) << round;
            effects::EffectList list;
            list.Add(copy);
            list.Update();
            EXPECT_TRUE(copy->IsRunning()) << round;
            // Stopping ends the round's copy so the list can drain; the image would otherwise keep
            // running.
            copy->Stop();
            UpdateUntilEmpty(list);
        }
    }
}

} // namespace
