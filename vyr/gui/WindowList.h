#pragma once

#include "vyr/core/Ptr.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace gui
{

class Window;

// The children of a window, newest first, with unique ids. Children are drawn
// from the back of the list, so the newest is on top; updates and lookups
// start at the front. A copy holds its own references to the children.
class WindowList
{
public:
    WindowList() = default;
    WindowList(const WindowList&) = default;
    WindowList& operator=(const WindowList&) = default;
    // Clears the list.
    ~WindowList();

    // Puts the child in front, renamed when its id is taken.
    void Add(const core::ptr<Window>& child);
    core::ptr<Window> Find(const std::string& id) const;
    // The id, or the id with "_" and a number appended until it is free.
    std::string MakeUniqueId(const std::string& id);
    bool IsEmpty() const { return m_children.empty(); }
    // The children, newest first.
    const std::list<core::ptr<Window>>& GetWindows() const { return m_children; }

    // The visible children, the oldest first.
    void Draw();
    // The visible children, the newest first. Each child is held while it
    // updates, so a handler that takes it off the tree cannot destroy it
    // under its own update; the walk stops once the root reports a changed
    // tree, or once the tree changed during the walk.
    void Update();
    // Releases every child, logging each with its reference count.
    void Clear();

private:
    std::int32_t m_suffixCounter = 1;
    std::list<core::ptr<Window>> m_children;
    std::map<std::string, core::ptr<Window>> m_ids;
};

} // namespace gui
