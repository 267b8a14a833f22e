/*
 * Lets scripts register one callback per action command and lets the player ask that callback
 * about a part. Registration and lookup share the hooks table, which keeps its entries until
 * ClearOrvexActionPartHooks empties it.
 */
#include "script/player/OrvexActionPartHooks.h"

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/player/OrvexFunctionCalls.h"
#include "script/player/OrvexFunctionTable.h"

namespace {

OrvexFunctionTable hooks;

void RegisterOrvexHook(int32_t command, void* callback) {
    SetOrvexActionPartHook(static_cast<uint32_t>(command), callback);
}

constexpr int32_t kActionCommand = 66, kPartPredicate = 68;
const NativeParam HookParams[] = {{"command", kActionCommand}, {"callback", kPartPredicate}, {nullptr, 0}};
// The empty last record marks the end, since DeclareNativeRecords gets no count.
const NativeMethodRecord SystemMethods[] = {
    {"RegisterActionPartHook", 1, NativeCode(&RegisterOrvexHook), TypeCode::Void, HookParams, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};

} // namespace

void SetOrvexActionPartHook(uint32_t command, void* callback) {
    hooks.Set(command, callback);
}

std::optional<bool> CallOrvexActionPartHook(uint32_t command, const TQelObjRef& part) {
    // Held for the call: the hook may replace itself.
    void* const hook = hooks.Acquire(command);
    // No value means that no hook is set, which callers can tell apart from a hook that answered
    // false.
    if (!hook) return std::nullopt;
    void* const wrapper = CreateQelObj(part);
    const bool handled = CallOrvexPredicate(hook, wrapper);
    // Gives up only this function's references, to the wrapper and to the hook that Acquire handed
    // out.
    ReleaseScriptObject(wrapper);
    ReleaseScriptObject(hook);
    return handled;
}

size_t OrvexActionPartHookCount() {
    return hooks.Count();
}

void ClearOrvexActionPartHooks() {
    hooks.Clear();
}

void AddOrvexActionPartHookMembers(ClassDef& system) {
    DeclareNativeRecords(system, SystemMethods, nullptr, nullptr);
}
