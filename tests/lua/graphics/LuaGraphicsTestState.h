// Test fixture: a bare Lua state with the sprite and particle classes, and chunk helpers.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

#include "lua/graphics/LuaParticlesClass.h"
#include "lua/graphics/LuaSpriteClass.h"

class LuaGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = luaL_newstate();
        luaL_openlibs(state);
        RegisterLuaSpriteClass(state);
        RegisterLuaParticlesClass(state);
    }
    void TearDown() override { lua_close(state); }

    void Run(const std::string& code) {
        ASSERT_EQ(luaL_dostring(state, code.c_str()), LUA_OK) << lua_tostring(state, -1);
        lua_settop(state, 0);
    }
    // tostring of "return <expression>", or "error: <message>".
    std::string Eval(const std::string& expression) {
        const std::string code = "return tostring(" + expression + ")";
        std::string result = luaL_dostring(state, code.c_str()) == LUA_OK ? "" : "error: ";
        result += lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_settop(state, 0);
        return result;
    }

    lua_State* state = nullptr;
};
