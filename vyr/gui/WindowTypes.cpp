#include "vyr/gui/WindowTypes.h"

#include "vyr/gui/ClickableWindow.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/EditBox.h"
#include "vyr/gui/ListBox.h"
#include "vyr/gui/ScriptFunctions.h"
#include "vyr/gui/Slider.h"
#include "vyr/gui/SpinBox.h"
#include "vyr/gui/Text.h"
#include "vyr/gui/UserListBox.h"
#include "vyr/script/EngineRuby.h"

namespace gui
{

void RegisterWindowTypes()
{
    Container::Register();
    ClickableWindow::Register();
    Text::Register();
    Slider::Register();
    EditBox::Register();
    ListBox::Register();
    UserListBox::Register();
    SpinBox::Register();
    script::EngineRuby::AddDefiner(&DefineScriptFunctions);
}

} // namespace gui
