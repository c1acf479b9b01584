/*
 * Gathers the start-up registration of each window type included here into one call. It then hands
 * the window script functions to the Ruby script engine as a definer.
 */
#include "vyr/gui/WindowTypes.h"

#include "vyr/gui/Button.h"
#include "vyr/gui/Checkbox.h"
#include "vyr/gui/ClickableWindow.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/DMesh.h"
#include "vyr/gui/EditBox.h"
#include "vyr/gui/EffectHolder.h"
#include "vyr/gui/Image.h"
#include "vyr/gui/ImageBox.h"
#include "vyr/gui/Link.h"
#include "vyr/gui/ListBox.h"
#include "vyr/gui/Number.h"
#include "vyr/gui/Progress.h"
#include "vyr/gui/ProgressButton.h"
#include "vyr/gui/ScriptFunctions.h"
#include "vyr/gui/Slider.h"
#include "vyr/gui/SpinBox.h"
#include "vyr/gui/Text.h"
#include "vyr/gui/TextBox.h"
#include "vyr/gui/UniButton.h"
#include "vyr/gui/UniCheckbox.h"
#include "vyr/gui/UserListBox.h"
#include "vyr/script/EngineRuby.h"

namespace gui
{

void RegisterWindowTypes()
{
    // Each class registers itself through its own static Register, in the order written here.
    Container::Register();
    Image::Register();
    Text::Register();
    Button::Register();
    UniButton::Register();
    Progress::Register();
    Slider::Register();
    Checkbox::Register();
    UniCheckbox::Register();
    ClickableWindow::Register();
    EditBox::Register();
    ListBox::Register();
    UserListBox::Register();
    Link::Register();
    EffectHolder::Register();
    ImageBox::Register();
    Number::Register();
    DMesh::Register();
    TextBox::Register();
    SpinBox::Register();
    ProgressButton::Register();
    // The function itself is handed to the engine; it is not called here.
    script::EngineRuby::AddDefiner(&DefineScriptFunctions);
}

} // namespace gui
