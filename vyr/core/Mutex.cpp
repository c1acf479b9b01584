/*
 * Wraps a recursive mutex; ScopedLock locks on construction and unlocks on destruction.
 */
#include "vyr/core/Mutex.h"

namespace core
{

void Mutex::Lock()
{
    m_mutex.lock();
}

void Mutex::Unlock()
{
    m_mutex.unlock();
}

Mutex::ScopedLock::ScopedLock(Mutex* mutex) : m_mutex(mutex)
{
    m_mutex->Lock();
}

Mutex::ScopedLock::~ScopedLock()
{
    m_mutex->Unlock();
}

} // namespace core
