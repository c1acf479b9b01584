/*
 * Drives a button whose looks are child containers. ReadXml creates the plain children and the
 * four look groups. Update compares the enabled flag and the click state with what it last showed,
 * and it switches looks through the StateLooks helpers only when one of them changes.
 */
#include "vyr/gui/UniButton.h"

#include "vyr/gui/StateLooks.h"
#include "vyr/gui/WindowFactory.h"

namespace gui
{

UniButton::UniButton(const TiXmlElement* element) : ClickableWindow(element)
{
    ReadXml(element);
}

void UniButton::ReadXml(const TiXmlElement* element)
{
    // Passing false lets a "filename" attribute load the plain children from that file instead of
    // from the inline elements.
    CreateChildren(element, false);
    m_wasEnabled = true;
    m_shownState = NORMAL;
    AddLook(*this, element, "default", true);
    AddLook(*this, element, "active", false);
    AddLook(*this, element, "pressed", false);
    AddLook(*this, element, "disabled", false);
}

// Disabling shows "disabled" and skips the children for that frame;
// enabling shows the click state's look at once.
void UniButton::Update()
{
    bool showClickState = false;
    if (m_enabled != m_wasEnabled)
    {
        m_wasEnabled = m_enabled;
        if (!m_enabled)
        {
            ShowLook(*this, "disabled", true);
            for (const char* name : {"active", "pressed", "default"})
            {
                ShowLook(*this, name, false);
            }
            return;
        }
        ShowLook(*this, "disabled", false);
        showClickState = true;
    }
    // showClickState forces a refresh on re-enabling, even when the click state is the same as
    // before the button was disabled, because the disabled look hid it.
    if (m_enabled && (m_clickState != m_shownState || showClickState))
    {
        ShowClickLook(*this, m_clickState);
        m_shownState = m_clickState;
    }
    m_children.Update();
}

Window* UniButton::Create(const TiXmlElement* element)
{
    return new UniButton(element);
}

void UniButton::Register()
{
    WindowFactory::Instance()->Register("unibutton", &UniButton::Create);
}

} // namespace gui
