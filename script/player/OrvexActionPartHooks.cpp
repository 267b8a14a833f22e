#include "script/player/OrvexActionPartHooks.h"

#include <unordered_map>

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/player/OrvexFunctionCalls.h"

namespace {

std::unordered_map<uint32_t, void*> hooks;

void RegisterOrvexHook(int32_t command, void* callback) {
    SetOrvexActionPartHook(static_cast<uint32_t>(command), callback);
}

constexpr int32_t kActionCommand = 66, kPartPredicate = 68;
const NativeParam HookParams[] = {{"command", kActionCommand}, {"callback", kPartPredicate}, {nullptr, 0}};
const NativeMethodRecord SystemMethods[] = {
    {"RegisterActionPartHook", 1, NativeCode(&RegisterOrvexHook), TypeCode::Void, HookParams, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};

} // namespace

void SetOrvexActionPartHook(uint32_t command, void* callback) {
    if (auto entry = hooks.find(command); entry != hooks.end()) {
        void* const previous = entry->second;
        hooks.erase(entry);
        ReleaseScriptObject(previous);
    }
    if (!callback) return;
    RetainScriptObject(callback);
    hooks.emplace(command, callback);
}

std::optional<bool> CallOrvexActionPartHook(uint32_t command, const TQelObjRef& part) {
    const auto entry = hooks.find(command);
    if (entry == hooks.end()) return std::nullopt;
    // Held for the call: the hook may replace itself.
    void* const hook = entry->second;
    RetainScriptObject(hook);
    void* const wrapper = CreateQelObj(part);
    const bool handled = CallOrvexPredicate(hook, wrapper);
    ReleaseScriptObject(wrapper);
    ReleaseScriptObject(hook);
    return handled;
}

size_t OrvexActionPartHookCount() {
    return hooks.size();
}

void ClearOrvexActionPartHooks() {
    std::unordered_map<uint32_t, void*> held;
    held.swap(hooks);
    for (const auto& [command, hook] : held)
        ReleaseScriptObject(hook);
}

void AddOrvexActionPartHookMembers(ClassDef& system) {
    DeclareNativeRecords(system, SystemMethods, nullptr, nullptr);
}
