// What the script pages offer beyond their builders: the Lua Execute page's key handling and
// the Lua Handlers page's rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/InspectorPages.h"

class ScriptEditor;

// Return or keypad Enter runs the input as the chunk "console" and keeps it in the history;
// Up and Down walk the history from the first and last line. Always true (handled).
bool HandleLuaExecuteKey(TDebugInspector& inspector, ScriptEditor& input, uint32_t key);
// The main-loop, mouse, key and engine-event handlers, the variables and objects of running
// tweens, then the delayed calls given by name.
std::vector<std::string> CollectScriptHandlerNames(TGameControl& control);
