#include "vyr/core/ObserverList.h"

#include "vyr/core/Observer.h"

#include <algorithm>

namespace core
{

void ObserverList::Add(Observer* observer)
{
    m_observers.push_back(observer);
}

void ObserverList::Remove(Observer* observer)
{
    if (observer == nullptr)
    {
        return;
    }
    const auto entry = std::find(m_observers.begin(), m_observers.end(), observer);
    if (entry == m_observers.end())
    {
        return;
    }
    if (m_notifyDepth > 0)
    {
        *entry = nullptr;
    }
    else
    {
        m_observers.erase(entry);
    }
}

void ObserverList::NotifyAll()
{
    ++m_notifyDepth;
    // Entries are only appended or nulled while notifying, so the first
    // `count` entries stay the observers that were there when it began.
    const std::size_t count = m_observers.size();
    for (std::size_t index = 0; index < count; ++index)
    {
        if (Observer* observer = m_observers[index])
        {
            observer->OnChange();
        }
    }
    if (--m_notifyDepth == 0)
    {
        DropRemovedEntries();
    }
}

void ObserverList::DropRemovedEntries()
{
    std::erase(m_observers, nullptr);
}

} // namespace core
