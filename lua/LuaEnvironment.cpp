// LuaEnvironment: SetupLuaEnvironment and its steps, in the order the globals are made.
#include "lua/LuaEnvironment.h"

#include <lua.hpp>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TDataScriptHooks.h"
#include "data/model/TQuelvarine.h"
#include "files/XmlNameTable.h"
#include "lua/LuaObjectClass.h"
#include "lua/LuaPreloadedModules.h"
#include "lua/LuaState.h"
#include "lua/PolygonGeometry.h"
#include "lua/ScriptConstants.h"
#include "lua/ScriptRunners.h"
#include "lua/TScriptDevTools.h"
#include "lua/graphics/LuaParticlesClass.h"
#include "lua/graphics/LuaSpriteClass.h"
#include "platform/MessageLog.h"
#include "platform/THashMap.h"

namespace {

// Set by SetupLuaEnvironment and not deleted here. While it is null, the functions that make the
// table-name, emptyObject and game globals return without doing anything.
TQuelvarine* scriptGame = nullptr;
// While no binder is installed, the set-up skips the step of the built-in commands.
LuaCommandBinder commandBinder = nullptr;

// The map is built on first use, so it does not depend on the order in which static objects of
// different source files are initialised.
THashMap<wxString, int32_t>& BuiltinNames() {
    static THashMap<wxString, int32_t> names(1024);
    return names;
}

// Both ends belong to the range: ids 101 to 960 give 860 field-name globals.
constexpr int32_t kFirstFieldId = 101;
constexpr int32_t kLastFieldId = 960;

// Lua source that defines the global debugfunc. It looks debugerror up when it is called, not when
// it is defined.
const char kErrorHandlerSource[] = "function debugfunc(err) debugerror(err) end";

void SetStringGlobal(lua_State* state, const char* name, const wxString& value) {
    const std::string utf8 = value.ToUtf8();
    lua_pushlstring(state, utf8.data(), utf8.size());
    lua_setglobal(state, name);
}

} // namespace

int ReportLuaError(lua_State* state) {
    // The text is read from a copy kept below the error value: the developer tools see the value
    // unchanged on top, and no C++ string lives across the Lua calls below, which may raise.
    if (lua_gettop(state) == 0) lua_pushnil(state);
    // Only strings and numbers have a text to report; any other error value, such as a table or
    // nil, is reported with an empty one. A number is turned into a string in the copy, so the
    // original stays a number.
    const int type = lua_type(state, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
        lua_pushvalue(state, -1);
    else
        lua_pushliteral(state, "");
    const char* message = lua_tostring(state, -1);
    // Moves the copy below the error value. It stays on the stack until the function returns,
    // which keeps the message pointer valid.
    lua_insert(state, -2);
    TScriptDevTools::LuaError(state, message);
    TScriptDevTools::ReportError(message);
    // The traceback is only built when it would be logged.
    if (!LogLevelEnabled(LOG_INFO)) return 0;
    LogPrintfUtf8(LOG_INFO, u"%s", message);
    lua_getglobal(state, "debug");
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, "traceback");
        // Success and failure both leave exactly one value in place of the function, so the single
        // pop below fits both.
        if (lua_pcall(state, 0, 1, 0) == LUA_OK && lua_isstring(state, -1))
            LogPrintfUtf8(LOG_INFO, u"%s", lua_tostring(state, -1));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return 0;
}

void SetBuiltinCommandBinder(LuaCommandBinder binder) {
    commandBinder = binder;
}

void SetupLuaEnvironment(TQuelvarine* game, const wxString& localAppDir, const wxString& localResourcesDir) {
    lua_State* state = OpenLuaState();
    if (!state) return;
    lua_register(state, "print", LuaPrint);
    RegisterPreloadedModules(state);
    // Must be set before the classes are registered: RegisterLuaTableClass asks GetScriptGame for
    // the game whose tables it publishes, and the global setters below read it as well.
    scriptGame = game;
    // The Lua functions join whatever the other script layers installed.
    TDataScriptHooks::Functions hooks = TDataScriptHooks::GetInstalled();
    // Only these two entries are replaced in the copy of the installed set; the others go back
    // unchanged.
    hooks.releaseLuaReference = ReleaseLuaObject;
    hooks.dropScriptLinkCache = InvalidateLinkListCache;
    TDataScriptHooks::Install(hooks);
    RegisterLuaObjectClass(state);
    RegisterLuaSpriteClass(state);
    if (commandBinder) commandBinder(state);
    SetFieldNameGlobals();
    SetTableNameGlobals();
    SetScriptConstants(state);
    SetEmptyObjectGlobal();
    SetGameGlobal();
    SetDividingPointGlobal();
    SetLocalDirGlobals(localAppDir, localResourcesDir);
    lua_register(state, "debugerror", ReportLuaError);
    if (luaL_loadstring(state, kErrorHandlerSource) == LUA_OK) lua_pcall(state, 0, LUA_MULTRET, 0);
    // Clears what the chunk left, be it a load error, a run error or nothing. It empties the whole
    // stack, so no earlier step may leave a value there for a later one.
    lua_settop(state, 0);
    RegisterLuaParticlesClass(state);
    // Comes last, so that every global made above counts as built in, while names that scripts
    // define later do not.
    RecordBuiltinGlobals();
}

