// LuaSteamFunctions: the steam table of scripts: the signed-in user's id, the Steam Deck and
// Remote Play queries, the game language and Steam Input. Steam handles reach scripts as
// decimal texts.
#pragma once

#include <cstdint>
#include <string_view>

struct lua_State;
class TSteamSDK;

// Null uninstalls; the caller keeps ownership. Without one the functions answer as when the
// library is absent.
void SetLuaSteamClient(TSteamSDK* steam);

// A handle text read digit by digit, wrapping modulo 2^64; 0 for an empty text or one with
// anything but the digits 0 to 9.
uint64_t SteamHandleFromText(std::string_view text);

// Makes the metatable Quelvarine.TSteam and the global table steam.
void RegisterLuaSteamTable(lua_State* state);
