#pragma once

namespace script
{

// Defines the global script functions of the engine's own layer; those that
// act on windows or on the game are defined by their layers (see
// EngineRuby::AddDefiner).
void DefineGlobalFunctions();

} // namespace script
