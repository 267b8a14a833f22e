// The library units written in Orvex itself (lists, maps, sequences, coroutines), kept in the
// program as the Base64 text of packed units. Whoever holds a unit's text adds it; the
// registration loads the units in the order they were added, each once.
#pragma once

// The text ("#" optional) is kept by pointer: it must live as long as the process.
void AddLibraryUnit(const char* text);
// Loads the units added since the last call. A unit that cannot be decoded or inflated is
// logged ("decompressing code failed") and the others are still loaded.
void LoadLibraryUnits();
