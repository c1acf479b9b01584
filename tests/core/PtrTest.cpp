/*
 * Tests a reference-counted smart pointer: copies share one count, the last release destroys the
 * object once, and moves transfer ownership. Casts and base conversions share the count with their
 * source. Tracked increments a test-owned counter in its destructor so destruction can be
 * observed. The PlainBase types have no virtual destructor, to check that the object is destroyed
 * as the type it was created with. A default pointer holds no count, a pointer made from a null
 * object pointer holds a count of one, and the two still compare equal.
 */
#include "vyr/core/Ptr.h"

#include <gtest/gtest.h>
#include <utility>

namespace
{

// Counts its destructions in a counter owned by the test.
struct Tracked
{
    explicit Tracked(int* destroyed) : destroyed(destroyed) {}
    virtual ~Tracked() { ++*destroyed; }
    int* destroyed;
};

struct Derived : Tracked
{
    using Tracked::Tracked;
};

struct Other : Tracked
{
    using Tracked::Tracked;
};

// No virtual destructor: the object must still be destroyed as what it is.
struct PlainBase
{
    int tag = 0;
};

struct PlainDerived : PlainBase
{
    explicit PlainDerived(int* destroyed) : destroyed(destroyed) {}
    ~PlainDerived() { ++*destroyed; }
    int* destroyed;
};

TEST(Ptr, LastReleaseDestroysTheObjectOnce)
{
    int destroyed = 0;
    // Held in unique_ptr so that each smart pointer can be released at a chosen moment with reset.
    auto first = std::make_unique<core::ptr<Tracked>>(new Tracked(&destroyed));
    auto second = std::make_unique<core::ptr<Tracked>>(*first);
    EXPECT_EQ(first->UseCount(), 2);
    EXPECT_EQ(first->Get(), second->Get());

    first.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(second->UseCount(), 1);
    second.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ptr, AssignmentSharesTheNewObjectAndReleasesTheOld)
{
    int destroyedA = 0;
    int destroyedB = 0;
    core::ptr<Tracked> a(new Tracked(&destroyedA));
    core::ptr<Tracked> b(new Tracked(&destroyedB));
    core::ptr<Tracked> keepA = a;

    a = b;
    EXPECT_EQ(destroyedA, 0) << "still held by keepA";
    EXPECT_EQ(b.UseCount(), 2);
    // keepA was the last holder of the first object, so reassigning it destroys that object; b's
    // object now has three holders.
    keepA = b;
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(b.UseCount(), 3);

    a.Reset();
    keepA = nullptr;
    EXPECT_EQ(b.UseCount(), 1);
    EXPECT_EQ(destroyedB, 0);
}

TEST(Ptr, SelfAssignmentKeepsTheOnlyReferenceAlive)
{
    int destroyed = 0;
    core::ptr<Tracked> only(new Tracked(&destroyed));
    core::ptr<Tracked>& alias = only;
    // Assigning a pointer to itself through an alias must not drop the count to zero on the way.
    only = alias;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(only.UseCount(), 1);
    EXPECT_EQ(only->destroyed, &destroyed);
}

TEST(Ptr, EmptyAndNullObjectPointersBothHoldNoObject)
{
    const core::ptr<Tracked> empty;
    const core::ptr<Tracked> fromNullptr = nullptr;
    const core::ptr<Tracked> nullObject(static_cast<Tracked*>(nullptr));

    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(fromNullptr.IsEmpty());
    EXPECT_EQ(empty.UseCount(), 0);
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);

    // Built from a typed null pointer, it still holds a count of one, unlike the default and
    // nullptr forms, yet it tests false.
    EXPECT_FALSE(nullObject.IsEmpty()) << "it owns a count";
    EXPECT_EQ(nullObject.UseCount(), 1);
    EXPECT_EQ(nullObject.Get(), nullptr);
    EXPECT_FALSE(nullObject);

    const core::ptr<Tracked> copyOfEmpty = empty;
    EXPECT_TRUE(copyOfEmpty.IsEmpty());
    const core::ptr<Tracked> copyOfNullObject = nullObject;
    EXPECT_EQ(nullObject.UseCount(), 2);
}

TEST(Ptr, BasePointersShareTheCountAndDestroyTheWholeObject)
{
    int destroyed = 0;
    {
        const core::ptr<Derived> derived(new Derived(&destroyed));
        const core::ptr<Tracked> base = derived;
        EXPECT_EQ(derived.UseCount(), 2);
        EXPECT_TRUE(base == derived);
    }
    EXPECT_EQ(destroyed, 1);

    {
        core::ptr<PlainBase> base;
        // Created as PlainDerived, the object is destroyed by PlainDerived's destructor even
        // though its last holder is a PlainBase pointer, as the counter reaching 2 shows.
        base = core::ptr<PlainDerived>(new PlainDerived(&destroyed));
        EXPECT_EQ(base.UseCount(), 1);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(Ptr, CastsShareTheCountOrGiveAnEmptyPointer)
{
    int destroyed = 0;
    const core::ptr<Tracked> base(new Derived(&destroyed));

    const core::ptr<Derived> derived = core::DynamicCast<Derived>(base);
    EXPECT_TRUE(derived);
    EXPECT_EQ(base.UseCount(), 2);

    // A failed dynamic cast yields an empty pointer and takes no count.
    const core::ptr<Other> wrong = core::DynamicCast<Other>(base);
    EXPECT_TRUE(wrong.IsEmpty());
    EXPECT_EQ(base.UseCount(), 2);

    // StaticCast performs no check but shares the same count, raising it to 3.
    const core::ptr<Derived> cast = core::StaticCast<Derived>(base);
    EXPECT_EQ(cast.Get(), derived.Get());
    EXPECT_EQ(base.UseCount(), 3);
}

TEST(Ptr, EqualityComparesTheObjects)
{
    int destroyed = 0;
    const core::ptr<Tracked> a(new Tracked(&destroyed));
    const core::ptr<Tracked> b(new Tracked(&destroyed));
    const core::ptr<Tracked> a2 = a;
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(core::ptr<Tracked>() == core::ptr<Tracked>(static_cast<Tracked*>(nullptr)));
}

TEST(Ptr, MovingLeavesTheSourceEmpty)
{
    int destroyed = 0;
    core::ptr<Tracked> source(new Tracked(&destroyed));
    core::ptr<Tracked> target = std::move(source);
    EXPECT_EQ(target.UseCount(), 1);
    // The moved-from pointer is left empty, so the count stays at 1.
    EXPECT_TRUE(source.IsEmpty());
    target = core::ptr<Tracked>();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
