// The steps that the player's and the editor's plug-in loaders share once a plugin.oq is
// compiled: the main class found by name, the plug-in object made by the class's first
// constructor from the JSON configuration, and its Load called under the script guard.
#pragma once

#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/model/TQelObjRef.h"

class ClassDef;
class FunctionDef;
struct CompileResult;

// The last class of the unit with that name; null when it has none.
ClassDef* FindUnitClass(CompileResult& unit, const std::string& name);
// The class's first constructor when it allocates objects (the creation function); else null.
FunctionDef* PluginConstructor(ClassDef& cls);
// The object made by the constructor, each parameter after the receiver taken from the member of
// its name in the configuration (none: the empty value), an engine object named by its index
// into links; null after a runtime failure.
void* MakePluginObject(FunctionDef& constructor, const rapidjson::Value* configuration,
                       const std::vector<TQelObjRef>& links);
// The object's Load (its own or inherited parameterless bool method) under the script guard;
// false when the class has none, it returned false or the script failed in it.
bool RunPluginLoad(ClassDef& cls, void* object);
