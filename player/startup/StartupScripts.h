// StartupScripts: the game's scripts that run once when the game starts. Every Lua definition
// script of the game (GameScriptLinks with the definition type) runs in the game's order, so
// that the functions it defines exist before the first action or handler needs them; execution
// scripts run only when an action calls them. Before them the Orvex units of the game's block
// containers are compiled and their static constructors run.
#pragma once

#include "data/model/TQelObjRef.h"

// The number of definition scripts that ran without failure.
int RunStartupScripts(const TQelObjRef& gameObject);
