// LuaObjectClass: project objects as Lua userdata of the class "Quelvarine.TQuelvarineObject"
// (one userdata per object), the table proxies and link-list tables of the class
// "Quelvarine.TQuelvarineTable", and the cache of link-list tables.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

struct lua_State;
struct luaL_Reg;
class TQuelvarineObject;

inline constexpr char kLuaObjectClassName[] = "Quelvarine.TQuelvarineObject";
inline constexpr char kLuaTableClassName[] = "Quelvarine.TQuelvarineTable";

// Creates both classes, the method map and one global proxy per project table.
void RegisterLuaObjectClass(lua_State* state);
void RegisterLuaTableClass(lua_State* state);
// Methods of the object class that a higher layer adds after the class's own.
void AddLuaObjectMethods(lua_State* state, const luaL_Reg* methods);

// Null pushes the script game's empty object.
void PushLuaObject(lua_State* state, TQuelvarineObject* object);
// Raises the standard type error for another value; with remove set the value leaves the stack.
TQuelvarineObject** CheckLuaObject(lua_State* state, int index, bool remove);
// Raises the type error for another value.
bool GetLuaObjectArg(lua_State* state, TQelObjRef& out, int index);
// Never raises: whether the value is an object userdata, and its object (null when unbound).
bool IsLuaObject(lua_State* state, int index);
TQuelvarineObject* TestLuaObject(lua_State* state, int index);

void ReleaseLuaObject(TObjectId object, int32_t reference);
// Field -1 drops every field of the object; the id (-1,-1) empties the cache.
void InvalidateLinkListCache(TObjectId object, int32_t field);

// The field id of a name for the object (a leading V and the table's singular name are
// optional); -1 when unknown.
int32_t FieldIdByName(TQuelvarineObject* object, const char* name);
bool OptBoolean(lua_State* state, int index, bool fallback);
void* ToUserdata(lua_State* state, int index);
// Logs every stack slot at info level.
void DumpLuaStack(lua_State* state);
