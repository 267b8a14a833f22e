// Handler, tween and delay calls in the engine's Lua state.
#include "runtime/control/TLuaGameScripts.h"

#include <lua.hpp>

#include "lua/HookCalls.h"
#include "lua/LuaState.h"
#include "lua/LuaVariableAssignment.h"
#include "lua/ScriptRunners.h"
#include "lua/TScriptDevTools.h"
#include "lua/TScriptValue.h"

namespace {

// Engine events become Lua calls here: each handler method wraps its arguments in local script
// values and passes their addresses on, after the call's name has been set for the debugger. Tween
// callbacks and delays take another path, through registry references or chunks, and put the Lua
// stack back as it was. The reference calls do not release what they run; that is left to the
// caller through ReleaseReference.
bool CallNamedScript(const char* callName, const wxString& function, const TScriptValueList& arguments,
                     const TScriptValueList& results = {}) {
    TScriptDevTools::SetCurrentHookName(callName);
    return CallHookFunction(function.ToUtf8(), arguments, results);
}

} // namespace

void TLuaGameScripts::CallMainLoopHandler(const wxString& name) {
    // Each main-loop handler starts on an empty stack.
    if (lua_State* state = GetLuaState()) lua_settop(state, 0);
    CallNamedScript("MainLoop", name, {});
}

void TLuaGameScripts::CallMouseHandler(const wxString& name, int32_t code, const wxPoint& position) {
    TScriptValue codeValue, point;
    codeValue.SetInt(code);
    point.SetPoint(position);
    CallNamedScript("MouseMoveHandler", name, {&codeValue, &point});
}

bool TLuaGameScripts::CallKeyHandler(const wxString& name, const TKeyEvent& event) {
    TScriptValue type, text, key, modifiers, repeat, result;
    type.SetInt(event.type);
    text.SetString(event.text);
    key.SetInt(event.key);
    // Only the low 16 bits reach the script: modifiers of 0x10003 arrive as 3.
    modifiers.SetInt(event.modifiers & 0xFFFF);
    repeat.SetBool(event.repeat);
    // The kind is set before the call to say which type of result is expected back.
    result.SetKind(TScriptValue::kBool);
    // The result is read only when the call succeeded, so a handler that fails counts as not
    // having handled the key.
    return CallNamedScript("KeyEventHandler", name, {&type, &text, &key, &modifiers, &repeat}, {&result}) &&
           result.GetBool();
}

void TLuaGameScripts::CallEngineEventHandler(const wxString& name, const wxString& event, const wxString& data) {
    TScriptValue eventValue, dataValue;
    eventValue.SetString(event);
    dataValue.SetString(data);
    CallNamedScript("EngineEventHandler", name, {&eventValue, &dataValue});
}

void TLuaGameScripts::CallActionAreaHandler(const wxString& name, const wxString& what, const TQelObjRef& area,
                                            const TQelObjRef& character) {
    TScriptValue whatValue, areaValue, characterValue;
    whatValue.SetString(what);
    areaValue.SetObject(area);
    characterValue.SetObject(character);
    CallNamedScript("ActionAreaEvent", name, {&whatValue, &areaValue, &characterValue});
}

void TLuaGameScripts::CallObjectHandler(const wxString& name, const char* hookName, const TQelObjRef& object) {
    TScriptValue objectValue;
    objectValue.SetObject(object);
    CallNamedScript(hookName, name, {&objectValue});
}

void TLuaGameScripts::SetGlobalNumber(const wxString& name, double value) {
    if (GetLuaState()) AssignLuaVariable(name.ToUtf8(), value);
}

void TLuaGameScripts::RunChunk(const wxString& chunk) {
    RunLuaString(chunk.ToUtf8());
}

// Without a Lua state the answer is false, which ends the tween.
bool TLuaGameScripts::CallTweenCallback(int32_t reference, double value) {
    lua_State* state = GetLuaState();
    if (!state) return false;
    // The top is noted before the argument is pushed, so the reset below removes the argument and
    // any results, whatever the call left behind. Without it the stack could grow with each frame
    // of a running tween.
    const int top = lua_gettop(state);
    lua_pushnumber(state, value);
    const bool more = RunLuaReference(reference, 1);
    lua_settop(state, top);
    return more;
}

void TLuaGameScripts::CallDelayed(int32_t reference, const wxString& chunk) {
    lua_State* state = GetLuaState();
    if (!state) return;
    // A negative reference means that the delay was given as a chunk, and there is nothing to look
    // up in the registry.
    if (reference < 0) {
        RunLuaString(chunk.ToUtf8());
        return;
    }
    const int top = lua_gettop(state);
    RunLuaReference(reference, 0);
    lua_settop(state, top);
}

// Once released, the number can be handed out again by luaL_ref, so a second release could free
// another callback's slot. Each reference must therefore be given back exactly once.
void TLuaGameScripts::ReleaseReference(int32_t reference) {
    if (lua_State* state = GetLuaState(); state && reference >= 0) luaL_unref(state, LUA_REGISTRYINDEX, reference);
}
