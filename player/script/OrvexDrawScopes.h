// The Orvex draw scopes: three ordered lists of script functions without parameters that the
// frame painter calls at its stages (-1 before the scene, 0 after its objects, 1 last). Each
// entry holds one script reference; a list holds a scope once. The natives of Graphics
// (AddDrawFunc, RemoveDrawFunc with and without a scope) edit them.
#pragma once

#include <cstddef>
#include <cstdint>

struct GameNatives;

// Positions other than -1, 0 and 1, and a scope the list holds, are ignored.
void AddOrvexDrawScope(void* scope, int32_t position);
// Every occurrence, from the lists of positions 1, 0 and -1.
void RemoveOrvexDrawScope(void* scope);
// Calls the stage's scopes in order, each under its own guard, as the current draw scope; one
// removed by an earlier call of the walk is not called.
void RunOrvexDrawScopes(int32_t position);
size_t OrvexDrawScopeCount(int32_t position);
// Releases every scope (the game's scripts are unloaded).
void ClearOrvexDrawScopes();

// AddDrawFunc and the two RemoveDrawFunc of Graphics.
void FillOrvexDrawScopeNatives(GameNatives& natives);
