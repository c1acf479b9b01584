#include "vyr/gui/WindowList.h"

#include "vyr/core/Log.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/Window.h"

namespace gui
{

WindowList::~WindowList()
{
    Clear();
}

void WindowList::Add(const core::ptr<Window>& child)
{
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
    const RootWindow* root = RootWindow::Instance();
    const std::uint32_t version = root->GetTreeVersion();
    for (auto entry = m_children.begin(); entry != m_children.end(); ++entry)
    {
        const core::ptr<Window> child = *entry;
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

void WindowList::Clear()
{
    std::list<core::ptr<Window>> children;
    std::map<std::string, core::ptr<Window>> ids;
    children.swap(m_children);
    ids.swap(m_ids);
    for (core::ptr<Window>& child : children)
    {
        const auto entry = ids.find(child->GetId());
        if (entry != ids.end() && entry->second == child)
        {
            entry->second.Reset();
        }
        core::Log::Instance()->Printf("WindowList:Clear delete child #%s (%i refs)",
                                      child->GetId().c_str(), static_cast<int>(child.UseCount()));
        child.Reset();
    }
}

} // namespace gui
