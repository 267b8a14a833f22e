// LuaControllerFunctions: controllers are named by their SDL joystick instance ids; only the
// gamepads the game controller opened answer.
#include "player/script/LuaControllerFunctions.h"

#include <SDL.h>
#include <lua.hpp>

#include <algorithm>

#include "audio/sound/TSoundInterface.h"
#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarineObject.h"
#include "lua/LuaObjectClass.h"
#include "platform/MessageLog.h"
#include "player/script/LuaConfigFunctions.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/TGAction.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"

namespace {

std::vector<int32_t> OpenControllers() {
    TGameControl* control = GetPlayerGameControl();
    return control ? control->GetGameController().GetControllers() : std::vector<int32_t>();
}

// The opened gamepad with that instance id; null when none.
SDL_GameController* OpenedGamepad(lua_Integer id) {
    const std::vector<int32_t> open = OpenControllers();
    if (std::find(open.begin(), open.end(), id) == open.end()) return nullptr;
    return SDL_GameControllerFromInstanceID(static_cast<SDL_JoystickID>(id));
}

// One more than the highest open instance id; 0 when none is open.
int LuaControllerCount(lua_State* state) {
    int32_t highest = -1;
    for (int32_t id : OpenControllers())
        highest = std::max(highest, id);
    lua_pushinteger(state, lua_Integer(highest) + 1);
    return 1;
}

int LuaJoystickCount(lua_State* state) {
    lua_pushinteger(state, SDL_WasInit(SDL_INIT_JOYSTICK) ? std::max(SDL_NumJoysticks(), 0) : 0);
    return 1;
}

// 32 lowercase hexadecimal digits.
int LuaControllerGuid(lua_State* state) {
    SDL_GameController* gamepad = OpenedGamepad(luaL_checkinteger(state, 1));
    if (!gamepad) return 0;
    char text[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(gamepad)), text, sizeof text);
    lua_pushstring(state, text);
    return 1;
}

// The joystick's name and the gamepad's.
int LuaControllerName(lua_State* state) {
    SDL_GameController* gamepad = OpenedGamepad(luaL_checkinteger(state, 1));
    if (!gamepad) return 0;
    const char* joystick = SDL_JoystickName(SDL_GameControllerGetJoystick(gamepad));
    const char* name = SDL_GameControllerName(gamepad);
    lua_pushstring(state, joystick ? joystick : "");
    lua_pushstring(state, name ? name : "");
    return 2;
}

// Whether the joystick with that instance id is a gamepad SDL knows.
int LuaJoystickIsController(lua_State* state) {
    const lua_Integer id = luaL_checkinteger(state, 1);
    bool gamepad = false;
    const int count = SDL_WasInit(SDL_INIT_JOYSTICK) ? SDL_NumJoysticks() : 0;
    for (int index = 0; index < count && !gamepad; ++index)
        gamepad = SDL_JoystickGetDeviceInstanceID(index) == id && SDL_IsGameController(index);
    lua_pushboolean(state, gamepad);
    return 1;
}

void SetRunPaused(const TQuelvarineObject* object, bool paused) {
    const TObjectId& id = object->GetId();
    if (id.table == TableId::ActiveActions) {
        for (const auto& action : GetRunningActions())
            if (action->GetActiveObject() == object) action->SetPaused(paused);
    } else if (id.table == TableId::ActiveAnimations) {
        for (const auto& animation : GetRunningAnimations())
            if (animation->state == object) animation->SetPaused(paused);
    } else {
        QEL_LOG(LOG_ERROR, u"setPaused: can't use object");
    }
}

// setPaused(target, paused): a running action or animation by its state object, or a sound
// by its id, paused as a script pause that the engine's own resume keeps.
int LuaSetPaused(lua_State* state) {
    const bool paused = lua_toboolean(state, 2);
    if (lua_type(state, 1) == LUA_TUSERDATA) {
        TQuelvarineObject* object = *CheckLuaObject(state, 1, false);
        if (object) SetRunPaused(object, paused);
    } else if (lua_type(state, 1) == LUA_TNUMBER) {
        const int32_t id = static_cast<int32_t>(lua_tointeger(state, 1));
        if (soundengine::TSoundInterface* sound = GetPlayerSound()) {
            if (paused)
                sound->PauseSound(id, true);
            else
                sound->ResumeSound(id, true);
        }
    } else {
        QEL_LOG(LOG_ERROR, u"setPaused: unknown type");
    }
    return 0;
}

} // namespace

void RegisterLuaControllerFunctions(lua_State* state) {
    const luaL_Reg functions[] = {{"controllerGuid", LuaControllerGuid},
                                  {"controllerName", LuaControllerName},
                                  {"controllerCount", LuaControllerCount},
                                  {"joystickCount", LuaJoystickCount},
                                  {"joystickIsController", LuaJoystickIsController},
                                  {"setPaused", LuaSetPaused},
                                  {nullptr, nullptr}};
    luaL_getmetatable(state, kLuaSystemClassName);
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
}
