#pragma once

#include "vyr/gui/ListBox.h"

class TiXmlElement;

namespace gui
{

// The player profiles as a list box (tag "userlistbox"): a row per profile
// in the profile list's order, the current profile's row selected. A click
// on a row makes that profile the current one, which saves the list. The box
// observes the profile list from creation to destruction and rebuilds its
// rows whenever the list announces a change, and at every store of its
// "value_key".
class UserListBox : public ListBox
{
public:
    // Both observe the profile list; the element's box is filled by Create.
    UserListBox(const std::string& id, const math::Rect& rect, const core::ptr<render::IFont>& font,
                float size);
    explicit UserListBox(const TiXmlElement* element);
    ~UserListBox() override;

    // Appends a row per profile and selects the current one's.
    void Fill();
    // The rows again from the profile list.
    void OnChange() override;

    static Window* Create(const TiXmlElement* element);
    static void Register();

protected:
    // Makes the selected row's profile the current one.
    void OnSelect() override;

private:
    void Observe();
};

} // namespace gui
