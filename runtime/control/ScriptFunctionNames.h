// ScriptFunctionNames: a script's registration of an event function (animation and text start
// and stop) or a hook function, kept by the script layer (for savegames and listings) and
// handed to the runtime that calls it.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

// Events and hooks as numbered in lua/ScriptHookNames.h; an empty name switches off.
void ApplyScriptEventFunction(int32_t event, const wxString& name);
void ApplyScriptHookFunction(int32_t hook, const wxString& name);
