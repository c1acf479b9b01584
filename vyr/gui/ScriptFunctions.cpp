#include "vyr/gui/ScriptFunctions.h"

#include "vyr/gui/RootWindow.h"
#include "vyr/script/RubyArguments.h"

namespace gui
{
namespace
{

// gui_load(file): the file's screen in place of the whole tree.
VALUE LoadScreen(VALUE, VALUE fileName)
{
    const std::string file = script::TextArgument(fileName);
    RootWindow::Instance()->Load(file, true);
    return Qnil;
}

// gui_push: saves the screen by the names of its files.
VALUE PushScreen(VALUE)
{
    RootWindow::Instance()->Push();
    return Qnil;
}

// gui_pop: rebuilds the screen saved last and runs "on_pop".
VALUE PopScreen(VALUE)
{
    RootWindow::Instance()->Pop();
    return Qnil;
}

} // namespace

void DefineScriptFunctions()
{
    rb_define_global_function("gui_load", LoadScreen, 1);
    rb_define_global_function("gui_push", PushScreen, 0);
    rb_define_global_function("gui_pop", PopScreen, 0);
}

} // namespace gui
