/*
 * Registers the "progress_button" tag for a Button whose Update is empty; all else comes from
 * Button.
 */
#include "vyr/gui/ProgressButton.h"

#include "vyr/gui/WindowFactory.h"

namespace gui
{

void ProgressButton::Update() {}

Window* ProgressButton::Create(const TiXmlElement* element)
{
    return new ProgressButton(element);
}

void ProgressButton::Register()
{
    WindowFactory::Instance()->Register("progress_button", &ProgressButton::Create);
}

} // namespace gui
