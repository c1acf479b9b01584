#pragma once

namespace zk
{

// Defines the global script functions that reach the game's level sets and
// score tables.
void DefineScriptFunctions();

} // namespace zk
