#include "vyr/gui/WindowClass.h"

#include "vyr/core/Log.h"

#include <ruby.h>

void Window::InitRuby()
{
    core::Log* log = core::Log::Instance();
    log->Write("Window::InitRuby start");
    const VALUE windowClass = rb_define_class("Window", rb_cObject);
    log->Write("Window::InitRuby Window class creation ok");
    rb_define_class("RootWindow", windowClass);
    log->Write("Window::InitRuby RootWindow class creation ok");
    log->Write("Window::InitRuby done");
}
