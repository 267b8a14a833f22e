// PlayerLuaFunctions: the player's own Lua globals: the digests md5 and sha1, the graphics
// table (its functions, the movie functions among them, resolve through its metatable), the
// system table's configuration functions, startCallbackTween, setDelay, lightmapCallback, and
// os.exit, which asks the player to end through its normal shutdown.
#pragma once

struct lua_State;

inline constexpr char kLuaGraphicsClassName[] = "Quelvarine.TGraphics";

void RegisterPlayerLuaFunctions(lua_State* state);
