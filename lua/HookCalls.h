// HookCalls: calls of named Lua hooks and registry functions with typed arguments and typed
// result slots. The caller gives each result slot its kind; the call fills the payloads.
#pragma once

#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

class TScriptValue;

using TScriptValueList = std::vector<TScriptValue*>;

// True when the call succeeded and every result slot took its value; the stack is left as
// found. Argument kinds other than 1-7, 9, 11, 12 and 15 make it call nothing.
bool CallHookFunction(const std::string& name, const TScriptValueList& arguments, const TScriptValueList& results);
bool CallHookWithObject(const std::string& name, const TQelObjRef& object);
bool CallRefHookFunction(int reference, const TScriptValueList& arguments, const TScriptValueList& results);
