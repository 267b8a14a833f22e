// Test fixture: a game with two scenes and a door, and the Lua environment set up on it.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "lua/LuaEnvironment.h"
#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"

class LuaGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        hall = NewScene("Hall");
        NewScene("Cellar");
        door = NewObject(hall, "Door");
        SetupLuaEnvironment(&game, u"/home/player/.config/game", u"");
        SetObjectPathGame(&game);
        state = GetLuaState();
    }
    void TearDown() override {
        TQuelvarine::SetPlayerDataMode(false);
        CloseLuaEnvironment();
        SetObjectPathGame(nullptr);
    }

    TQelObjRef NewScene(const char* name) {
        TQelObjRef scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        scene.SetName(TUtf8String(name));
        return scene;
    }
    TQelObjRef NewObject(const TQelObjRef& scene, const char* name) {
        TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        object.SetName(TUtf8String(name));
        return object;
    }

    // Runs the chunk unprotected by the engine's runners; the test fails on an error.
    void Run(const std::string& code) {
        ASSERT_EQ(luaL_dostring(state, code.c_str()), LUA_OK) << lua_tostring(state, -1);
        lua_settop(state, 0);
    }
    // The result of "return <expression>" through tostring.
    std::string Eval(const std::string& expression) {
        const std::string code = "return tostring(" + expression + ")";
        if (luaL_dostring(state, code.c_str()) != LUA_OK) {
            std::string error = std::string("error: ") + lua_tostring(state, -1);
            lua_settop(state, 0);
            return error;
        }
        std::string result = lua_tostring(state, -1);
        lua_settop(state, 0);
        return result;
    }
    // The error message of a chunk that must fail.
    std::string ErrorOf(const std::string& code) {
        const int status = luaL_dostring(state, code.c_str());
        std::string message = status == LUA_OK ? "no error" : lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_settop(state, 0);
        return message;
    }

    TQuelvarineGame game;
    TQelObjRef hall;
    TQelObjRef door;
    lua_State* state = nullptr;
};
