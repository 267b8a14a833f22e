// LuaRenderTargets: the scripts' own framebuffers ("Quelvarine.TFramebuffer") and vertex and
// index buffers ("Quelvarine.TBuffer"), the attribute layout and the indexed draw over them.
// Uploads beyond a buffer's size and draws beyond the bound index buffer are refused.
#pragma once

#include <cstdint>

struct lua_State;
class TBuffer;
class TFramebuffer;

inline constexpr char kLuaFramebufferClassName[] = "Quelvarine.TFramebuffer";
inline constexpr char kLuaBufferClassName[] = "Quelvarine.TBuffer";

struct LuaFramebufferHandle {
    TFramebuffer* framebuffer = nullptr;
};

struct LuaBufferHandle {
    TBuffer* buffer = nullptr;
    int32_t size = 0; // bytes
    bool index = false;
};

void RegisterLuaRenderTargetClasses(lua_State* state);
// Raises the standard type error for another value.
LuaFramebufferHandle* CheckLuaFramebuffer(lua_State* state, int index);

int LuaCreateFramebuffer(lua_State* state);
int LuaBindFramebuffer(lua_State* state);
int LuaCreateBuffer(lua_State* state);
int LuaCreateIndexBuffer(lua_State* state);
int LuaSetupOffsets(lua_State* state);
int LuaDrawIndexed(lua_State* state);
