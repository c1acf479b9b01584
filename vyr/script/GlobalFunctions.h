#pragma once

namespace script
{

// Defines the global script functions of the engine's own layer: messages,
// script files, the platform, functors, sound, settings, context, player
// profiles and score tables. Those that act on windows or on the game's level
// sets are defined by their layers (see EngineRuby::AddDefiner).
void DefineGlobalFunctions();

// The groups that DefineGlobalFunctions defines, each in its own file.
void DefineSoundFunctions();
void DefineSettingsFunctions();
void DefinePlayerFunctions();
void DefineScoreFunctions();

} // namespace script
