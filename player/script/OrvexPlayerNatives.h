// The natives of the Orvex library that the player implements, because they reach its game
// control, frame painter, renderer, texts, action stepper and movie player. They fill the
// library's table of game natives (GameNatives.h), from which the library declares them.
#pragma once

// Before the first RegisterBuiltinLibrary; a second call adds nothing.
void InstallOrvexPlayerNatives();
// Releases what scripts left with the player (draw scopes, action-part hooks, plug-in action
// parts, pending downloads, the functions in Qel.MainLoop and Qel.IIEvent, the text hooks)
// before the game's scripts are unloaded.
void ReleaseOrvexPlayerNatives();
// The same but the plug-ins' action parts, whose plug-ins stay (another game replaces the game).
void ReleaseOrvexGameHolds();
