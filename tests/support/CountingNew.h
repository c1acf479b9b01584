#pragma once

// Counts the calling thread's allocations through a replaced global operator
// new. The replacement operators are defined here: include this header in
// exactly one file of a program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport
{

inline thread_local std::size_t allocationCount = 0;

// The allocations the calling thread has made since the counter was made.
class AllocationCounter
{
public:
    std::size_t Count() const { return allocationCount - m_start; }

private:
    std::size_t m_start = allocationCount;
};

} // namespace testsupport

// The operators pair malloc and free themselves; GCC cannot see that through
// the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every unaligned form is replaced, so that whatever a library allocates with
// one of them it frees with one of these.
namespace testsupport
{

inline void* CountedAllocation(std::size_t size) noexcept
{
    ++allocationCount;
    return std::malloc(size != 0 ? size : 1);
}

inline void* CountedAllocationOrThrow(std::size_t size)
{
    if (void* memory = CountedAllocation(size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace testsupport

void* operator new(std::size_t size)
{
    return testsupport::CountedAllocationOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return testsupport::CountedAllocationOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return testsupport::CountedAllocation(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return testsupport::CountedAllocation(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
