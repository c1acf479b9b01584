#include "vyr/gui/WindowTypes.h"

#include "vyr/gui/ClickableWindow.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/ScriptFunctions.h"
#include "vyr/gui/Text.h"
#include "vyr/script/EngineRuby.h"

namespace gui
{

void RegisterWindowTypes()
{
    Container::Register();
    ClickableWindow::Register();
    Text::Register();
    script::EngineRuby::AddDefiner(&DefineScriptFunctions);
}

} // namespace gui
