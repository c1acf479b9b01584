/*
 * Tests of the base effect tree: how a group finishes with its children, how a muted start skips
 * sound subtrees, and how Stop, SetPosition and Clone travel down the tree. Further tests read an
 * effect file into a tree. Leaf is a minimal effect whose running state comes either from an
 * update countdown or from its started flag. Group and MakeLeaf hand out shared pointers, so a
 * test can keep a node and inspect it after putting it in a tree. EffectFileTest registers the
 * base tag, writes XML into scratch files and captures the log for each test.
 */
#include "vyr/effects/Effect.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

// A leaf that runs while started, or while it has updates left.
class Leaf : public effects::Effect
{
public:
    // A negative count, the default, makes the leaf run while it is started. A positive count
    // makes it run for that many updates whether or not it was started, and 0 makes it never run.
    explicit Leaf(int updatesLeft = -1, bool sound = false)
        : m_updatesLeft(updatesLeft), m_sound(sound)
    {
    }

    void Update(std::uint32_t now) override
    {
        Effect::Update(now);
        // Counts down only while positive, so -1 keeps meaning "run while started" and 0 stays
        // finished.
        if (m_updatesLeft > 0)
        {
            --m_updatesLeft;
        }
    }
    bool IsSound() const override { return m_sound; }
    // Example: MakeLeaf(2) still runs after its first update (1 left) and stops after the second
    // (0 left). MakeLeaf() follows IsStarted instead, so Stop ends it.
    bool IsRunning() const override { return m_updatesLeft < 0 ? IsStarted() : m_updatesLeft > 0; }
    core::ptr<Effect> Clone() const override
    {
        // The copy keeps the remaining count and the sound flag, but its starts counter is 0 and
        // it is not started.
        return core::ptr<Effect>(new Leaf(m_updatesLeft, m_sound));
    }

    // Incremented by OnStart and public, so a test can read how often the start hook ran.
    int starts = 0;

protected:
    void OnStart() override { ++starts; }

private:
    int m_updatesLeft;
    bool m_sound;
};

// The children are added as given, not copied, so a test can hold pointers to them and check them
// inside the tree.
core::ptr<effects::Effect> Group(std::vector<core::ptr<effects::Effect>> children)
{
    core::ptr<effects::Effect> group(new effects::Effect());
    for (const auto& child : children)
    {
        group->AddChild(child);
    }
    return group;
}

core::ptr<effects::Effect> MakeLeaf(int updatesLeft = -1, bool sound = false)
{
    return core::ptr<effects::Effect>(new Leaf(updatesLeft, sound));
}

TEST(EffectTest, GroupEndsWithItsLastChild)
{
    // Counts 1 and 2: the first update brings the first leaf to 0, and the group drops it. The
    // second update finishes the other leaf.
    const auto group = Group({MakeLeaf(1), MakeLeaf(2)});
    group->Start(false);
    group->Update(0);
    EXPECT_EQ(group->GetChildren().size(), 1u);
    EXPECT_TRUE(group->IsRunning());
    group->Update(0);
    EXPECT_TRUE(group->GetChildren().empty());
    EXPECT_FALSE(group->IsRunning());
}

TEST(EffectTest, MutedStartLeavesSoundSubtreesOut)
{
    const auto sound = MakeLeaf(-1, true);
    const auto underSound = MakeLeaf();
    sound->AddChild(underSound);
    const auto image = MakeLeaf();
    const auto group = Group({sound, image});

    // A muted start skips the sound leaf and everything under it while still starting the image.
    // The unstarted sound leaf is not running, so the next update removes it.
    group->Start(true);
    EXPECT_TRUE(image->IsStarted());
    EXPECT_FALSE(sound->IsStarted());
    EXPECT_FALSE(underSound->IsStarted());
    group->Update(0);
    EXPECT_EQ(group->GetChildren(), std::vector<core::ptr<effects::Effect>>{image});

    const auto lonelySound = MakeLeaf(-1, true);
    // A sound effect started muted on its own stays unstarted too.
    lonelySound->Start(true);
    EXPECT_FALSE(lonelySound->IsStarted());
}

TEST(EffectTest, StopEndsStartedLeavesAtTheNextUpdate)
{
    // Both leaves run while started, so Stop alone ends them. They stay in the tree until an
    // update removes them.
    const auto group = Group({MakeLeaf(), MakeLeaf()});
    group->Start(false);
    group->Update(0);
    EXPECT_TRUE(group->IsRunning());
    group->Stop();
    EXPECT_EQ(group->GetChildren().size(), 2u) << "stopping removes nothing";
    group->Update(0);
    EXPECT_FALSE(group->IsRunning());
}

TEST(EffectTest, SetPositionReachesEveryDescendant)
{
    const auto deep = MakeLeaf();
    deep->SetPosition(math::Point(1.0f, 1.0f));
    const auto middle = Group({deep});
    middle->SetPosition(math::Point(2.0f, 2.0f));
    const auto root = Group({middle, MakeLeaf()});
    // Positions set earlier on deeper nodes are overwritten, because the root's SetPosition
    // reaches every level.
    root->SetPosition(math::Point(12.0f, -3.0f));
    // The root's second child was built inline, so it is reached through GetChildren.
    for (const auto& effect : {root, middle, deep, root->GetChildren()[1]})
    {
        EXPECT_EQ(effect->GetPosition(), math::Point(12.0f, -3.0f));
    }
}

