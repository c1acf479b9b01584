/*
 * Exposes root and window operations as global script functions. Each function first checks its
 * text arguments with CheckText, then runs its work in a lambda handed to Guarded, reaching the
 * root through the singleton on every call. Templates stamp out the variants: a bool picks whether
 * a load clears the tree, and a member pointer picks the root operation or the window setter
 * together with its flag.
 */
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
    // Fetched on each call, so every function reaches the instance the singleton holds at that
    // moment.
    return RootWindow::Instance();
}

// gui_load(file) in place of the whole tree; gui_load_nc(file) over it.
template <bool Clear> VALUE LoadScreen(VALUE, VALUE fileName)
{
    CheckText(fileName);
    // Clear is true for gui_load and false for gui_load_nc; the text is converted inside the
    // lambda, so the conversion also runs under Guarded.
    return Guarded([fileName] { Root()->Load(Text(fileName), Clear); });
}

// A root operation without arguments, reached from scripts.
template <void (RootWindow::*Operation)()> VALUE ChangeScreen(VALUE)
{
    return Guarded([] { (Root()->*Operation)(); });
}

// Changes one flag of the window at the path from the root; a path that
// matches no window does nothing.
template <void (Window::*Set)(bool), bool On> VALUE SetWindowFlag(VALUE, VALUE path)
{
    CheckText(path);
    return Guarded(
        [path]
        {
            // FindChild takes the whole path from the root; a null result skips the setter.
            if (const core::ptr<Window> window = Root()->FindChild(Text(path)))
            {
                (window.Get()->*Set)(On);
            }
        });
}

// window_set_handler_code(path, name, code)
VALUE SetWindowHandler(VALUE, VALUE path, VALUE name, VALUE code)
{
    CheckText(path);
    CheckText(name);
    CheckText(code);
    return Guarded(
        [path, name, code]
        {
            if (const core::ptr<Window> window = Root()->FindChild(Text(path)))
            {
                window->SetHandler(Text(name), Text(code));
            }
        });
}

} // namespace

void DefineScriptFunctions()
{
    // Each arity counts the parameters after the receiver: one for the file, none for the root
    // operations, three for SetWindowHandler.
    rb_define_global_function("gui_load", LoadScreen<true>, 1);
    rb_define_global_function("gui_load_nc", LoadScreen<false>, 1);
    rb_define_global_function("gui_clear", ChangeScreen<&RootWindow::Clear>, 0);
    rb_define_global_function("gui_push", ChangeScreen<&RootWindow::Push>, 0);
    rb_define_global_function("gui_pop", ChangeScreen<&RootWindow::Pop>, 0);
    rb_define_global_function("gui_push2", ChangeScreen<&RootWindow::Push2>, 0);
    rb_define_global_function("gui_pop2", ChangeScreen<&RootWindow::Pop2>, 0);
    rb_define_global_function("window_enable", (SetWindowFlag<&Window::SetEnabled, true>), 1);
    rb_define_global_function("window_disable", (SetWindowFlag<&Window::SetEnabled, false>), 1);
    rb_define_global_function("window_show", (SetWindowFlag<&Window::SetVisible, true>), 1);
    rb_define_global_function("window_hide", (SetWindowFlag<&Window::SetVisible, false>), 1);
    rb_define_global_function("window_set_handler_code", SetWindowHandler, 3);
}

} // namespace gui
