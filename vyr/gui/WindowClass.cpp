/*
 * Binds the Window and RootWindow script classes to the window tree. Each Window object carries,
 * in memory from the script heap, a counted reference to one window; ToRuby makes the object,
 * FromRuby reads the reference back, and the collector's FreeRuby call destroys it. Every instance
 * method goes through OnWindow, which checks the receiver's type and runs its body under Guarded,
 * holding the window for the whole call. RootWindow's class methods act on RootWindow::Instance()
 * instead. InitRuby must run before any other function here is used.
 */
#include "vyr/gui/WindowClass.h"

#include "vyr/core/Log.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/script/RubyArguments.h"

#include <new>
#include <type_traits>

using script::CheckText;
using script::Guarded;
using script::NewFlag;
using script::NewText;
using script::Text;

namespace
{

using Holder = core::ptr<gui::Window>;

// The free function is FreeRuby; with RUBY_TYPED_FREE_IMMEDIATELY it runs during collection itself
// rather than being deferred.
const rb_data_type_t windowType = {
    "Window",
    {nullptr, &Window::FreeRuby, nullptr, nullptr, {nullptr}},
    nullptr,
    nullptr,
    RUBY_TYPED_FREE_IMMEDIATELY,
};

// Both class values are registered as mark objects in InitRuby, so the collector never frees them
// while these globals still point at them.
VALUE g_windowClass = Qnil;
VALUE g_rootClass = Qnil;

// Raises TypeError unless the value is a Window object.
void CheckWindow(VALUE object)
{
    rb_check_typeddata(object, &windowType);
}

// Checks that self is a Window object, then runs the action on the held
// window and returns its result (nil for an action without one, and without a
// window).
template <typename Action> VALUE OnWindow(VALUE self, const Action& action)
{
    CheckWindow(self);
    return Guarded(
        [self, &action]() -> VALUE
        {
            // This local reference keeps the window alive even if the action's handlers release it
            // from the tree.
            const core::ptr<gui::Window> window = Window::FromRuby(self);
            // An object whose data pointer is still null holds no window, so the action is
            // skipped.
            if (!window)
            {
                return Qnil;
            }
            // Chosen at compile time: setters return nil to the script, getters return what the
            // action built.
            if constexpr (std::is_void_v<decltype(action(*window))>)
            {
                action(*window);
                return Qnil;
            }
            else
            {
                return action(*window);
            }
        });
}

// Only true itself switches a flag on.
bool IsOn(VALUE flag)
{
    // Any other value, including 1 or a string, switches the flag off.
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
    return OnWindow(self, [flag](gui::Window& window) { window.SetVisible(IsOn(flag)); });
}

VALUE SetEnabled(VALUE self, VALUE flag)
{
    return OnWindow(self, [flag](gui::Window& window) { window.SetEnabled(IsOn(flag)); });
}

VALUE GetChild(VALUE self, VALUE path)
{
    // The argument is checked before the receiver, so a wrong path type raises even on a
    // non-Window receiver.
    CheckText(path);
    return OnWindow(self, [path](gui::Window& window)
                    { return Window::ToRuby(window.FindChild(Text(path))); });
}

VALUE LoadChildren(VALUE self, VALUE fileName)
{
    CheckText(fileName);
    return OnWindow(self, [fileName](gui::Window& window) { window.LoadChildren(Text(fileName)); });
}

VALUE GetProperty(VALUE self, VALUE name)
{
    CheckText(name);
    // An unknown name gives the text of an unset value rather than nil.
    return OnWindow(self, [name](gui::Window& window)
                    { return NewText(window.GetProperty(Text(name)).ToString()); });
}

VALUE SetProperty(VALUE self, VALUE name, VALUE value)
{
    CheckText(name);
    // The value must be text; it reaches the property as a Value made from that string.
    CheckText(value);
    return OnWindow(self, [name, value](gui::Window& window)
                    { window.SetProperty(Text(name), Value(Text(value))); });
}

VALUE SetHandler(VALUE self, VALUE name, VALUE code)
{
    CheckText(name);
    CheckText(code);
    return OnWindow(self, [name, code](gui::Window& window)
                    { window.SetHandler(Text(name), Text(code)); });
}

// A state switch asked for by a script: the name, and the duration when one
// was given; the window's own switch time otherwise.
struct StateSwitch
{
    VALUE name;
    bool timed;
    unsigned long milliseconds;

    StateSwitch(int argc, VALUE* argv)
    {
        VALUE duration = Qnil;
        // "11" takes one required and one optional argument; a missing duration stays nil.
        rb_scan_args(argc, argv, "11", &name, &duration);
        CheckText(name);
        // The count of arguments decides, so an explicit second argument always makes the switch
        // timed.
        timed = argc == 2;
        milliseconds = timed ? script::ToMilliseconds(duration) : 0;
    }

