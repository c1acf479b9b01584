#pragma once

namespace gui
{

// Defines the global script functions that act on the window tree.
void DefineScriptFunctions();

} // namespace gui
