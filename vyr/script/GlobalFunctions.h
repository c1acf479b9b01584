#pragma once

namespace script
{

// Defines the global script functions of the engine's own layer: messages,
// script files, the platform, functors, sound, settings, context and player
// profiles. Those that act on windows or on the game's levels and scores are
// defined by their layers (see EngineRuby::AddDefiner).
void DefineGlobalFunctions();

// The groups that DefineGlobalFunctions defines, each in its own file.
void DefineSoundFunctions();
void DefineSettingsFunctions();
void DefinePlayerFunctions();

} // namespace script
