#include "vyr/gui/UserListBox.h"

#include "vyr/game/UserList.h"
#include "vyr/gui/WindowFactory.h"

namespace gui
{

UserListBox::UserListBox(const std::string& id, const math::Rect& rect,
                         const core::ptr<render::IFont>& font, float size)
    : ListBox(id, rect, font, size)
{
    Observe();
}

UserListBox::UserListBox(const TiXmlElement* element) : ListBox(element)
{
    Observe();
}

// The profile list may already be gone at exit.
UserListBox::~UserListBox()
{
    if (game::UserList* users = game::UserList::Existing())
    {
        users->GetObservers().Remove(this);
    }
}

void UserListBox::Observe()
{
    game::UserList::Instance()->GetObservers().Add(this);
}

// A list going away may still tell its observers; it is not made anew.
void UserListBox::Fill()
{
    const game::UserList* users = game::UserList::Existing();
    if (!users)
    {
        return;
    }
    for (const std::string& name : users->GetNames())
    {
        AddItem(name);
    }
    if (const core::ptr<game::User> selected = users->GetSelectedUser())
    {
        SelectItem(selected->GetName());
    }
}

void UserListBox::OnChange()
{
    Clear();
    Fill();
}

// The profile list tells its observers while it saves, this box among them,
// so the rows are rebuilt before the click's "on_change" reads them.
void UserListBox::OnSelect()
{
    const std::int32_t selected = GetSelected();
    if (selected >= 0 && static_cast<std::size_t>(selected) < GetItemCount())
    {
        game::UserList::Instance()->SelectUser(GetItemText(selected));
    }
}

Window* UserListBox::Create(const TiXmlElement* element)
{
    auto* box = new UserListBox(element);
    box->Fill();
    return box;
}

void UserListBox::Register()
{
    WindowFactory::Instance()->Register("userlistbox", &UserListBox::Create);
}

} // namespace gui
