// One fuzz input of Lua source whose functions are turned back into source chunks.
#include <lua.hpp>

#include <cstdlib>
#include <string>

#include "files/LuaMemoryCap.h"
#include "player/script/LuaFunctionSource.h"
#include "tests/player/script/fuzz/LuaSavegameFuzzSteps.h"

namespace {

void StopSourceRun(lua_State* state, lua_Debug*) {
    luaL_error(state, "too many steps");
}

// A chunk made from a function must load as text.
void CheckFunctionSource(lua_State* state, int index) {
    std::string chunk;
    if (!FunctionSourceChunk(state, index, chunk)) return;
    if (luaL_loadbufferx(state, chunk.data(), chunk.size(), "=chunk", "t") != LUA_OK) std::abort();
    lua_pop(state, 1);
}

} // namespace

void FuzzLuaFunctionSourceInput(const uint8_t* data, size_t size) {
    // The source is the chunk's name, as for scripts loaded from strings; it ends at a zero.
    const std::string source(reinterpret_cast<const char*>(data), size);
    const char* text = source.c_str();
    LuaMemoryCap cap{size_t(16) << 20};
    lua_State* state = NewCappedLuaState(cap);
    if (!state) return;
    if (luaL_loadbufferx(state, text, std::char_traits<char>::length(text), text, "t") == LUA_OK) {
        CheckFunctionSource(state, 1);
        lua_sethook(state, StopSourceRun, LUA_MASKCOUNT, 20000);
        if (lua_pcall(state, 0, LUA_MULTRET, 0) == LUA_OK) {
            lua_sethook(state, nullptr, 0, 0);
            for (int i = 1, top = lua_gettop(state); i <= top && lua_checkstack(state, 4); ++i)
                CheckFunctionSource(state, i);
        }
    }
    lua_close(state);
}
