#pragma once

#include <mutex>

namespace core
{

// A lock that the thread holding it may take again.
class Mutex
{
public:
    class ScopedLock
    {
    public:
        explicit ScopedLock(Mutex* mutex);
        ~ScopedLock();

        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        Mutex* m_mutex;
    };

    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();

private:
    std::recursive_mutex m_mutex;
};

} // namespace core
