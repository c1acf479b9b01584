/*
 * Keeps a check box's look groups in step with its state. Update shows the click-state look and
 * toggles the checkmark only when the state differs from the one last shown.
 */
#include "vyr/gui/UniCheckbox.h"

#include "vyr/gui/StateLooks.h"
#include "vyr/gui/WindowFactory.h"

namespace gui
{

UniCheckbox::UniCheckbox(const TiXmlElement* element) : CheckableWindow(element)
{
    ReadXml(element);
}

void UniCheckbox::ReadXml(const TiXmlElement* element)
{
    m_shownState = NORMAL;
    m_shownChecked = 0;
    AddLook(*this, element, "default", true);
    AddLook(*this, element, "active", false);
    AddLook(*this, element, "pressed", false);
    AddLook(*this, element, "checkmark", false);
}

void UniCheckbox::Update()
{
    if (m_clickState != m_shownState)
    {
        ShowClickLook(*this, m_clickState);
        m_shownState = m_clickState;
    }
    if (m_checked != m_shownChecked)
    {
        // Only a value of exactly 1 shows the mark; any other value hides it.
        ShowLook(*this, "checkmark", m_checked == 1);
        m_shownChecked = m_checked;
    }
}

Window* UniCheckbox::Create(const TiXmlElement* element)
{
    return new UniCheckbox(element);
}

void UniCheckbox::Register()
{
    WindowFactory::Instance()->Register("unicheckbox", &UniCheckbox::Create);
}

} // namespace gui
