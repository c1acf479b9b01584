#include "vyr/gui/WindowClass.h"

#include "vyr/core/Log.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/script/RubyArguments.h"

using script::CheckText;
using script::Guarded;
using script::NewFlag;
using script::NewText;
using script::Text;

namespace
{

using Holder = core::ptr<gui::Window>;

const rb_data_type_t windowType = {
    "Window",
    {nullptr, &Window::FreeRuby, nullptr, nullptr, {nullptr}},
    nullptr,
    nullptr,
    RUBY_TYPED_FREE_IMMEDIATELY,
};

VALUE g_windowClass = Qnil;

// Raises TypeError unless the value is a Window object.
void CheckWindow(VALUE object)
{
    rb_check_typeddata(object, &windowType);
}

// Checks the arguments, then runs the action on the held window; nil without
// a window.
template <typename Action> VALUE OnWindow(VALUE self, const Action& action)
{
    CheckWindow(self);
    return Guarded(
        [self, &action]
        {
            const core::ptr<gui::Window> window = Window::FromRuby(self);
            return window ? action(*window) : Qnil;
        });
}

// Only true itself switches a flag on.
bool IsOn(VALUE flag)
{
    return flag == Qtrue;
}

VALUE WindowId(VALUE self)
{
    return OnWindow(self, [](gui::Window& window) { return NewText(window.GetId()); });
}

VALUE IsVisible(VALUE self)
{
    return OnWindow(self, [](gui::Window& window) { return NewFlag(window.IsVisible()); });
}

VALUE IsEnabled(VALUE self)
{
    return OnWindow(self, [](gui::Window& window) { return NewFlag(window.IsEnabled()); });
}

VALUE SetVisible(VALUE self, VALUE flag)
{
    return OnWindow(self,
                    [flag](gui::Window& window)
                    {
                        window.SetVisible(IsOn(flag));
                        return Qnil;
                    });
}

VALUE SetEnabled(VALUE self, VALUE flag)
{
    return OnWindow(self,
                    [flag](gui::Window& window)
                    {
                        window.SetEnabled(IsOn(flag));
                        return Qnil;
                    });
}

VALUE LoadChildren(VALUE self, VALUE fileName)
{
    CheckText(fileName);
    return OnWindow(self,
                    [fileName](gui::Window& window)
                    {
                        window.LoadChildren(Text(fileName));
                        return Qnil;
                    });
}

VALUE SetHandler(VALUE self, VALUE name, VALUE code)
{
    CheckText(name);
    CheckText(code);
    return OnWindow(self,
                    [name, code](gui::Window& window)
                    {
                        window.SetHandler(Text(name), Text(code));
                        return Qnil;
                    });
}

} // namespace

void Window::InitRuby()
{
    core::Log* log = core::Log::Instance();
    log->Write("Window::InitRuby start");
    g_windowClass = rb_define_class("Window", rb_cObject);
    rb_gc_register_mark_object(g_windowClass);
    rb_undef_alloc_func(g_windowClass);
    rb_define_method(g_windowClass, "id", WindowId, 0);
    rb_define_method(g_windowClass, "visible?", IsVisible, 0);
    rb_define_method(g_windowClass, "enabled?", IsEnabled, 0);
    rb_define_method(g_windowClass, "visible=", SetVisible, 1);
    rb_define_method(g_windowClass, "enabled=", SetEnabled, 1);
    rb_define_method(g_windowClass, "load_childs", LoadChildren, 1);
    rb_define_method(g_windowClass, "set_handler", SetHandler, 2);
    log->Write("Window::InitRuby Window class creation ok");
    rb_define_class("RootWindow", g_windowClass);
    log->Write("Window::InitRuby RootWindow class creation ok");
    log->Write("Window::InitRuby done");
}

VALUE Window::ToRuby(const core::ptr<gui::Window>& window)
{
    if (!window)
    {
        return Qnil;
    }
    // The object exists before the reference is taken, so a failed allocation
    // leaves no reference behind.
    const VALUE object = TypedData_Wrap_Struct(g_windowClass, &windowType, nullptr);
    DATA_PTR(object) = new Holder(window);
    return object;
}

core::ptr<gui::Window> Window::FromRuby(VALUE object)
{
    const auto* holder = static_cast<const Holder*>(rb_check_typeddata(object, &windowType));
    return holder ? *holder : Holder();
}

void Window::FreeRuby(void* holder)
{
    core::Log* log = core::Log::Instance();
    auto* held = static_cast<Holder*>(holder);
    if (!held)
    {
        log->Write("Window rb_free");
        return;
    }
    if (*held)
    {
        log->Printf("Window rb_free #%s", (*held)->GetId().c_str());
    }
    delete held;
}
