// A unit of the built-in library, whether read from a precompiled unit or parsed from the
// library's own source: its classes join the built-in classes for every later compilation.
#pragma once

#include "script/orvex/creator/CompileResult.h"

// Enters the unit's classes among the built-in classes (replacing entries of the same name),
// declares and checks them in library mode, keeps its extensions, then generates and links its
// code. Check errors are logged at debug level and leave the unit without code. The unit is kept
// for the life of the process, like the classes it registers.
void AddLibraryUnitClasses(CompileResult unit);
