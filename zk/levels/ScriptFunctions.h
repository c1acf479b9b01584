#pragma once

namespace zk
{

// Defines the global script functions that reach the game's level sets.
void DefineScriptFunctions();

} // namespace zk
