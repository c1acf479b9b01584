/*
 * Keeps a window's children in a list, newest first, beside a map from each unique id to its
 * child; both always hold the same windows. Add renames a child through MakeUniqueId before
 * storing it, and Clear empties both containers. Update walks a snapshot rather than the live list
 * and stops once RootWindow reports a changed tree. The tab-stop searches recurse through Window,
 * which asks its own children's list.
 */
#include "vyr/gui/WindowList.h"

#include "vyr/core/Log.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/Window.h"

#include <utility>

namespace gui
{

WindowList::WindowList(WindowList&& other) noexcept
    : m_suffixCounter(other.m_suffixCounter), m_children(std::move(other.m_children)),
      m_ids(std::move(other.m_ids))
{
    // Clearing guarantees the source is empty, so its destructor's Clear releases and logs
    // nothing.
    other.m_children.clear();
    other.m_ids.clear();
}

WindowList& WindowList::operator=(WindowList&& other)
{
    if (this != &other)
    {
        // The old children are released and logged first; the swap then leaves the source with the
        // emptied containers.
        Clear();
        m_suffixCounter = other.m_suffixCounter;
        m_children.swap(other.m_children);
        m_ids.swap(other.m_ids);
    }
    return *this;
}

WindowList::~WindowList()
{
    Clear();
}

void WindowList::Add(const core::ptr<Window>& child)
{
    // The child must not be empty. The counter persists across calls: with a and a_1 taken and the
    // counter at 3, adding "b" twice gives b, then b_3.
    const std::string id = MakeUniqueId(child->GetId());
    child->m_id = id;
    m_children.push_front(child);
    m_ids[id] = child;
}

core::ptr<Window> WindowList::Find(const std::string& id) const
{
    const auto found = m_ids.find(id);
    return found != m_ids.end() ? found->second : core::ptr<Window>();
}

std::string WindowList::MakeUniqueId(const std::string& id)
{
    if (!m_ids.contains(id))
    {
        return id;
    }
    const std::string candidate = id + "_" + std::to_string(m_suffixCounter);
    ++m_suffixCounter;
    return MakeUniqueId(candidate);
}

void WindowList::Draw()
{
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child)
    {
        if ((*child)->IsVisible())
        {
            (*child)->Draw();
        }
    }
}

void WindowList::Update()
{
    // Taking the spare leaves the member empty, so a nested Update of this list allocates its own
    // vector instead of reusing the one in use.
    Snapshot snapshot = std::exchange(m_spareSnapshot, {});
    snapshot.assign(m_children.begin(), m_children.end());
    UpdateEach(snapshot);
    // Clearing releases the held children now; the emptied vector keeps its capacity for the next
    // update.
    snapshot.clear();
    m_spareSnapshot = std::move(snapshot);
}

void WindowList::UpdateEach(const Snapshot& snapshot)
{
    const RootWindow* root = RootWindow::Instance();
    // The version is read before any child updates, so any change during the walk is caught.
    const std::uint32_t version = root->GetTreeVersion();
    for (const core::ptr<Window>& child : snapshot)
    {
        if (!child->IsVisible())
        {
            continue;
        }
        child->Update();
        // A nested update may have reset the flag; the version still tells.
        if (root->IsTreeChanged() || root->GetTreeVersion() != version)
        {
            return;
        }
    }
}

core::ptr<Window> WindowList::FindAt(const math::Point& point) const
{
    for (const core::ptr<Window>& child : m_children)
    {
        // The walk runs newest first, so the child drawn on top wins. A disabled child with a
        // disabled tooltip still counts, so that tooltip can show.
        if (child->Contains(point) && child->IsVisible() &&
            (child->IsEnabled() || child->GetDisabledTooltip()))
        {
            return child;
        }
    }
    return {};
}

core::ptr<Window> WindowList::FindNextTabStop(std::int32_t after) const
{
    // Tab stops at or above this ceiling are never found.
    std::int32_t best = 9999999;
    core::ptr<Window> result;
    for (const core::ptr<Window>& child : m_children)
    {
        const std::int32_t tabStop = child->GetTabStop();
        if (tabStop >= 0 && tabStop < best && tabStop > after)
        {
            result = child;
            best = tabStop;
            // A child taken by its own tab stop is not searched inside.
            continue;
        }
        const core::ptr<Window> inside = child->FindNextTabStop(after);
        // Strict comparisons keep the first found, the newest, among equal tab stops.
        if (inside && inside->GetTabStop() < best && inside->GetTabStop() > after)
        {
            result = inside;
            best = inside->GetTabStop();
        }
    }
    return result;
}

core::ptr<Window> WindowList::FindPreviousTabStop(std::int32_t before) const
{
    // Starting at -1 means only tab stops of 0 or more can win.
    std::int32_t best = -1;
    core::ptr<Window> result;
    for (const core::ptr<Window>& child : m_children)
    {
        core::ptr<Window> candidate = child;
        // A child with its own tab stop is judged by it alone, even when that stop is out of
        // range, and is not searched inside.
        if (child->GetTabStop() < 0)
        {
            candidate = child->FindPreviousTabStop(before);
        }
        if (candidate && best < candidate->GetTabStop() && candidate->GetTabStop() < before)
        {
            result = candidate;
            best = candidate->GetTabStop();
        }
    }
    return result;
}

void WindowList::SetState(const std::string& name, std::uint32_t time)
{
    for (const core::ptr<Window>& child : m_children)
    {
        child->SetState(name, time);
    }
}

void WindowList::Layout(const math::Rect& ownerScreenRect)
{
    for (const core::ptr<Window>& child : m_children)
    {
        child->Layout(ownerScreenRect);
    }
}

void WindowList::BindFunctors()
{
    for (const core::ptr<Window>& child : m_children)
    {
        child->BindFunctors();
    }
}

void WindowList::RestartAnimation()
{
    for (const core::ptr<Window>& child : m_children)
    {
        child->RestartAnimation();
    }
}

void WindowList::Clear()
{
    std::list<core::ptr<Window>> children;
    std::map<std::string, core::ptr<Window>> ids;
    // Swapping first leaves the list empty while children are released, so anything that reaches
    // this list during release sees no children.
    children.swap(m_children);
    ids.swap(m_ids);
    for (core::ptr<Window>& child : children)
    {
        const auto entry = ids.find(child->GetId());
        if (entry != ids.end() && entry->second == child)
        {
            // The map's reference goes first, so the logged count is the list's reference plus
            // outside holders: a child held nowhere else logs 1.
            entry->second.Reset();
        }
        core::Log::Instance()->Printf("WindowList:Clear delete child #%s (%i refs)",
                                      child->GetId().c_str(), static_cast<int>(child.UseCount()));
        // This may destroy the child, and with it the child's own list.
        child.Reset();
    }
}

} // namespace gui
