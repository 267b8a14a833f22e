/*
 * Checks, inside the Lua state that the PlayerGameTest fixture prepares, that the player's
 * commands exist as builtin globals and leave nothing behind when called. The first test looks
 * names up in the registry and among the Lua globals; the second goes through Eval and Run,
 * comparing result counts and error texts.
 */
#include "lua/LuaEnvironment.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/TCommandQueue.h"
#include "tests/player/script/PlayerTestGame.h"

TEST_F(PlayerGameTest, CommandsAreBuiltinGlobalFunctionsWithSyntaxRecords) {
    // Registration in SetUp must leave the Lua stack balanced, so this is checked before the test
    // pushes anything itself.
    EXPECT_EQ(lua_gettop(state), 0);
    for (const char* name : {"getVolume",
                             "setVolume",
                             "registerEventHandler",
                             "unregisterEventHandler",
                             "registerHookFunction",
                             "startSound",
                             "stopSound",
                             "getSoundId",
                             "getSoundProperty",
                             "setSoundProperty",
                             "toggleSoundPause",
                             "startObjectTween",
                             "startTween",
                             "createEvent",
                             "md5",
                             "sha1",
                             "setDelay",
                             "startCallbackTween",
                             "graphics",
                             "lfs",
                             "curl"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsBuiltinGlobal(Utf8CStringToWxString(name)));
        lua_getglobal(state, name);
        EXPECT_FALSE(lua_isnil(state, -1));
        lua_settop(state, 0);
    }
    // The length is passed apart from the name: "startTween" has 10 characters.
    EXPECT_NE(FindCommandSyntax("startTween", 10), nullptr);
    EXPECT_EQ(Eval("type(lfs.currentdir())"), "string");
}

TEST_F(PlayerGameTest, CommandsReturnOnlyTheirResultsAndNeverEnterTheUndoHistory) {
    // select('#', ...) counts the values returned, so 0 means none at all, which a comparison with
    // nil could not tell from a single nil.
    EXPECT_EQ(Eval("select('#', registerEventHandler('mainLoop', 'f'))"), "0");
    EXPECT_EQ(Eval("select('#', getVolume(eMusicVolume))"), "1");
    EXPECT_EQ(GetCommandQueue()->Count(), 0);
    EXPECT_EQ(Run("startTween(1, 2)"), "Invalid syntax for command startTween");
    EXPECT_EQ(Run("getVolume('loud')"), "Invalid syntax for command getVolume");
}
