// The Lua action-part hooks: per command id the name of a global Lua function that an action
// calls with the part before it executes it; true from the function means the part is handled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct lua_State;

class TQelObjRef;

// An empty name removes the id's hook.
void SetLuaActionPartHook(uint32_t command, const std::string& name);
void ClearLuaActionPartHooks();
// Nothing when the command has no hook; else whether the call succeeded and answered true.
std::optional<bool> CallLuaActionPartHook(uint32_t command, const char* hookName, const TQelObjRef& part);
// system.registerActionPartHook(id, name).
int LuaRegisterActionPartHook(lua_State* state);
