/*
 * Drives EffectList and EffectManager with Counted, a test effect that runs for a set number of
 * updates, counts its draws and can append a follower to the list. The tests pin down that Update
 * runs before Draw and drops effects that ended, and that an effect appended during Update is
 * updated in that same pass. They also cover how Replace stops and repoints a shared slot and that
 * the free handle functions accept empty handles. The last test checks that the manager's pointer
 * effect tracks a settable mouse and logs each start and stop.
 */
#include "vyr/effects/EffectList.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SettableMouse.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Runs for a number of updates and records its draws; it may append a
// follower to a list on its first update.
class Counted : public effects::Effect
{
public:
    explicit Counted(int updates, effects::EffectList* spawnInto = nullptr)
        : m_updatesLeft(updates), m_spawnInto(spawnInto)
    {
    }

    // The follower is made only once because m_spawnInto is cleared; Counted(1) ends after its
    // first update.
    void Update(std::uint32_t) override
    {
        ++updates;
        --m_updatesLeft;
        if (m_spawnInto)
        {
            follower = core::ptr<effects::Effect>(new Counted(1));
            m_spawnInto->Add(follower);
            m_spawnInto = nullptr;
        }
    }
    void Draw() override { ++draws; }
    // An effect that was never started reports not running, whatever its count.
    bool IsRunning() const override { return IsStarted() && m_updatesLeft > 0; }

    int updates = 0;
    int draws = 0;
    core::ptr<effects::Effect> follower;

private:
    int m_updatesLeft;
    effects::EffectList* m_spawnInto;
};

// Assumes the handle holds a Counted.
Counted& As(const core::ptr<effects::Effect>& effect)
{
    return static_cast<Counted&>(*effect);
}

TEST(EffectListTest, EffectEndedByItsFirstUpdateIsNeverDrawn)
{
    effects::EffectList list;
    const core::ptr<effects::Effect> brief =
        list.Launch(core::ptr<effects::Effect>(new Counted(1)));
    const core::ptr<effects::Effect> lasting(new Counted(3));
    list.Add(lasting);
    EXPECT_TRUE(brief->IsStarted());

    // brief's single update ends it, so the draw that follows skips it, while lasting, with two
    // updates left, is drawn once.
    list.Update();
    list.Draw();
    EXPECT_EQ(As(brief).draws, 0);
    EXPECT_EQ(As(lasting).draws, 1);
    EXPECT_FALSE(effects::IsEffectRunning(brief));
    list.Update();
    // The third update ends lasting and empties the list.
    list.Update();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(EffectListTest, EffectAppendedDuringUpdateIsUpdatedInTheSameWalk)
{
    effects::EffectList list;
    const core::ptr<effects::Effect> spawner(new Counted(5, &list));
    list.Add(spawner);
    list.Update();
    ASSERT_TRUE(As(spawner).follower);
    EXPECT_EQ(As(As(spawner).follower).updates, 1);
    list.Draw();
    EXPECT_EQ(As(As(spawner).follower).draws, 0) << "it ended in that update";
}

TEST(EffectListTest, ReplaceStopsTheSlotsEffectAndRepointsIt)
{
    effects::EffectList list;
    const core::ptr<effects::Effect> old(new Counted(100));
    list.Add(old);
    // A shared handle to a handle: Replace stops the effect it points at and points it at the
    // replacement.
    const core::ptr<core::ptr<effects::Effect>> slot(new core::ptr<effects::Effect>(old));
    const core::ptr<effects::Effect> replacement(new Counted(100));

    list.Replace(replacement, slot);
    EXPECT_FALSE(old->IsStarted());
    EXPECT_TRUE(replacement->IsStarted());
    EXPECT_EQ(*slot, replacement);
    list.Update();
    list.Draw();
    EXPECT_EQ(As(old).draws, 0) << "the stopped effect left the list";
    EXPECT_EQ(As(replacement).draws, 1);

    const core::ptr<effects::Effect> unslotted(new Counted(100));
    // With an empty slot nothing is stopped, but the replacement is still started.
    list.Replace(unslotted, {});
    EXPECT_TRUE(unslotted->IsStarted());
}

TEST(EffectListTest, HandleFunctionsIgnoreEmptyHandles)
{
    const core::ptr<effects::Effect> none;
    effects::MoveEffect(none, math::Point(1.0f, 1.0f));
    effects::StopEffect(none);
    EXPECT_FALSE(effects::IsEffectRunning(none));
}

TEST(EffectManagerTest, PointerEffectFollowsThePointerUntilReplaced)
{
    testsupport::SettableMouse& mouse = testsupport::SettableMouse::Installed();
    const testsupport::LogCapture log;
    effects::EffectManager* manager = effects::EffectManager::Instance();

    mouse.SetPosition(10, 20);
    const core::ptr<effects::Effect> first(new Counted(100));
    // Starting puts the effect at the pointer at once, before any update.
    manager->StartMouseEffect(first);
    EXPECT_EQ(first->GetPosition(), math::Point(10.0f, 20.0f));
    mouse.SetPosition(30, 40);
    manager->Update();
    EXPECT_EQ(first->GetPosition(), math::Point(30.0f, 40.0f));

    const core::ptr<effects::Effect> second(new Counted(100));
    // Starting a second pointer effect stops the first, which then keeps its last position.
    manager->StartMouseEffect(second);
    EXPECT_FALSE(first->IsStarted());
    mouse.SetPosition(50, 60);
    manager->Update();
    EXPECT_EQ(first->GetPosition(), math::Point(30.0f, 40.0f));
    EXPECT_EQ(second->GetPosition(), math::Point(50.0f, 60.0f));

    manager->StopMouseEffect();
    EXPECT_FALSE(second->IsStarted());
    // The stopped effect leaves the list on the next update.
    manager->Update();
    EXPECT_TRUE(manager->GetList().IsEmpty());
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"STTARTING MOUSE EFFECT", "STTARTING MOUSE EFFECT",
                                        "STOPPING MOUSE EFFECT"}));
}

} // namespace
