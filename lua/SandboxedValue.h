// SandboxedValue: the value of an expression that a project stores as Lua text (a settings
// table, for instance), evaluated as data: in an environment of its own that holds nothing
// but a read-only math library, from text only (no precompiled chunks), and stopped after a
// bounded number of instructions. The text cannot reach the engine's functions or globals.
#pragma once

#include <string>

struct lua_State;

// On success pushes the value and answers true; on failure logs the reason under the name
// and leaves the stack as found.
bool PushSandboxedValue(lua_State* state, const std::string& expression, const std::string& name);
