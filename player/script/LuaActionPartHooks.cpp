/*
 * Keeps a process-wide map from command id to Lua function name and calls the function for a part.
 * Registration from C++ and from Lua ends in the same setter, where a later name replaces an
 * earlier one. The caller gets no value without a hook, otherwise a plain yes or no.
 */
#include "player/script/LuaActionPartHooks.h"

#include <lua.hpp>
#include <unordered_map>

#include "lua/HookCalls.h"
#include "lua/TScriptDevTools.h"
#include "lua/TScriptValue.h"

namespace {
std::unordered_map<uint32_t, std::string>& ActionPartHookNames() {
    static std::unordered_map<uint32_t, std::string> names;
    return names;
}
} // namespace

void SetLuaActionPartHook(uint32_t command, const std::string& name) {
    if (name.empty())
        ActionPartHookNames().erase(command);
    else
        ActionPartHookNames()[command] = name;
}

void ClearLuaActionPartHooks() {
    ActionPartHookNames().clear();
}

std::optional<bool> CallLuaActionPartHook(uint32_t command, const char* hookName, const TQelObjRef& part) {
    const auto found = ActionPartHookNames().find(command);
    if (found == ActionPartHookNames().end()) return std::nullopt;
    TScriptDevTools::SetCurrentHookName(hookName);
    TScriptValue argument;
    argument.SetObject(part);
    TScriptValue handled;
    // Starts as false, so a call that writes no answer does not count as handled.
    handled.SetBool(false);
    // The name is copied: the hook may register another one for its own id.
    const std::string name = found->second;
    return CallHookFunction(name, {&argument}, {&handled}) && handled.GetBool();
}

int LuaRegisterActionPartHook(lua_State* state) {
    const lua_Integer command = luaL_checkinteger(state, 1);
    size_t length = 0;
    const char* name = luaL_checklstring(state, 2, &length);
    // The id is cut to 32 bits: -1 from Lua registers under 4294967295.
    SetLuaActionPartHook(uint32_t(command), std::string(name, length));
    return 0;
}
