// Test fixture: a game with a scene and a door, the command system started on it, and helpers
// that run Lua chunks and read their results or errors.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "lua/LuaState.h"
#include "script/commands/CommandSystem.h"

class CommandGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hall.SetName(TUtf8String("Hall"));
        InitCommandSystem(&game, u"", u"");
        state = GetLuaState();
    }
    void TearDown() override { ShutdownCommandSystem(); }

    // The tostring of "return <expression>", or "error: <message>".
    std::string Eval(const std::string& expression) {
        const std::string code = "return tostring(" + expression + ")";
        if (luaL_dostring(state, code.c_str()) != LUA_OK) {
            std::string error =
                std::string("error: ") + (lua_tostring(state, -1) ? lua_tostring(state, -1) : "");
            lua_settop(state, 0);
            return error;
        }
        std::string result = lua_tostring(state, -1);
        lua_settop(state, 0);
        return result;
    }
    // The message of a chunk run under pcall: "ok" when it succeeded.
    std::string ErrorOf(const std::string& code) {
        const std::string wrapped =
            "local ok, e = pcall(function() " + code + " end) return ok and 'ok' or tostring(e)";
        EXPECT_EQ(luaL_dostring(state, wrapped.c_str()), LUA_OK);
        std::string result = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_settop(state, 0);
        return result;
    }

    TQuelvarineGame game;
    TQelObjRef hall;
    lua_State* state = nullptr;
};
