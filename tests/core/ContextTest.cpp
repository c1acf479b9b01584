/*
 * Tests core::Context, a process-wide store of Values by string key, and Context::Link, an object
 * bound to one key that holds a copy of its value and is told of stores through OnChange. Because
 * the context outlives each test, keys are built from the running test's name. The tests fix when
 * links are told (on every Set, even of an equal value, and on binding to an unset key only the
 * other links), how SetKey and destruction move or drop a binding, and that links may destroy,
 * rebind or store from inside OnChange without disturbing the rest of the notification.
 */
#include "vyr/core/Context.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tinyxml.h>

namespace
{

// A link that counts the notifications it receives and keeps the default
// reaction; an optional action runs after it.
class CountingLink : public core::Context::Link
{
public:
    CountingLink() = default;
    explicit CountingLink(const std::string& key) : Link(key) {}

    // Counts first, then runs the base reaction, then the optional action, so the action sees the
    // link as the base reaction left it, which the clamp test relies on when it reads GetValue.
    void OnChange() override
    {
        ++changes;
        Link::OnChange();
        if (onChange)
        {
            onChange();
        }
    }

    int changes = 0;
    std::function<void()> onChange;
};

// The context is process-wide, so every test works on keys of its own.
class ContextTest : public ::testing::Test
{
protected:
    // The current test's name plus suffix, such as "RebindingMovesTheLinkToTheNewKey" followed by
    // "a", keeps keys apart between tests.
    std::string Key(const std::string& suffix = "") const
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(test->name()) + suffix;
    }

    core::Context& context = *core::Context::Instance();
};

TEST_F(ContextTest, KeyNeverSetReadsAsUnset)
{
    const Value value = context.Get(Key());
    EXPECT_EQ(value.GetType(), Value::UNSET);
    EXPECT_EQ(value.ToString(), "");
}

TEST_F(ContextTest, StoresCopiesOfValues)
{
    context.Set(Key(), Value(std::string("first")));
    context.Set(Key(), Value(7));
    const Value value = context.Get(Key());
    EXPECT_EQ(value.GetType(), Value::INT32);
    EXPECT_EQ(value.AsInt32(), 7);
}

// Three stores of the same 120 give three notifications, so the context does not compare the new
// value with the stored one.
TEST_F(ContextTest, LinkIsToldOfEveryStoreEvenWithoutChange)
{
    CountingLink link(Key());
    const Value score(120);
    context.Set(Key(), score);
    context.Set(Key(), score);
    context.Set(Key(), Value(120));
    EXPECT_EQ(link.changes, 3);
    EXPECT_EQ(link.GetValue().AsInt32(), 120);
}

TEST_F(ContextTest, StoreOfAnotherKeyDoesNotReachTheLink)
{
    CountingLink link(Key("a"));
    context.Set(Key("b"), Value(1));
    EXPECT_EQ(link.changes, 0);
}

TEST_F(ContextTest, LinkBoundLaterPicksUpTheStoredValue)
{
    context.Set(Key(), Value(std::string("ready")));
    core::Context::Link link(Key());
    EXPECT_TRUE(link.IsBound());
    EXPECT_EQ(link.GetValue().ToString(), "ready");
}

// The first link binds alone and is told once, when the second binds; the second is not told of
// its own binding, and neither binding stores a value.
TEST_F(ContextTest, BindingToAnUnsetKeyKeepsItUnsetAndTellsTheOtherLinks)
{
    CountingLink first(Key());
    CountingLink second(Key());
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 0);
    EXPECT_EQ(context.Get(Key()).GetType(), Value::UNSET);
}

TEST_F(ContextTest, SetValueOnALinkReachesEveryLinkOfTheKey)
{
    CountingLink first(Key());
    CountingLink second(Key());
    first.SetValue(Value(0.5f));
    EXPECT_FLOAT_EQ(context.Get(Key()).AsFloat(), 0.5f);
    EXPECT_FLOAT_EQ(first.GetValue().AsFloat(), 0.5f);
    EXPECT_FLOAT_EQ(second.GetValue().AsFloat(), 0.5f);
}

// An unbound link's SetValue stays local; the empty key in the context remains unset.
TEST_F(ContextTest, SetValueOnAnUnboundLinkChangesOnlyTheLink)
{
    CountingLink link;
    link.SetValue(Value(std::string("own")));
    EXPECT_FALSE(link.IsBound());
    EXPECT_EQ(link.GetValue().ToString(), "own");
    EXPECT_EQ(context.Get("").GetType(), Value::UNSET);
}

TEST_F(ContextTest, RebindingMovesTheLinkToTheNewKey)
{
    CountingLink link(Key("a"));
    context.Set(Key("b"), Value(2));
    link.SetKey(Key("b"));
    EXPECT_EQ(link.GetKey(), Key("b"));
    EXPECT_EQ(link.GetValue().AsInt32(), 2);

    // Snapshot of the count after rebinding, so only later notifications are judged: stores to the
    // old key no longer reach the link, stores to the new one do.
    const int changes = link.changes;
    context.Set(Key("a"), Value(1));
    EXPECT_EQ(link.changes, changes);
    context.Set(Key("b"), Value(3));
    EXPECT_EQ(link.changes, changes + 1);
    EXPECT_EQ(link.GetValue().AsInt32(), 3);
}

