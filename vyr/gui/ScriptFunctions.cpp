#include "vyr/gui/ScriptFunctions.h"

#include "vyr/gui/RootWindow.h"
#include "vyr/script/RubyArguments.h"

namespace gui
{
namespace
{

using script::CheckText;
using script::Guarded;
using script::Text;

RootWindow* Root()
{
    return RootWindow::Instance();
}

// gui_load(file) in place of the whole tree; gui_load_nc(file) over it.
template <bool Clear> VALUE LoadScreen(VALUE, VALUE fileName)
{
    CheckText(fileName);
    return Guarded([fileName] { Root()->Load(Text(fileName), Clear); });
}

// A root operation without arguments, reached from scripts.
template <void (RootWindow::*Operation)()> VALUE ChangeScreen(VALUE)
{
    return Guarded([] { (Root()->*Operation)(); });
}

} // namespace

void DefineScriptFunctions()
{
    rb_define_global_function("gui_load", LoadScreen<true>, 1);
    rb_define_global_function("gui_load_nc", LoadScreen<false>, 1);
    rb_define_global_function("gui_clear", ChangeScreen<&RootWindow::Clear>, 0);
    rb_define_global_function("gui_push", ChangeScreen<&RootWindow::Push>, 0);
    rb_define_global_function("gui_pop", ChangeScreen<&RootWindow::Pop>, 0);
}

} // namespace gui
