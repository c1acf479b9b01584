#pragma once

namespace gui
{

// Registers every window class of the framework and the widget set with the
// window factory, and the script functions that act on windows with the
// script engine; called once at start-up, before the script engine is made.
void RegisterWindowTypes();

} // namespace gui