void CloseLuaEnvironment() {
    // The cached lists hold registry references, which can only be given back while the state
    // still exists.
    InvalidateLinkListCache(TObjectId(), -1);
    CloseLuaState();
}

TQuelvarine* GetScriptGame() {
    return scriptGame;
}

void RecordBuiltinGlobals() {
    lua_State* state = GetLuaState();
    if (!state) return;
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    // A nil key starts the traversal. Each round drops the value but leaves the key, from which
    // lua_next finds the following one.
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        lua_pop(state, 1);
        // A copy of the key: lua_tolstring would turn a number key into a string in place.
        lua_pushvalue(state, -1);
        const int type = lua_type(state, -1);
        const char* name = type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(state, -1) : "";
        // The stored 1 has no meaning; IsBuiltinGlobal only asks whether the name is present.
        BuiltinNames().Set(Utf8CStringToWxString(name), 1);
        lua_pop(state, 1);
    }
    // lua_next has already taken the last key away, so only the globals table is left to pop.
    lua_pop(state, 1);
}

bool IsBuiltinGlobal(const wxString& name) {
    return BuiltinNames().Find(name) != nullptr;
}

void SetFieldNameGlobal(int32_t fieldId) {
    lua_State* state = GetLuaState();
    if (!state) return;
    const std::string name = std::string("V") + GetXMLNameChars(fieldId);
    // The id is stored as a float, 101.0 for 101. The object methods that take a field id accept
    // it, since Lua converts a float with a whole value to an integer.
    lua_pushnumber(state, static_cast<lua_Number>(fieldId));
    lua_setglobal(state, name.c_str());
}

void SetFieldNameGlobals() {
    for (int32_t id = kFirstFieldId; id <= kLastFieldId; ++id) SetFieldNameGlobal(id);
}

// The names come from the game, so nothing is defined until one is set.
void SetTableNameGlobals() {
    lua_State* state = GetLuaState();
    if (!state || !scriptGame) return;
    for (int32_t table = TableId::Game; table < TableId::kGameTableCount; ++table) {
        const wxString name = scriptGame->GetTableQelName(table, true).ToWxString();
        lua_pushinteger(state, table);
        lua_setglobal(state, name.ToUtf8().c_str());
    }
}

void SetEmptyObjectGlobal() {
    lua_State* state = GetLuaState();
    if (!state || !scriptGame) return;
    PushLuaObject(state, scriptGame->GetEmptyObject().Get());
    lua_setglobal(state, "emptyObject");
}

void SetGameGlobal() {
    lua_State* state = GetLuaState();
    if (!state || !scriptGame) return;
    PushLuaObject(state, scriptGame->GetGameObject().Get());
    lua_setglobal(state, "game");
}

void SetDividingPointGlobal() {
    lua_State* state = GetLuaState();
    if (!state) return;
    lua_createtable(state, 0, 2);
    lua_pushinteger(state, kDividingCoordinate);
    lua_setfield(state, -2, "x");
    lua_pushinteger(state, kDividingCoordinate);
    lua_setfield(state, -2, "y");
    lua_setglobal(state, "DIVIDING_POINT");
}

void SetLocalDirGlobals(const wxString& localAppDir, const wxString& localResourcesDir) {
    lua_State* state = GetLuaState();
    if (!state) return;
    // An empty folder leaves its global undefined, so a script reads nil for it.
    if (!localAppDir.empty()) SetStringGlobal(state, "localAppDir", localAppDir);
    if (!localResourcesDir.empty()) SetStringGlobal(state, "localResourcesDir", localResourcesDir);
}
