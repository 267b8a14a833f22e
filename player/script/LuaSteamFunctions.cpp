// LuaSteamFunctions: argument types are checked before Steam is asked, so a script's mistake
// shows on machines without Steam too; a missing library or interface answers with nothing.
#include "player/script/LuaSteamFunctions.h"

#include <lua.hpp>

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "player/gameclient/TSteamSDK.h"

namespace {

// Exposes Steam to scripts as a global table whose functions live in its metatable. A call checks
// its arguments, asks the installed wrapper or its Steam Input, and passes the answer to a small
// push helper that turns an absent value into no result, which a script sees as nil. The wrapper
// is one borrowed pointer shared by the functions and set from outside, so it may be installed
// before or after the table is registered. Handles cross as decimal text because a Lua integer is
// signed and a Lua float cannot hold all 64-bit values.
constexpr const char* kLuaSteamClassName = "Quelvarine.TSteam";

// Borrowed, and null while no wrapper is installed; code that uses it directly must test it first.
TSteamSDK* installedSteam = nullptr;

// Steam Input of the installed wrapper; one that answers nothing without it.
TSteamInput& InstalledSteamInput() {
    // Static because a reference to it is returned. Callers can therefore ask for input without a
    // null test, and they get empty answers when no wrapper is installed.
    static TSteamInput absent;
    return installedSteam ? installedSteam->SteamInput006() : absent;
}

// Raises Lua's argument error for a value that is neither string nor number. A non-negative
// integer works too, since luaL_checklstring turns it into decimal text. Malformed text is no
// error but becomes handle 0.
uint64_t CheckSteamHandle(lua_State* state, int index) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, index, &length);
    return SteamHandleFromText(std::string_view(text, length));
}

void PushSteamHandleText(lua_State* state, uint64_t handle) {
    // The largest 64-bit value has 20 digits, so the buffer suffices and the result's error code
    // need not be looked at. to_chars writes no terminating zero, hence the push with an explicit
    // length.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, handle).ptr;
    lua_pushlstring(state, text, static_cast<size_t>(end - text));
}

// Absence and zero stay distinct: an empty optional gives no result, while a handle of 0 is pushed
// as the text "0".
int PushSteamHandle(lua_State* state, std::optional<uint64_t> handle) {
    if (!handle) return 0;
    PushSteamHandleText(state, *handle);
    return 1;
}

int PushSteamText(lua_State* state, const std::optional<std::string>& text) {
    if (!text) return 0;
    lua_pushlstring(state, text->data(), text->size());
    return 1;
}

