/*
 * Builds per-state child containers and toggles them later by name: the id given in AddLook is
 * what ShowLook and ShowClickLook find among the owner's children.
 */
#include "vyr/gui/StateLooks.h"

#include "vyr/gui/ClickableWindow.h"
#include "vyr/gui/Container.h"

#include <tinyxml.h>

namespace gui
{

void AddLook(Window& owner, const TiXmlElement* element, const char* name, bool visible)
{
    const TiXmlElement* lookElement = element->FirstChildElement(name);
    if (!lookElement)
    {
        return;
    }
    // The id is read from the element only: a copy without it takes the name.
    TiXmlElement named(*lookElement);
    // Setting the attribute on the copy leaves the loaded document as it was.
    named.SetAttribute("id", name);
    const core::ptr<Window> look(new Container(&named));
    look->SetVisible(visible);
    owner.AddChild(look);
}

void ShowLook(Window& owner, const char* name, bool visible)
{
    if (const core::ptr<Window> look = owner.FindChild(name))
    {
        look->SetVisible(visible);
    }
}

void ShowClickLook(Window& owner, std::int32_t clickState)
{
    const char* const names[] = {"default", "active", "pressed"};
    if (clickState < ClickableWindow::NORMAL || clickState > ClickableWindow::PRESSED)
    {
        return;
    }
    for (std::int32_t state = ClickableWindow::NORMAL; state <= ClickableWindow::PRESSED; ++state)
    {
        // names is indexed by the state itself, so NORMAL to PRESSED must map onto 0 to 2 in the
        // array's order; the check above keeps the index inside it.
        ShowLook(owner, names[state], state == clickState);
    }
}

} // namespace gui
