// ScriptHookNames: process-wide, main thread only.
#include "lua/ScriptHookNames.h"

namespace {
// Indexed directly by the enumeration values, whose final count entry gives the array its size.
wxString eventFunctions[kScriptEventNameCount];
wxString hookFunctions[kScriptHookCount];
// Gives the getters something to return by reference for a number out of range; the setters ignore
// such numbers.
const wxString noHookFunction;
} // namespace

void SetScriptEventFunction(int32_t event, const wxString& name) {
    if (event >= 0 && event < kScriptEventNameCount) eventFunctions[event] = name;
}
const wxString& GetScriptEventFunction(int32_t event) {
    return event >= 0 && event < kScriptEventNameCount ? eventFunctions[event] : noHookFunction;
}
void SetScriptHookFunction(int32_t hook, const wxString& name) {
    if (hook >= 0 && hook < kScriptHookCount) hookFunctions[hook] = name;
}
const wxString& GetScriptHookFunction(int32_t hook) {
    return hook >= 0 && hook < kScriptHookCount ? hookFunctions[hook] : noHookFunction;
}