// An empty list still gives a table, with length 0; only a missing answer gives nothing. Lua
// sequences start at 1, so element 0 goes to key 1.
int PushSteamOrigins(lua_State* state, const std::optional<std::vector<int32_t>>& origins) {
    if (!origins) return 0;
    lua_createtable(state, static_cast<int>(origins->size()), 0);
    for (size_t i = 0; i < origins->size(); ++i) {
        lua_pushinteger(state, (*origins)[i]);
        lua_rawseti(state, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

// steam.getFormFactor(): the first Remote Play session's device form factor, else false.
int LuaSteamGetFormFactor(lua_State* state) {
    // Session 0 is asked for only once the count shows there is one. The fallback is false rather
    // than 0, because 0 counts as true in Lua and could be mistaken for a real form factor.
    if (!installedSteam || installedSteam->GetSessionCount() == 0) {
        lua_pushboolean(state, 0);
        return 1;
    }
    lua_pushinteger(state, installedSteam->GetSessionClientFormFactor(installedSteam->GetSessionID(0)));
    return 1;
}

int LuaSteamIsSteamDeck(lua_State* state) {
    // Always answers with a boolean; without Steam the && stops before the call and the script
    // gets false, not nil.
    lua_pushboolean(state, installedSteam && installedSteam->IsSteamRunningOnSteamDeck());
    return 1;
}

int LuaSteamGetCurrentGameLanguage(lua_State* state) {
    const wxString language = installedSteam ? installedSteam->GetCurrentGameLanguage() : wxString();
    // An empty language counts as unknown and gives nil instead of an empty string, which Lua
    // would treat as true.
    if (language.empty()) return 0;
    return PushSteamText(state, language.ToUtf8());
}

// steam.getControllers(): a sequence of the connected controllers' handle texts.
int LuaSteamGetControllers(lua_State* state) {
    const std::optional<std::vector<uint64_t>> controllers = InstalledSteamInput().GetConnectedControllers();
    if (!controllers) return 0;
    lua_createtable(state, static_cast<int>(controllers->size()), 0);
    for (size_t i = 0; i < controllers->size(); ++i) {
        PushSteamHandleText(state, (*controllers)[i]);
        lua_rawseti(state, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int LuaSteamGetStringForActionOrigin(lua_State* state) {
    // The check runs before Steam Input is fetched, so a wrong argument raises the same error with
    // or without Steam. The value is then narrowed to 32 bits.
    const auto origin = static_cast<int32_t>(luaL_checkinteger(state, 1));
    return PushSteamText(state, InstalledSteamInput().GetStringForActionOrigin(origin));
}

int LuaSteamGetGlyphForActionOrigin(lua_State* state) {
    const auto origin = static_cast<int32_t>(luaL_checkinteger(state, 1));
    return PushSteamText(state, InstalledSteamInput().GetGlyphForActionOrigin(origin));
}

int LuaSteamGetDigitalActionOrigins(lua_State* state) {
    // The script passes controller, action set and action in this order, each as a handle text.
    // All three are read before Steam is asked, so a missing third argument raises an error even
    // where no wrapper is installed.
    const uint64_t controller = CheckSteamHandle(state, 1), actionSet = CheckSteamHandle(state, 2),
                   action = CheckSteamHandle(state, 3);
    return PushSteamOrigins(state,
                            InstalledSteamInput().GetDigitalActionOrigins(controller, actionSet, action));
}

int LuaSteamGetAnalogActionOrigins(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1), actionSet = CheckSteamHandle(state, 2),
                   action = CheckSteamHandle(state, 3);
    return PushSteamOrigins(state,
                            InstalledSteamInput().GetAnalogActionOrigins(controller, actionSet, action));
}

int LuaSteamGetCurrentActionSet(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1);
    return PushSteamHandle(state, InstalledSteamInput().GetCurrentActionSet(controller));
}

int LuaSteamGetDigitalActionHandle(lua_State* state) {
    // The name is copied up to its first zero byte, as luaL_checkstring hands over a C string
    // without its length.
    const std::string name = luaL_checkstring(state, 1);
    return PushSteamHandle(state, InstalledSteamInput().GetDigitalActionHandle(name));
}

int LuaSteamGetAnalogActionHandle(lua_State* state) {
    const std::string name = luaL_checkstring(state, 1);
    return PushSteamHandle(state, InstalledSteamInput().GetAnalogActionHandle(name));
}

int LuaSteamGetActionSetHandle(lua_State* state) {
    const std::string name = luaL_checkstring(state, 1);
    return PushSteamHandle(state, InstalledSteamInput().GetActionSetHandle(name));
}

int LuaSteamActivateActionSet(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1), actionSet = CheckSteamHandle(state, 2);
    // Returns nothing in either case, so the script cannot tell from the call whether the set was
    // activated.
    InstalledSteamInput().ActivateActionSet(controller, actionSet);
    return 0;
}

int LuaSteamGetGamepadIndexForController(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1);
    const std::optional<int32_t> index = InstalledSteamInput().GetGamepadIndexForController(controller);
    // Index 0 is a valid answer and is pushed as such; only an absent index gives nil.
    if (!index) return 0;
    lua_pushinteger(state, *index);
    return 1;
}

// The one handle scripts get as an integer: the same 64 bits, signed.
int LuaSteamGetControllerForGamepadIndex(lua_State* state) {
    const auto index = static_cast<int32_t>(luaL_checkinteger(state, 1));
    const std::optional<uint64_t> controller = InstalledSteamInput().GetControllerForGamepadIndex(index);
    if (!controller) return 0;
    // Handles from 2^63 upwards reach the script as negative numbers: 2^64 - 1 arrives as -1.
    lua_pushinteger(state, static_cast<lua_Integer>(*controller));
    return 1;
}

// x, y, active, mode.
int LuaSteamGetAnalogActionData(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1), action = CheckSteamHandle(state, 2);
    const std::optional<TSteamAnalogActionData> data =
        InstalledSteamInput().GetAnalogActionData(controller, action);
    // Without data the script gets no values at all, so a nil x is enough to recognise it.
    // Otherwise all four results are returned, even when active is false.
    if (!data) return 0;
    lua_pushnumber(state, data->x);
    lua_pushnumber(state, data->y);
    lua_pushboolean(state, data->active != 0);
    lua_pushinteger(state, data->mode);
    return 4;
}

// state, active.
int LuaSteamGetDigitalActionData(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1), action = CheckSteamHandle(state, 2);
    const std::optional<TSteamDigitalActionData> data =
        InstalledSteamInput().GetDigitalActionData(controller, action);
    if (!data) return 0;
    lua_pushboolean(state, data->state != 0);
    lua_pushboolean(state, data->active != 0);
    return 2;
}

// Acceleration x, y, z, then angular velocity x, y, z; the rotation stays Steam's.
int LuaSteamGetMotionData(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1);
    const std::optional<TSteamMotionData> data = InstalledSteamInput().GetMotionData(controller);
    if (!data) return 0;
    // The order of this list is the order of the script's results, and its length must match the
    // count returned below.
    for (float value :
         {data->posAccelX, data->posAccelY, data->posAccelZ, data->rotVelX, data->rotVelY, data->rotVelZ})
        lua_pushnumber(state, value);
    return 6;
}

