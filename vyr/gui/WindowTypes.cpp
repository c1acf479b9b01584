#include "vyr/gui/WindowTypes.h"

#include "vyr/gui/Button.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/EditBox.h"
#include "vyr/gui/Image.h"
#include "vyr/gui/ListBox.h"
#include "vyr/gui/Progress.h"
#include "vyr/gui/ProgressButton.h"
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
    Image::Register();
    Text::Register();
    Button::Register();
    Progress::Register();
    Slider::Register();
    EditBox::Register();
    ListBox::Register();
    UserListBox::Register();
    ClickableWindow::Register();
    SpinBox::Register();
    ProgressButton::Register();
    script::EngineRuby::AddDefiner(&DefineScriptFunctions);
}

} // namespace gui
