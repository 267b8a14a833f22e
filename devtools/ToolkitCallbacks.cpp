/*
 * Walks a callback list front to back without stopping early: for results true then false both
 * callables run and InvokeCallbacks returns false, since each result overwrites the one before.
 */
#include "devtools/ToolkitCallbacks.h"

bool InvokeCallbacks(const BoolCallbackList& callbacks) {
    bool result = false;
    for (const auto& callback : callbacks)
        result = callback();
    return result;
}

void InvokeCallbacksWithInt(const IntCallbackList& callbacks, int32_t value) {
    for (const auto& callback : callbacks)
        callback(value);
}

void InvokeCallbacksWithObject(const ObjectCallbackList& callbacks, const TQelObjRef& object) {
    for (const auto& callback : callbacks)
        callback(TQelObjRef(object));
}
