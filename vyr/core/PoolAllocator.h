#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace core
{

// The free blocks of a PoolAllocator, all of the size asked for first.
class BlockPool
{
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool()
    {
        for (void* block : m_free)
        {
            ::operator delete(block);
        }
    }

    void* Take(std::size_t size)
    {
        if (m_size == 0)
        {
            m_size = size;
        }
        if (size != m_size || m_free.empty())
        {
            return ::operator new(size);
        }
        void* block = m_free.back();
        m_free.pop_back();
        return block;
    }
    void Keep(void* block, std::size_t size)
    {
        if (size != m_size)
        {
            ::operator delete(block);
            return;
        }
        try
        {
            m_free.push_back(block);
        }
        catch (const std::bad_alloc&)
        {
            ::operator delete(block);
        }
    }

private:
    std::size_t m_size = 0;
    std::vector<void*> m_free;
};

// An allocator that keeps the blocks given back for the next allocations of
// the same size instead of freeing them, so objects made and dropped again
// and again stop allocating once the pool has grown to their number. Copies,
// rebound ones included, share one pool, which lives as long as any of them.
// Allocations of another size pass straight to the heap.
template <class T> class PoolAllocator
{
public:
    using value_type = T;

    PoolAllocator() : m_pool(std::make_shared<BlockPool>()) {}
    template <class U> PoolAllocator(const PoolAllocator<U>& other) : m_pool(other.m_pool) {}

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(m_pool->Take(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) { m_pool->Keep(block, count * sizeof(T)); }

    template <class U> bool operator==(const PoolAllocator<U>& other) const
    {
        return m_pool == other.m_pool;
    }

private:
    template <class U> friend class PoolAllocator;

    std::shared_ptr<BlockPool> m_pool;
};

} // namespace core