// Destroying a link must take it out of its key's list, so the later Set finds only the survivor.
TEST_F(ContextTest, DestroyedLinkIsNoLongerTold)
{
    CountingLink survivor(Key());
    auto gone = std::make_unique<CountingLink>(Key());
    gone.reset();
    context.Set(Key(), Value(5));
    EXPECT_EQ(survivor.GetValue().AsInt32(), 5);
}

// The element's value_key attribute names the key; without that attribute the link stays unbound
// and its value UNSET.
TEST_F(ContextTest, LinkFromElementBindsToItsValueKey)
{
    context.Set(Key(), Value(std::string("caption")));
    TiXmlElement bound("text");
    bound.SetAttribute("value_key", Key());
    TiXmlElement unbound("text");

    core::Context::Link fromBound(&bound);
    core::Context::Link fromUnbound(&unbound);

    EXPECT_TRUE(fromBound.IsBound());
    EXPECT_EQ(fromBound.GetValue().ToString(), "caption");
    EXPECT_FALSE(fromUnbound.IsBound());
    EXPECT_EQ(fromUnbound.GetValue().GetType(), Value::UNSET);
}

// A link that unbinds itself or others while the key's links are being told
// must not disturb the notification of the rest.

TEST_F(ContextTest, LinkDestroyingALaterLinkWhileToldIsSafe)
{
    CountingLink first(Key());
    auto second = std::make_unique<CountingLink>(Key());
    CountingLink third(Key());
    // First destroys second from inside its own notification; second must be skipped and third
    // must still be told exactly once with the value 9.
    first.onChange = [&second] { second.reset(); };
    const int thirdChanges = third.changes;

    context.Set(Key(), Value(9));

    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third.changes, thirdChanges + 1);
    EXPECT_EQ(third.GetValue().AsInt32(), 9);
}

TEST_F(ContextTest, LinkRebindingItselfWhileToldIsSafe)
{
    CountingLink first(Key("a"));
    CountingLink second(Key("a"));
    CountingLink third(Key("a"));
    // First moves itself to key "b" on its first notification; the key check keeps later calls
    // from repeating the move. After that, stores to "a" no longer reach it, and its value comes
    // from the never-set "b", which the test expects to read as 0.
    first.onChange = [this, &first]
    {
        if (first.GetKey() == Key("a"))
        {
            first.SetKey(Key("b"));
        }
    };
    const int thirdChanges = third.changes;

    context.Set(Key("a"), Value(4));

    EXPECT_EQ(third.changes, thirdChanges + 1);
    EXPECT_EQ(second.GetValue().AsInt32(), 4);
    context.Set(Key("a"), Value(5));
    EXPECT_EQ(first.GetValue().AsInt32(), 0);
    EXPECT_EQ(second.GetValue().AsInt32(), 5);
}

// Destroys itself through its owner when told, as a widget whose change
// handler replaces the screen it belongs to.
class SelfDestroyingLink : public core::Context::Link
{
public:
    // Keeps a reference to the unique_ptr that owns it so OnChange can delete this very object;
    // nothing of the link may be touched after m_owner.reset().
    SelfDestroyingLink(const std::string& key, std::unique_ptr<SelfDestroyingLink>& owner)
        : Link(key), m_owner(owner)
    {
    }

    void OnChange() override
    {
        if (armed)
        {
            m_owner.reset();
        }
    }

    // Left false until the test arms it, so only the store under test triggers the
    // self-destruction.
    bool armed = false;

private:
    std::unique_ptr<SelfDestroyingLink>& m_owner;
};

TEST_F(ContextTest, LinkDestroyingItselfWhileToldIsSafe)
{
    std::unique_ptr<SelfDestroyingLink> first;
    // The owner is passed by reference while still empty; the assignment then fills it with the
    // link.
    first = std::make_unique<SelfDestroyingLink>(Key(), first);
    CountingLink second(Key());
    const int secondChanges = second.changes;
    first->armed = true;

    context.Set(Key(), Value(6));

    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second.changes, secondChanges + 1);
}

TEST_F(ContextTest, LinkStoringItsOwnKeyWhileToldSeesTheNestedStoreFirst)
{
    CountingLink clamp(Key());
    CountingLink view(Key());
    // Clamp stores 10 from inside its notification of 50; the nested store completes first, so
    // after the outer Set returns both the context and view read 10, not 50.
    clamp.onChange = [&clamp]
    {
        if (clamp.GetValue().AsInt32() > 10)
        {
            clamp.SetValue(Value(10));
        }
    };

    context.Set(Key(), Value(50));

    EXPECT_EQ(context.Get(Key()).AsInt32(), 10);
    EXPECT_EQ(view.GetValue().AsInt32(), 10);
}

} // namespace
