/*
 * Tests for core::ResourceCache, a singleton cache reached through a CRTP derived class. On the
 * first Get of a name, the cache calls the derived class's static Load and keeps the result, an
 * empty one included. Names added with AddException are loaded on every Get and never stored. The
 * fixture destroys the singleton and resets the load count around each test. Resource::alive
 * counts live objects, so the tests can check when the cache lets go of what it holds.
 */
#include "vyr/core/ResourceCache.h"

#include <gtest/gtest.h>

namespace
{

struct Resource
{
    explicit Resource(int serial) : serial(serial) { ++alive; }
    ~Resource() { --alive; }

    int serial;
    static inline int alive = 0;
};

// Loads a new numbered resource per call; the name "broken" fails.
class CountingCache : public core::ResourceCache<CountingCache, Resource>
{
public:
    // Each resource carries the load count at the time it was made, so reloads can be told apart.
    static core::ptr<Resource> Load(const std::string& name)
    {
        ++loads;
        return name == "broken" ? core::ptr<Resource>() : core::ptr<Resource>(new Resource(loads));
    }

    static inline int loads = 0;
};

class ResourceCacheTest : public testing::Test
{
protected:
    ResourceCacheTest()
    {
        // Destroy comes before Instance, so each test starts with a new, empty cache.
        CountingCache::Destroy();
        CountingCache::loads = 0;
        m_cache = CountingCache::Instance();
    }
    ~ResourceCacheTest() override { CountingCache::Destroy(); }

    CountingCache* m_cache = nullptr;
};

TEST_F(ResourceCacheTest, NameIsLoadedOnceAndSharedAfterwards)
{
    const auto first = m_cache->Get("a");
    const auto second = m_cache->Get("a");
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(CountingCache::loads, 1);
    // Names are case-sensitive, so "A" is a separate entry that needs its own load.
    EXPECT_NE(m_cache->Get("A").Get(), first.Get());
    EXPECT_EQ(CountingCache::loads, 2);
}

TEST_F(ResourceCacheTest, FailedLoadIsRememberedAndNotRetried)
{
    EXPECT_FALSE(m_cache->Get("broken"));
    EXPECT_FALSE(m_cache->Get("broken"));
    EXPECT_EQ(CountingCache::loads, 1);
}

TEST_F(ResourceCacheTest, ExceptionIsLoadedOnEveryRequestAndNeverKept)
{
    m_cache->AddException("fresh");
    const auto first = m_cache->Get("fresh");
    const auto second = m_cache->Get("fresh");
    EXPECT_NE(first->serial, second->serial);
    EXPECT_EQ(CountingCache::loads, 2);
}

TEST_F(ResourceCacheTest, ClearReleasesTheResourcesAndKeepsTheExceptions)
{
    auto held = m_cache->Get("held");
    m_cache->Get("dropped");
    m_cache->AddException("fresh");
    EXPECT_EQ(Resource::alive, 2);

    m_cache->Clear();
    // The cache's reference to "dropped" is gone. "held" survives through the test's own pointer.
    EXPECT_EQ(Resource::alive, 1);
    EXPECT_EQ(held->serial, 1);
    EXPECT_NE(m_cache->Get("held").Get(), held.Get());
    m_cache->Get("fresh");
    m_cache->Get("fresh");
    // The five loads are "held" and "dropped", "held" again after Clear, and "fresh" twice. The
    // exception survives Clear.
    EXPECT_EQ(CountingCache::loads, 5);
}

TEST_F(ResourceCacheTest, DestroyingTheCacheReleasesWhatItHolds)
{
    m_cache->Get("a");
    m_cache->Get("b");
    // The results of Get were discarded, so the cache held the only references, and destroying it
    // frees both resources.
    CountingCache::Destroy();
    EXPECT_EQ(Resource::alive, 0);
}

} // namespace