TEST(EffectTest, CloneCopiesTheTreeUnstarted)
{
    const auto leaf = MakeLeaf();
    const auto original = Group({Group({leaf})});
    original->SetPosition(math::Point(5.0f, 6.0f));
    // The original is started before cloning, which shows that the start state is not copied while
    // the position is.
    original->Start(false);

    const core::ptr<effects::Effect> copy = original->Clone();
    EXPECT_FALSE(copy->IsStarted());
    EXPECT_EQ(copy->GetPosition(), math::Point(5.0f, 6.0f));
    ASSERT_EQ(copy->GetChildren().size(), 1u);
    const auto& copiedMiddle = copy->GetChildren().front();
    // Each level of the copy is a new object, and Leaf::Clone keeps the leaf's own type at the
    // bottom.
    EXPECT_NE(copiedMiddle, original->GetChildren().front());
    ASSERT_EQ(copiedMiddle->GetChildren().size(), 1u);
    EXPECT_NE(copiedMiddle->GetChildren().front(), leaf);
    EXPECT_NE(dynamic_cast<Leaf*>(copiedMiddle->GetChildren().front().Get()), nullptr);

    // Stopping and updating the copy would drop its stopped leaf, yet the original's leaf,
    // position and tree must stay untouched.
    copy->Stop();
    copy->SetPosition(math::Point(-1.0f, -1.0f));
    copy->Update(0);
    EXPECT_TRUE(leaf->IsStarted()) << "the copy's changes never reach the original";
    EXPECT_EQ(leaf->GetPosition(), math::Point(5.0f, 6.0f));
    EXPECT_EQ(original->GetChildren().front()->GetChildren().size(), 1u);
}

TEST(EffectTest, TextCloneKeepsKindsWithoutATextFormOfTheirOwn)
{
    // Leaf has no Clone taking text, yet the text copy must still hold Leaf objects with their
    // counts of 3 and 2 and the sound flag.
    const auto original = Group({Group({MakeLeaf(3)}), MakeLeaf(2, true)});
    const core::ptr<effects::Effect> copy = original->Clone("30");
    ASSERT_EQ(copy->GetChildren().size(), 2u);
    const auto& middle = copy->GetChildren()[0];
    ASSERT_EQ(middle->GetChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<Leaf*>(middle->GetChildren().front().Get()), nullptr)
        << "a leaf, not an empty group";
    const auto& sound = copy->GetChildren()[1];
    EXPECT_NE(dynamic_cast<Leaf*>(sound.Get()), nullptr);
    EXPECT_TRUE(sound->IsSound());
    // After one update the counts are 2 and 1, so both copied leaves, and with them the tree,
    // still run.
    copy->Start(false);
    copy->Update(0);
    EXPECT_TRUE(copy->IsRunning()) << "the copied leaves still run their course";
}

TEST(EffectTest, StartRunsEachKindsHook)
{
    const auto leaf = MakeLeaf();
    // The group is a temporary; the leaf outlives it through its own shared pointer.
    Group({leaf})->Start(false);
    EXPECT_EQ(static_cast<Leaf*>(leaf.Get())->starts, 1);
}

// Effect files in a temporary folder reached through the resource loader.
class EffectFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test needs a writable scratch folder and the base tag registered with the factory.
        ASSERT_TRUE(m_files.IsReady());
        effects::Effect::Register();
    }

    std::string Write(const std::string& content) { return m_files.Write(content); }

    // Collects the log lines written during the test.
    testsupport::LogCapture m_log;

private:
    testsupport::ScratchFiles m_files;
};

TEST_F(EffectFileTest, ReadsRegisteredTagsAndSkipsOthersWithTheirSubtrees)
{
    // Only children named exactly effect are read. Effect and unknown are skipped, and the effect
    // inside unknown goes with it rather than being lifted up.
    const std::string name = Write("<effect x='50' y='60'>"
                                   "  <effect x='1' y='2'><effect/><effect/></effect>"
                                   "  <unknown><effect/></unknown>"
                                   "  <Effect/>"
                                   "  <effect x='3'/>"
                                   "</effect>");
    const effects::Effect loaded(name);
    EXPECT_EQ(loaded.GetPosition(), math::Point(0.0f, 0.0f))
        << "the root's attributes are not read";
    ASSERT_EQ(loaded.GetChildren().size(), 2u);
    EXPECT_EQ(loaded.GetChildren()[0]->GetPosition(), math::Point(1.0f, 2.0f));
    EXPECT_EQ(loaded.GetChildren()[0]->GetChildren().size(), 2u);
    // A missing y attribute reads as 0.
    EXPECT_EQ(loaded.GetChildren()[1]->GetPosition(), math::Point(3.0f, 0.0f));
    // Skipping unknown tags logs nothing, so the one line is the loader's.
    EXPECT_TRUE(m_log.Lines().size() == 1 && m_log.Lines().front() == "LOAD: " + name);
}

TEST_F(EffectFileTest, BadFilesGiveEmptyEffects)
{
    // The root is never closed, so parsing fails. The second log line starts with the file name
    // and goes on with the parser's message.
    const std::string broken = Write("<effect><effect></effect>");
    const effects::Effect unparsed(broken);
    EXPECT_FALSE(unparsed.IsRunning());
    ASSERT_EQ(m_log.Lines().size(), 2u);
    EXPECT_EQ(m_log.Lines()[1].rfind("Error loading effect: " + broken + " : ", 0), 0u)
        << m_log.Lines()[1];

    m_log.Clear();
    // A missing file and a root other than effect both give an effect that is not running. The two
    // loads leave just two log lines between them.
    EXPECT_FALSE(effects::Effect("no_such_effect.xml").IsRunning());
    EXPECT_FALSE(effects::Effect(Write("<sprite><effect/></sprite>")).IsRunning());
    EXPECT_EQ(m_log.Lines().size(), 2u) << "only the loader's lines";
}

} // namespace
