#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Point.h"
#include "vyr/math/Rect.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace gui
{

class Window;

// The children of a window, newest first, with unique ids. Children are drawn
// from the back of the list, so the newest is on top; updates, hit tests and
// tab-stop searches start at the front. A copy holds its own references to
// the children; a move hands them over and leaves the source empty, so
// nothing is released or logged.
class WindowList
{
public:
    WindowList() = default;
    WindowList(const WindowList&) = default;
    WindowList& operator=(const WindowList&) = default;
    WindowList(WindowList&& other) noexcept;
    // Clears the list first.
    WindowList& operator=(WindowList&& other);
    // Clears the list.
    ~WindowList();

    // Puts the child in front, renamed when its id is taken.
    void Add(const core::ptr<Window>& child);
    core::ptr<Window> Find(const std::string& id) const;
    // The id when it is free; otherwise the id with "_" and the list's
    // counter appended, repeated until free (a, a_1 taken: a_1_2).
    std::string MakeUniqueId(const std::string& id);
    bool IsEmpty() const { return m_children.empty(); }
    // The children, newest first.
    const std::list<core::ptr<Window>>& GetWindows() const { return m_children; }

    // The visible children, the oldest first.
    void Draw();
    // The visible children, the newest first, from a snapshot of the list:
    // each child is held while it updates, and the walk stops once the tree
    // changed under it. The snapshot's storage is kept for the next update,
    // emptied; an update nested in another of the same list takes its own.
    void Update();
    // The first visible child whose rectangle holds the point (in the list
    // owner's coordinates) and which is enabled or has a disabled tooltip.
    core::ptr<Window> FindAt(const math::Point& point) const;
    // The smallest tab stop above `after`, looking inside every child that
    // is not taken itself.
    core::ptr<Window> FindNextTabStop(std::int32_t after) const;
    // The largest tab stop below `before`, looking inside children without a
    // tab stop only.
    core::ptr<Window> FindPreviousTabStop(std::int32_t before) const;

    // Passed on to every child.
    void SetState(const std::string& name, std::uint32_t time);
    void Layout(const math::Rect& ownerScreenRect);
    void BindFunctors();
    void RestartAnimation();

    // Releases every child, logging each with its reference count. The
    // counter of unique ids goes on.
    void Clear();

private:
    using Snapshot = std::vector<core::ptr<Window>>;

    // Updates the visible children of the snapshot until the tree changes.
    static void UpdateEach(const Snapshot& snapshot);

    std::int32_t m_suffixCounter = 1;
    std::list<core::ptr<Window>> m_children;
    std::map<std::string, core::ptr<Window>> m_ids;
    Snapshot m_spareSnapshot;
};

} // namespace gui
