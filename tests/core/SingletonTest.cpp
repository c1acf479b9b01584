/*
 * Exercises core::Singleton through small derived types. Instance creates the object on its first
 * call and returns the same one afterwards, Destroy deletes it and can be called again harmlessly,
 * and Existing reports the current object without creating one. A death test reads the destruction
 * order from destructor messages on stderr to check that exit destroys instances in reverse order
 * of finished construction. Another test checks that a throwing constructor leaves no instance
 * behind.
 */
#include "vyr/core/Singleton.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Writes to stderr because EXPECT_EXIT matches its pattern against the child process's standard
// error.
void Say(const char* text)
{
    std::fputs(text, stderr);
}

struct Inner : core::Singleton<Inner>
{
    ~Inner() { Say("~Inner "); }
};

struct First : core::Singleton<First>
{
    // Creating Inner here means Inner's construction finishes before First's does.
    First() { Inner::Instance(); }
    ~First() { Say("~First "); }
};

struct Second : core::Singleton<Second>
{
    virtual ~Second() { Say("~Second "); }
};

struct Third : core::Singleton<Third>
{
    ~Third() { Say("~Third "); }
};

void CreateAndExit()
{
    First::Instance();
    Second::Instance();
    Third::Instance();
    // Asking for First again returns the existing object and does not change the destruction
    // order.
    First::Instance();
    // Exit runs the destructors of the created singletons, and their messages form the expected
    // output.
    std::exit(0);
}

TEST(SingletonDeathTest, ExitDestroysInReverseOrderOfCompletedCreation)
{
    // Inner is made inside First's constructor, so it is finished first and goes last.
    EXPECT_EXIT(CreateAndExit(), testing::ExitedWithCode(0), "^~Third ~Second ~First ~Inner $");
}

struct Counted : core::Singleton<Counted>
{
    Counted() { ++constructed; }
    ~Counted() { ++destroyed; }
    static inline int constructed = 0;
    static inline int destroyed = 0;
};

TEST(Singleton, AccessorCreatesOnceAndAgainAfterDestroy)
{
    Counted* instance = Counted::Instance();
    EXPECT_EQ(Counted::Instance(), instance);
    EXPECT_EQ(Counted::constructed, 1);

    Counted::Destroy();
    EXPECT_EQ(Counted::destroyed, 1);
    Counted::Destroy();
    EXPECT_EQ(Counted::destroyed, 1) << "a second destroy does nothing";

    Counted::Instance();
    EXPECT_EQ(Counted::constructed, 2);
}

struct FailsOnce : core::Singleton<FailsOnce>
{
    FailsOnce()
    {
        // Only the first attempt throws; the second returns normally, so attempts ends at 2.
        if (attempts++ == 0)
        {
            throw std::runtime_error("not yet");
        }
    }
    static inline int attempts = 0;
};

TEST(Singleton, ConstructorThatThrowsLeavesNoInstance)
{
    EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
    EXPECT_NE(FailsOnce::Instance(), nullptr);
    EXPECT_EQ(FailsOnce::attempts, 2);
}

} // namespace

namespace
{

struct SeesItselfGo : core::Singleton<SeesItselfGo>
{
    ~SeesItselfGo() { seenWhileDestroyed = Existing(); }
    static inline SeesItselfGo* seenWhileDestroyed = nullptr;
};

} // namespace

TEST(SingletonExistingTest, IsNullBeforeCreationAndFromTheStartOfDestruction)
{
    EXPECT_EQ(SeesItselfGo::Existing(), nullptr);
    SeesItselfGo* instance = SeesItselfGo::Instance();
    EXPECT_EQ(SeesItselfGo::Existing(), instance);
    // This is set to the instance first, so reading null afterwards proves the destructor ran and
    // saw no instance.
    SeesItselfGo::seenWhileDestroyed = instance;
    SeesItselfGo::Destroy();
    EXPECT_EQ(SeesItselfGo::seenWhileDestroyed, nullptr);
    EXPECT_EQ(SeesItselfGo::Existing(), nullptr);
}
