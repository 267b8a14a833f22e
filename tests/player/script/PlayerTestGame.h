// Test fixture: a game with its Lua state set up the player's way, a game control on a
// hand-driven clock installed for the commands, and helpers that run Lua.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/ObjectLuaCode.h"
#include "data/game/TQuelvarineGame.h"
#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "player/script/PlayerCommands.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TLuaGameScripts.h"
#include "script/commands/CommandSystem.h"

class HandClock final : public TFrameClock {
public:
    uint32_t GetTicks() override { return ticks; }
    uint32_t ticks = 1000;
};

class PlayerGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlayerCommands(&game, u"", u"");
        state = GetLuaState();
        control = std::make_unique<TGameControl>(game, clock, &scripts, nullptr);
        SetPlayerGameControl(control.get());
    }
    void TearDown() override {
        SetPlayerGameControl(nullptr);
        control.reset(); // releases its script references while the state lives
        ShutdownCommandSystem();
    }

    void Frame(uint32_t ms) {
        clock.ticks += ms;
        control->MainLoop();
    }
    // The tostring of "return <expression>", or "error: <message>".
    std::string Eval(const std::string& expression) {
        const std::string code = "return tostring(" + expression + ")";
        if (luaL_dostring(state, code.c_str()) != LUA_OK) {
            std::string error =
                std::string("error: ") + (lua_tostring(state, -1) ? lua_tostring(state, -1) : "");
            lua_settop(state, 0);
            return error;
        }
        std::string result = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_settop(state, 0);
        return result;
    }
    // Runs the code as the player runs a script of the game: held by a script object of the
    // project, as a chunk named after that object. "ok", or the message of the failed chunk.
    std::string RunGameScript(const std::string& code) {
        const TQelObjRef script = game.CreateObject(TableId::Scripts, TQelObjRef(), -1, false);
        script.SetString(XmlId::ScriptScript, Utf8ToWxString(code), 2);
        return RunLuaChunk(ObjectLuaCode(script), script.GetId().ToUtf8Text()) ? "ok" : "failed";
    }
    // "ok", or the message of the failed chunk.
    std::string Run(const std::string& code) {
        if (luaL_dostring(state, code.c_str()) == LUA_OK) {
            lua_settop(state, 0);
            return "ok";
        }
        std::string error = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_settop(state, 0);
        return error;
    }

    TQuelvarineGame game;
    HandClock clock;
    TLuaGameScripts scripts;
    std::unique_ptr<TGameControl> control;
    lua_State* state = nullptr;
};
