// The game-client commands of scripts over the player's real wrappers: the fake Steam library
// of the test build present, or no service at all.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/game/TQuelvarineGame.h"
#include "lua/LuaState.h"
#include "player/game/TPlayerGameClients.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/script/PlayerCommands.h"
#include "script/commands/CommandSystem.h"

namespace {

// Runs script expressions in the real Lua state against game clients that each test builds for
// itself. Commands are registered before a test and shut down after it, while the game they point
// to still exists.
class PlayerGameClientsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPlayerCommands(&game, u"", u""); }
    void TearDown() override { ShutdownCommandSystem(); }
    // Wraps the expression in tostring so that numbers, flags and nil can all be compared as text.
    // An expression that raises an error gives "error", and the stack is cleared either way.
    std::string Eval(const std::string& expression) {
        lua_State* state = GetLuaState();
        const std::string code = "return tostring(" + expression + ")";
        std::string result = luaL_dostring(state, code.c_str()) == LUA_OK ? lua_tostring(state, -1) : "error";
        lua_settop(state, 0);
        return result;
    }
    TQuelvarineGame game;
};

TEST_F(PlayerGameClientsTest, TheLoadedSteamLibraryAnswersTheCommands) {
    TGameClientSDK clients;
    clients.Load(Utf8CStringToWxString((std::string(QEL_FAKE_CLIENTS) + "complete/").c_str()));
    ASSERT_TRUE(clients.Steam().IsInitialized());
    // Constructing this object is what connects the script commands to the clients. It is declared
    // after them and so goes away first.
    TPlayerGameClients installed(clients);
    EXPECT_EQ(Eval("getGameClientStat('wins')"), "7");
    // With the service running, a stat it does not know gives -1; without any service the answer
    // is 0, as the next test shows.
    EXPECT_EQ(Eval("getGameClientStat('losses')"), "-1");
    EXPECT_EQ(Eval("setGameClientStat('wins', 8)"), "true");
    EXPECT_EQ(Eval("setGameClientAchievement('first')"), "true");
    EXPECT_EQ(Eval("getProperty('steam_initialized')"), "true");
    EXPECT_EQ(Eval("getProperty('galaxy_initialized')"), "false");
    EXPECT_EQ(Eval("initGameClient('id', 'secret')"), "false"); // Steam is never started by a script
    // The steam table reaches the same library, Steam Input included.
    EXPECT_EQ(Eval("steam.userID"), "76561197960287930");
    EXPECT_EQ(Eval("steam.getCurrentGameLanguage()"), "german");
    // This handle is 2^64 - 1, too large for Lua's signed 64-bit integers, so its digits have to
    // reach the script as text. The next line passes it back to find the gamepad.
    EXPECT_EQ(Eval("steam.getControllers()[1]"), "18446744073709551615");
    EXPECT_EQ(Eval("steam.getGamepadIndexForController(steam.getControllers()[1])"), "0");
    // select('#') counts the returned values, so 0 means that the call returned nothing at all,
    // not even nil.
    EXPECT_EQ(Eval("select('#', galaxy.getCurrentGameLanguage())"), "0");
}

TEST_F(PlayerGameClientsTest, WithoutAnyServiceNothingIsAnError) {
    TGameClientSDK clients;
    // The folder does not exist, so no library is loaded. The commands must still answer with
    // plain values, as a raised error would show up as "error".
    clients.Load(u"/nonexistent-qel-folder/");
    TPlayerGameClients installed(clients);
    EXPECT_EQ(Eval("getGameClientStat('wins')"), "0");
    EXPECT_EQ(Eval("setGameClientAchievement('first')"), "false");
    EXPECT_EQ(Eval("getGameClientAchievement('first')"), "false");
    EXPECT_EQ(Eval("getProperty('steam_initialized')"), "false");
    EXPECT_EQ(Eval("steam.userID"), "nil");
    EXPECT_EQ(Eval("select('#', steam.getControllers())"), "0");
}

} // namespace
