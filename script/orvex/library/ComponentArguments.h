// Constructor arguments of a component's behaviour made from its JSON configuration: what the
// runtime makes itself, and the library's own values: engine objects named by an index into the
// component's links, and paths and arrays of paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/model/TQelObjRef.h"
#include "script/orvex/runtime/ScriptCalls.h"

class bpParam;

// Fills args[index] for the parameter. A class parameter of an engine-object class takes the
// wrapper of links[value] (null for an index outside the links or a value that is no integer); a
// path parameter takes the value's text; an array of paths takes the texts of a JSON array (its
// other elements give empty paths; no array gives null).
void ComponentArgument(const rapidjson::Value* value, const bpParam& param, std::vector<int64_t>& args,
                       size_t index, std::vector<ScriptArgTemp>& temps, const std::vector<TQelObjRef>& links);
