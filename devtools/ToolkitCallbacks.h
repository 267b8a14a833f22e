// Lists of callables that menu entries, buttons and tabs run in order when activated.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/model/TQelObjRef.h"

using BoolCallbackList = std::vector<std::function<bool()>>;
using IntCallbackList = std::vector<std::function<void(int32_t)>>;
using ObjectCallbackList = std::vector<std::function<void(TQelObjRef)>>;

// The last callable's result; false for an empty list.
bool InvokeCallbacks(const BoolCallbackList& callbacks);
void InvokeCallbacksWithInt(const IntCallbackList& callbacks, int32_t value);
// Each callable gets its own copy of the handle.
void InvokeCallbacksWithObject(const ObjectCallbackList& callbacks, const TQelObjRef& object);
