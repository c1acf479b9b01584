/*
 * Tests the notification order of an observer list that holds raw observer pointers, including
 * lists that the observers change while being notified. Each RecordingObserver appends its name to
 * a shared vector and can then run an action, which the tests use to add, remove or notify again
 * from inside OnChange. Together they show that duplicates are kept and that removal takes only
 * the first match. Removed entries are skipped for the rest of a pass, and additions wait for the
 * next pass.
 */
#include "vyr/core/ObserverList.h"

#include "vyr/core/Observer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Records its name when told, then runs an optional action.
class RecordingObserver : public core::Observer
{
public:
    RecordingObserver(std::string name, std::vector<std::string>& told)
        : m_name(std::move(name)), m_told(told)
    {
    }

    void OnChange() override
    {
        m_told.push_back(m_name);
        if (onChange)
        {
            onChange();
        }
    }

    std::function<void()> onChange;

private:
    std::string m_name;
    // Refers to the fixture's told vector, which is declared before the observers and so is
    // constructed before them.
    std::vector<std::string>& m_told;
};

class ObserverListTest : public ::testing::Test
{
protected:
    std::vector<std::string> told;
    RecordingObserver a{"a", told};
    RecordingObserver b{"b", told};
    RecordingObserver c{"c", told};
    core::ObserverList list;
};

using Names = std::vector<std::string>;

TEST_F(ObserverListTest, TellsInOrderOfAdditionAndKeepsDuplicates)
{
    list.Add(&b);
    list.Add(&a);
    list.Add(&b);
    list.NotifyAll();
    EXPECT_EQ(told, (Names{"b", "a", "b"}));
}

TEST_F(ObserverListTest, RemoveTakesOnlyTheFirstEntryAndIgnoresAbsentOnes)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.Remove(&a);
    list.Remove(&c);
    list.Remove(nullptr);
    list.NotifyAll();
    EXPECT_EQ(told, (Names{"b", "a"}));
}

TEST_F(ObserverListTest, ObserverMayRemoveItselfWhileBeingTold)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    b.onChange = [this] { list.Remove(&b); };
    list.NotifyAll();
    list.NotifyAll();
    // b removes itself while being told, yet c is still told in that pass; the second pass skips
    // b.
    EXPECT_EQ(told, (Names{"a", "b", "c", "a", "c"}));
}

TEST_F(ObserverListTest, ObserverRemovedBeforeItsTurnIsNotTold)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    a.onChange = [this] { list.Remove(&c); };
    list.NotifyAll();
    // a removes c before c's turn, so the pass ends after b.
    EXPECT_EQ(told, (Names{"a", "b"}));
}

TEST_F(ObserverListTest, ObserverRemovedAfterItsTurnIsNotToldAgain)
{
    list.Add(&a);
    list.Add(&b);
    b.onChange = [this] { list.Remove(&a); };
    list.NotifyAll();
    list.NotifyAll();
    // a had already been told when b removed it, so only the second pass misses it.
    EXPECT_EQ(told, (Names{"a", "b", "b"}));
}

TEST_F(ObserverListTest, ObserverAddedWhileTellingWaitsForTheNextNotification)
{
    list.Add(&a);
    bool added = false;
    a.onChange = [this, &added]
    {
        if (!added)
        {
            added = true;
            list.Add(&b);
        }
    };
    list.NotifyAll();
    EXPECT_EQ(told, (Names{"a"}));
    list.NotifyAll();
    EXPECT_EQ(told, (Names{"a", "a", "b"}));
}

TEST_F(ObserverListTest, NestedNotificationRunsToCompletionFirst)
{
    list.Add(&a);
    list.Add(&b);
    bool nested = false;
    a.onChange = [this, &nested]
    {
        if (!nested)
        {
            nested = true;
            list.Remove(&b);
            // The nested call tells a again and finishes before the outer pass resumes, which then
            // finds b removed and stops.
            list.NotifyAll();
        }
    };
    list.NotifyAll();
    EXPECT_EQ(told, (Names{"a", "a"}));
    list.NotifyAll();
    EXPECT_EQ(told, (Names{"a", "a", "a"}));
}

} // namespace
