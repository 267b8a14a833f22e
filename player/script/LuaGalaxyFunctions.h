// LuaGalaxyFunctions: the galaxy table of scripts, the GOG Galaxy client's game language.
#pragma once

struct lua_State;
class TGalaxySDK;

// Null uninstalls; the caller keeps ownership. Without one the functions answer as when the
// library is absent.
void SetLuaGalaxyClient(TGalaxySDK* galaxy);

// Makes the metatable Quelvarine.TGalaxy and the global table galaxy.
void RegisterLuaGalaxyTable(lua_State* state);