int LuaSteamShowBindingPanel(lua_State* state) {
    const uint64_t controller = CheckSteamHandle(state, 1);
    const std::optional<bool> shown = InstalledSteamInput().ShowBindingPanel(controller);
    // False means Steam was asked and the panel was not shown; nil means there was no answer.
    if (!shown) return 0;
    lua_pushboolean(state, *shown);
    return 1;
}

// Declared ahead because the function list below names it before its definition.
int LuaSteamIndex(lua_State* state);

// Assignments to steam are ignored.
int LuaSteamNewIndex(lua_State*) {
    // Nothing is stored, so the table stays empty under normal assignment and each read keeps
    // reaching __index. A stored key would hide the function or userID of the same name.
    return 0;
}

int LuaSteamGc(lua_State*) {
    // Nothing to release here: the table owns no Steam object, and the wrapper belongs to whoever
    // installed it.
    return 0;
}

// One list serves for metamethods and script functions, since __index looks names up in the
// metatable itself. A new function needs only an entry here; its name is what scripts write after
// "steam.".
const luaL_Reg kSteamFunctions[] = {{"__index", LuaSteamIndex},
                                    {"__newindex", LuaSteamNewIndex},
                                    {"__gc", LuaSteamGc},
                                    {"getFormFactor", LuaSteamGetFormFactor},
                                    {"isSteamDeck", LuaSteamIsSteamDeck},
                                    {"getCurrentGameLanguage", LuaSteamGetCurrentGameLanguage},
                                    {"getControllers", LuaSteamGetControllers},
                                    {"getStringForActionOrigin", LuaSteamGetStringForActionOrigin},
                                    {"getGlyphForActionOrigin", LuaSteamGetGlyphForActionOrigin},
                                    {"getDigitalActionOrigins", LuaSteamGetDigitalActionOrigins},
                                    {"getAnalogActionOrigins", LuaSteamGetAnalogActionOrigins},
                                    {"getCurrentActionSet", LuaSteamGetCurrentActionSet},
                                    {"getDigitalActionHandle", LuaSteamGetDigitalActionHandle},
                                    {"getAnalogActionHandle", LuaSteamGetAnalogActionHandle},
                                    {"getActionSetHandle", LuaSteamGetActionSetHandle},
                                    {"activateActionSet", LuaSteamActivateActionSet},
                                    {"getGamepadIndexForController", LuaSteamGetGamepadIndexForController},
                                    {"getControllerForGamepadIndex", LuaSteamGetControllerForGamepadIndex},
                                    {"getAnalogActionData", LuaSteamGetAnalogActionData},
                                    {"getDigitalActionData", LuaSteamGetDigitalActionData},
                                    {"getMotionData", LuaSteamGetMotionData},
                                    {"showBindingPanel", LuaSteamShowBindingPanel},
                                    {nullptr, nullptr}};

// A function of the list (read raw from the metatable that holds them), the signed-in user's
// id as "userID" (nil without Steam's user interface), else nil.
int LuaSteamIndex(lua_State* state) {
    // Other key types are answered with nil before any text function touches them; lua_tostring
    // would convert a number on the stack in place.
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    lua_getmetatable(state, 1);
    lua_pushvalue(state, 2);
    if (lua_rawget(state, -2) == LUA_TFUNCTION) return 1;
    if (std::strcmp(lua_tostring(state, 2), "userID") != 0) return 0;
    const uint64_t user = installedSteam ? installedSteam->GetUserId() : 0;
    // A user id of 0 stands for no user, both without a wrapper and when the wrapper itself
    // returns 0.
    if (user == 0) return 0;
    PushSteamHandleText(state, user);
    return 1;
}

} // namespace

void SetLuaSteamClient(TSteamSDK* steam) {
    // Takes effect with the next script call, since each function reads the pointer anew. Because
    // it is only borrowed, null has to be set before the wrapper is destroyed.
    installedSteam = steam;
}

// For "120" the value grows from 1 to 12 to 120. One wrong character discards everything read so
// far: "12x", "-5" and " 7" all give 0, so a caller cannot tell bad text from the text "0".
uint64_t SteamHandleFromText(std::string_view text) {
    uint64_t handle = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') return 0;
        handle = handle * 10 + static_cast<uint64_t>(digit - '0');
    }
    return handle;
}

void RegisterLuaSteamTable(lua_State* state) {
    // The metatable is filled first and popped; the registry keeps it under its name, which is how
    // luaL_setmetatable finds it for the new table. The closing lua_setglobal pops that table, so
    // the stack ends as it began.
    luaL_newmetatable(state, kLuaSteamClassName);
    luaL_setfuncs(state, kSteamFunctions, 0);
    lua_pop(state, 1);
    lua_newtable(state);
    luaL_setmetatable(state, kLuaSteamClassName);
    lua_setglobal(state, "steam");
}
