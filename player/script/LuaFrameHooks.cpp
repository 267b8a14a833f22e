// LuaFrameHooks: three lists of hook strings with their compiled chunks in the Lua registry.
#include "player/script/LuaFrameHooks.h"

#include <algorithm>
#include <lua.hpp>

#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "lua/TScriptDevTools.h"
#include "platform/MessageLog.h"

namespace {

struct FrameHook {
    std::string code;
    int reference = LUA_NOREF; // the compiled chunk, made at the first run
};

std::vector<FrameHook> frameHookLayers[3];

std::vector<FrameHook>* FrameHookLayer(int32_t layer) {
    if (layer < -1 || layer > 1) return nullptr;
    return &frameHookLayers[layer + 1];
}

void LogFrameHookFailure(lua_State* state, const std::string& code) {
    if (!LogLevelEnabled(LOG_ERROR)) return;
    const char* message = lua_tostring(state, -1);
    LogPrintf(LOG_ERROR, u"Failed to run string in Lua: %s", Utf8CStringToWxString(message ? message : ""));
    LogPrintfUtf8(LOG_ERROR, u"String content: %s", code.c_str());
}

// Pushes the hook's compiled chunk; false (with the failure logged) when it does not compile.
bool PushFrameHookChunk(lua_State* state, FrameHook& hook) {
    if (hook.reference != LUA_NOREF) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, hook.reference);
        return true;
    }
    if (luaL_loadbuffer(state, hook.code.data(), hook.code.size(), hook.code.c_str()) != LUA_OK) {
        LogFrameHookFailure(state, hook.code);
        lua_pop(state, 1);
        return false;
    }
    lua_pushvalue(state, -1);
    hook.reference = luaL_ref(state, LUA_REGISTRYINDEX);
    return true;
}

void RunFrameHook(lua_State* state, const std::string& code, std::vector<FrameHook>& list) {
    auto hook = std::find_if(list.begin(), list.end(), [&](const FrameHook& h) { return h.code == code; });
    if (hook == list.end()) return; // removed earlier in this walk
    const int top = lua_gettop(state);
    PushMessageHandler(state);
    if (PushFrameHookChunk(state, *hook) && lua_pcall(state, 0, 0, top + 1) != LUA_OK)
        LogFrameHookFailure(state, code);
    lua_settop(state, top);
    // The engine draws on: the profile's measurement of the hook ends here, even after an error.
    TScriptDevTools::ProfilerCloseLuaSample();
}

} // namespace

void ResetFrameHooks() {
    // The references belonged to a state that is gone or about to be replaced.
    for (std::vector<FrameHook>& list : frameHookLayers)
        list.clear();
}

void AddFrameHook(const std::string& code, int32_t layer) {
    std::vector<FrameHook>* list = FrameHookLayer(layer);
    if (!list) return;
    if (std::any_of(list->begin(), list->end(), [&](const FrameHook& h) { return h.code == code; })) return;
    list->push_back({code, LUA_NOREF});
}

void RemoveFrameHook(const std::string& code) {
    lua_State* state = GetLuaState();
    for (std::vector<FrameHook>& list : frameHookLayers) {
        std::erase_if(list, [&](const FrameHook& h) {
            if (h.code != code) return false;
            if (state && h.reference != LUA_NOREF) luaL_unref(state, LUA_REGISTRYINDEX, h.reference);
            return true;
        });
    }
}

void RunFrameHooks(int32_t layer) {
    std::vector<FrameHook>* list = FrameHookLayer(layer);
    lua_State* state = GetLuaState();
    if (!list || list->empty() || !state) return;
    // The walk goes over a copy of the strings: hooks may edit the lists while it runs.
    const std::vector<std::string> codes = GetFrameHooks(layer);
    for (const std::string& code : codes)
        RunFrameHook(state, code, *list);
}

std::vector<std::string> GetFrameHooks(int32_t layer) {
    std::vector<std::string> codes;
    if (const std::vector<FrameHook>* list = FrameHookLayer(layer))
        for (const FrameHook& hook : *list)
            codes.push_back(hook.code);
    return codes;
}

int LuaAddDrawFunc(lua_State* state) {
    size_t length = 0;
    const char* code = luaL_checklstring(state, 1, &length);
    const lua_Integer layer = luaL_optinteger(state, 2, 0);
    AddFrameHook(std::string(code, length), layer < -1 || layer > 1 ? 2 : int32_t(layer));
    return 0;
}

int LuaRemoveDrawFunc(lua_State* state) {
    size_t length = 0;
    const char* code = luaL_checklstring(state, 1, &length);
    RemoveFrameHook(std::string(code, length));
    return 0;
}
