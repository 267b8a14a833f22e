/*
 * Keeps script callbacks by command number in one table and lets the player ask a command's
 * callback about a part. A call takes its own reference on the callback, wraps the part for the
 * script, and gives both references back once the answer is in.
 */
#include "player/script/OrvexActionPartHooks.h"

#include "player/script/OrvexFunctionCalls.h"
#include "player/script/OrvexFunctionTable.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelObj.h"

namespace {

OrvexFunctionTable orvexActionPartHooksHooks;

// A negative command wraps to its unsigned value, -1 to 4294967295, which is the key a lookup by
// uint32_t uses as well.
void RegisterOrvexHook(int32_t command, void* callback) {
    SetOrvexActionPartHook(static_cast<uint32_t>(command), callback);
}

} // namespace

void SetOrvexActionPartHook(uint32_t command, void* callback) {
    orvexActionPartHooksHooks.Set(command, callback);
}

std::optional<bool> CallOrvexActionPartHook(uint32_t command, const TQelObjRef& part) {
    // Held for the call: the hook may replace itself.
    void* const hook = orvexActionPartHooksHooks.Acquire(command);
    if (!hook) return std::nullopt;
    void* const wrapper = CreateQelObj(part);
    const bool handled = CallOrvexPredicate(hook, wrapper);
    ReleaseScriptObject(wrapper);
    ReleaseScriptObject(hook);
    return handled;
}

size_t OrvexActionPartHookCount() {
    return orvexActionPartHooksHooks.Count();
}

void ClearOrvexActionPartHooks() {
    orvexActionPartHooksHooks.Clear();
}

void FillOrvexActionPartHookNatives(GameNatives& natives) {
    natives.registerActionPartHook = &RegisterOrvexHook;
}
