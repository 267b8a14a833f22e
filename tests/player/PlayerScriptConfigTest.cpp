// Scripts read, change and write the player's config.ini through the system table.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>

#include "data/game/TQuelvarineGame.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "player/game/TPlayerScriptConfig.h"
#include "player/script/PlayerCommands.h"
#include "player/startup/PlayerConfig.h"
#include "script/commands/CommandSystem.h"
#include "tests/platform/KilledAtStep.h"
#include "tests/platform/TempFolder.h"

// Both tests drive the player's config.ini from Lua: a PlayerConfig is loaded from a temporary
// file, wrapped in a TPlayerScriptConfig and handed to the commands by SetScriptConfig, after
// which a chunk calls system.configSet, configGet and configWrite. The outcome is read back from
// disk, as raw text in the first test and through a fresh PlayerConfig in the second. The Lua
// state, the log level and the script config pointer outlive a single call, so the first test puts
// the level and the pointer back before it ends.
TEST(PlayerScriptConfig, ALogLevelAppliesAtOnceAndTheUserFileKeepsItsOtherLines) {
    TempFolder folder;
    std::ofstream(folder.Os("config.ini"), std::ios::binary) << "MyModSetting = 3\nLOGLEVEL = Info\n";
    PlayerConfig config;
    ASSERT_TRUE(config.Load(folder.Engine("config.ini")));
    TPlayerScriptConfig scriptConfig(config, folder.Engine("config.ini"));
    TQuelvarineGame game;
    RegisterPlayerCommands(&game, u"", u"");
    SetScriptConfig(&scriptConfig);
    const int32_t saved = GetLogLevel();
    // Starting from LOG_INFO makes the later LOG_ERROR check prove that configSet changed the
    // level.
    SetLogLevel(LOG_INFO);

    lua_State* state = GetLuaState();
    ASSERT_EQ(luaL_dostring(state, "system.configSet('LogLevel', 'Error') "
                                   "return system.configGet('mymodsetting'), system.configWrite()"),
              LUA_OK)
        << lua_tostring(state, -1);
    EXPECT_EQ(GetLogLevel(), LOG_ERROR);
    // The chunk's two results lie on the stack in order, configGet's at -2 and configWrite's at
    // -1. The key was asked for in lower case, so this also checks that lookup ignores case.
    EXPECT_STREQ(lua_tostring(state, -2), "3");
    EXPECT_TRUE(lua_toboolean(state, -1));
    lua_settop(state, 0);
    // A key and value given to configWrite are refused with a script error, and nothing is written.
    ASSERT_NE(luaL_dostring(state, "return system.configWrite('Volume', '70')"), LUA_OK);
    EXPECT_NE(std::string(lua_tostring(state, -1)).find("system.configSet(key, value)"), std::string::npos)
        << lua_tostring(state, -1);
    lua_settop(state, 0);

    SetLogLevel(saved);
    // scriptConfig is a local of this test, so the registered pointer must be cleared before it
    // goes out of scope.
    SetScriptConfig(nullptr);
    ShutdownCommandSystem();
    std::ifstream written(folder.Os("config.ini"), std::ios::binary), backup(folder.Os("config.ini.bak"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              "MyModSetting = 3\nLOGLEVEL = Error\n");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), "MyModSetting = 3\nLOGLEVEL = Info\n");
}

// configWrite killed at any step of its save: the user's file keeps every key it had.
TEST(PlayerScriptConfig, AConfigWriteKilledAtEachStepLosesNoKey) {
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "Key" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    TQuelvarineGame game;
    RegisterPlayerCommands(&game, u"", u"");
    for (const FileReplaceStep step : kEveryReplaceStep) {
        SCOPED_TRACE(int(step));
        // The folder is shared by all steps, so what the previous kill left behind has to go
        // before the file is written anew.
        for (const char* name : {"config.ini", "config.ini.tmp", "config.ini.bak"})
            std::filesystem::remove(folder.Os(name));
        std::ofstream(folder.Os("config.ini"), std::ios::binary) << text;
        ASSERT_TRUE(KilledAtStep(step, [&] {
            PlayerConfig config;
            config.Load(folder.Engine("config.ini"));
            TPlayerScriptConfig scriptConfig(config, folder.Engine("config.ini"));
            SetScriptConfig(&scriptConfig);
            luaL_dostring(GetLuaState(), "system.configSet('Added', 'yes') system.configWrite()");
        }));
        PlayerConfig again;
        ASSERT_TRUE(again.Load(folder.Engine("config.ini")));
        wxString value;
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(again.Get(Utf8ToWxString("Key" + std::to_string(i)), value)) << i;
            EXPECT_EQ(value, Utf8ToWxString(std::to_string(i)));
        }
        // The added key shows which file survived: after the Replaced step it is the new one,
        // after an earlier step still the old one with its 30 keys.
        EXPECT_EQ(again.Get(u"Added", value), step == FileReplaceStep::Replaced);
    }
    ShutdownCommandSystem();
}
