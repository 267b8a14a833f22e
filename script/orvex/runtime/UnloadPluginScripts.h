// The end of a compiled unit: its static destructors run (last class first, each once) so that
// the objects its static fields hold are released, and its functions leave the table of compiled
// functions that stack traces read. Call it before the unit's result is destroyed.
#pragma once

#include "script/orvex/creator/CompileResult.h"

void UnloadPluginScripts(CompileResult& result);
