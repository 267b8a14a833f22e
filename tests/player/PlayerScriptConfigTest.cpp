// Scripts read, change and write the player's config.ini through the system table.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>

#include "data/game/TQuelvarineGame.h"
#include "platform/MessageLog.h"
#include "player/startup/PlayerConfig.h"
#include "player/game/TPlayerScriptConfig.h"
#include "script/commands/CommandSystem.h"
#include "script/lua/LuaState.h"
#include "script/player/PlayerCommands.h"
#include "tests/platform/TempFolder.h"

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
    SetLogLevel(LOG_INFO);

    lua_State* state = GetLuaState();
    ASSERT_EQ(luaL_dostring(state, "system.configSet('LogLevel', 'Error') "
                                   "return system.configGet('mymodsetting'), system.configWrite()"),
              LUA_OK)
        << lua_tostring(state, -1);
    EXPECT_EQ(GetLogLevel(), LOG_ERROR);
    EXPECT_STREQ(lua_tostring(state, -2), "3");
    EXPECT_TRUE(lua_toboolean(state, -1));
    lua_settop(state, 0);

    SetLogLevel(saved);
    SetScriptConfig(nullptr);
    ShutdownCommandSystem();
    std::ifstream written(folder.Os("config.ini"), std::ios::binary), backup(folder.Os("config.ini.bak"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              "MyModSetting = 3\nLOGLEVEL = Error\n");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), "MyModSetting = 3\nLOGLEVEL = Info\n");
}