    void Apply(gui::Window& window) const
    {
        if (timed)
        {
            // The cast keeps only the low 32 bits of the duration.
            window.SetState(Text(name), static_cast<std::uint32_t>(milliseconds));
        }
        else
        {
            window.SetState(Text(name));
        }
    }
};

VALUE SetState(int argc, VALUE* argv, VALUE self)
{
    // Arguments are parsed before the receiver is checked; the lambda below may hold a reference
    // because OnWindow runs it before returning.
    const StateSwitch change(argc, argv);
    return OnWindow(self, [&change](gui::Window& window) { change.Apply(window); });
}

gui::RootWindow* Root()
{
    return gui::RootWindow::Instance();
}

VALUE RootGetChild(VALUE, VALUE path)
{
    CheckText(path);
    return Guarded(
        [path]
        {
            const core::ptr<gui::Window> child = Root()->FindChild(Text(path));
            if (child)
            {
                // Logs only when a window is found; the script still gets nil otherwise.
                core::Log::Instance()->Printf("rb_root_window_get_child  #%s",
                                              child->GetId().c_str());
            }
            return Window::ToRuby(child);
        });
}

// The root's focus list does not own its windows, and only edit boxes take
// themselves out of it. A window focused by a script is kept alive, by a
// Window object of the RootWindow class, until a script focuses another, so
// that clearing the screen cannot leave the list on a destroyed window.
void KeepFocusedWindow(const core::ptr<gui::Window>& window)
{
    const VALUE object = Window::ToRuby(window);
    // The object becomes the RootWindow class's "@focused" variable; replacing it leaves the
    // previous object to the collector, whose FreeRuby then drops that window's reference.
    script::Protected([object] { return rb_ivar_set(g_rootClass, rb_intern("@focused"), object); });
}

VALUE RootSetFocus(VALUE, VALUE path)
{
    CheckText(path);
    return Guarded(
        [path]
        {
            const core::ptr<gui::Window> child = Root()->FindChild(Text(path));
            if (child)
            {
                KeepFocusedWindow(child);
                // Keeping comes first, so the focus never moves to a window that nothing here
                // holds.
                Root()->SetFocus(child.Get());
            }
        });
}

VALUE RootSetState(int argc, VALUE* argv, VALUE)
{
    const StateSwitch change(argc, argv);
    // Acts on the root directly, so an untimed switch uses the root's own switch time.
    return Guarded([&change] { change.Apply(*Root()); });
}

} // namespace

void Window::InitRuby()
{
    core::Log* log = core::Log::Instance();
    log->Write("Window::InitRuby start");
    g_windowClass = rb_define_class("Window", rb_cObject);
    rb_gc_register_mark_object(g_windowClass);
    // Without an allocator, Window.new and allocate fail, so ToRuby is the only source of Window
    // objects.
    rb_undef_alloc_func(g_windowClass);
    rb_define_method(g_windowClass, "id", WindowId, 0);
    rb_define_method(g_windowClass, "visible?", IsVisible, 0);
    rb_define_method(g_windowClass, "enabled?", IsEnabled, 0);
    rb_define_method(g_windowClass, "visible=", SetVisible, 1);
    rb_define_method(g_windowClass, "enabled=", SetEnabled, 1);
    rb_define_method(g_windowClass, "get_child", GetChild, 1);
    rb_define_method(g_windowClass, "load_childs", LoadChildren, 1);
    rb_define_method(g_windowClass, "get", GetProperty, 1);
    rb_define_method(g_windowClass, "set", SetProperty, 2);
    // The -1 arity passes the arguments as a count and an array, which StateSwitch parses.
    rb_define_method(g_windowClass, "set_state", SetState, -1);
    rb_define_method(g_windowClass, "set_handler", SetHandler, 2);
    log->Write("Window::InitRuby Window class creation ok");
    g_rootClass = rb_define_class("RootWindow", g_windowClass);
    rb_gc_register_mark_object(g_rootClass);
    // These are class methods; ToRuby makes objects of class Window only, never of RootWindow.
    rb_define_singleton_method(g_rootClass, "get_child", RootGetChild, 1);
    rb_define_singleton_method(g_rootClass, "set_focus", RootSetFocus, 1);
    rb_define_singleton_method(g_rootClass, "set_state", RootSetState, -1);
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
    return script::Protected(
        [&window]
        {
            const VALUE object = TypedData_Wrap_Struct(g_windowClass, &windowType, nullptr);
            // Placement new copies the reference into script-heap memory, adding to the window's
            // count; FreeRuby undoes both steps.
            DATA_PTR(object) = new (ruby_xmalloc(sizeof(Holder))) Holder(window);
            return object;
        });
}

core::ptr<gui::Window> Window::FromRuby(VALUE object)
{
    // The returned data pointer may be null for an object whose holder was never attached.
    const auto* holder = static_cast<const Holder*>(rb_check_typeddata(object, &windowType));
    return holder ? *holder : Holder();
}

void Window::FreeRuby(void* holder)
{
    core::Log* log = core::Log::Instance();
    auto* held = static_cast<Holder*>(holder);
    // A null holder belongs to an object whose holder allocation never happened.
    if (!held)
    {
        log->Write("Window rb_free");
        return;
    }
    if (*held)
    {
        // Logged before the destructor runs, while the window can still be reached.
        log->Printf("Window rb_free #%s", (*held)->GetId().c_str());
    }
    // Dropping the reference may destroy the window when this object was its last holder.
    held->~Holder();
    // The memory came from ruby_xmalloc in ToRuby, so it goes back the same way.
    ruby_xfree(held);
}
