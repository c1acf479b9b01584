#pragma once

#include "vyr/core/Ptr.h"

#include <ruby.h>

namespace gui
{
class Window;
}

// The script classes through which scripts reach windows: Window, whose
// objects each hold a reference of their own to a window of the tree (kept
// alive until the interpreter collects the object), and RootWindow, whose
// class methods act on the root window. Scripts cannot make Window objects
// themselves.
class Window
{
public:
    // Defines both classes; needs the running script engine.
    static void InitRuby();

    // A new Window object holding the window; nil for no window. Made under
    // protection, for guarded bodies (see script::Protected).
    static VALUE ToRuby(const core::ptr<gui::Window>& window);
    // The window a Window object holds. Raises TypeError for any other value.
    static core::ptr<gui::Window> FromRuby(VALUE object);
    // The collector's free function of Window objects: drops the reference.
    static void FreeRuby(void* holder);
};
