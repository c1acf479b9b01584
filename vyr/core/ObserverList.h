#pragma once

#include <cstddef>
#include <vector>

namespace core
{

class Observer;

// Observers in the order of addition, not owned. An observer may add or
// remove observers of this list while it is being told: one removed before
// its turn is not told, and one added during a notification waits for the
// next one.
class ObserverList
{
public:
    // Appends the observer, also when it is already in the list.
    void Add(Observer* observer);

    // Removes the first entry equal to the observer; nothing when it is absent.
    void Remove(Observer* observer);

    // Tells every observer, from the first added to the last.
    void NotifyAll();

private:
    void DropRemovedEntries();

    // A removal during a notification leaves a null entry behind, dropped
    // once the outermost notification has finished.
    std::vector<Observer*> m_observers;
    std::size_t m_notifyDepth = 0;
};

} // namespace core
