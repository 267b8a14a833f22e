// RegisterBuiltinLibrary: the one entry that makes the built-in library of Orvex available. The
// player and the editor call it with the loaded project before any script is compiled. It
// declares the language's own classes, the built-in enumerations, QelObj and its link lists, the
// classes made from the project's tables with QelField, the class Qel, GetTime and the global
// game, then loads the library units that were added (LibraryUnits.h).
// Declarations are made once per process; a later call (the editor opening another project)
// declares nothing again and points game and Qel.Game at the new project's game object.
#pragma once

#include <cstdint>

class TQuelvarine;

// Answers the number of diagnostics the declarations raised; each is also logged as an error.
int32_t RegisterBuiltinLibrary(TQuelvarine& project);
// Drops the global game's wrapper before its project goes away; game reads null until the next
// registration.
void ReleaseBuiltinLibraryProject();
