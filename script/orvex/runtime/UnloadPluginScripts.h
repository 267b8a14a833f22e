// The end of a compiled unit: its static destructors run (last class first, each once) so that
// the objects its static fields hold are released, its functions leave the table of compiled
// functions that stack traces read, and its extension methods leave the classes they extend.
// Call it before the unit's result is destroyed.
#pragma once

#include "script/orvex/creator/CompileResult.h"

void UnloadPluginScripts(CompileResult& result);
// What the unit left in classes that outlive it: its extension methods and its borrowed
// instances (below) leave them. For a unit that failed to compile too.
void DetachUnit(CompileResult& result);
// Takes the template method instances the unit made in other units' classes out of them again,
// so that a later unit makes its own from its own types (also after a failed compilation).
void RemoveBorrowedInstances(CompileResult& result);
