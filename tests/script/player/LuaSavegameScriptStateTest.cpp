// Lua globals through a savegame file: saved with the game's state and back after a load.
#include "script/player/TLuaSavegameScriptState.h"

#include "data/game/GameTableIds.h"
#include "runtime/control/TSavegameStore.h"
#include "tests/platform/TempFolder.h"
#include "tests/script/player/PlayerTestGame.h"

// Sets Lua globals, writes them to slot 3, overwrites them and loads the slot, so that the values
// seen afterwards can only come from the savegame.
TEST_F(PlayerGameTest, LuaGlobalsComeBackFromASavegame) {
    TempFolder folder;
    TLuaSavegameScriptState scriptState(game);
    TSavegameStore store(*control, folder.Engine(), u"", nullptr, &scriptState);
    // The table sets _savefunctions_ and holds a function, so the later call of count also shows
    // that functions return.
    ASSERT_EQ(Run("score = 12; inventory = {'key', 'lamp', _savefunctions_ = true,\n"
                  "  count = function(self) return #self end}"),
              "ok");
    ASSERT_TRUE(store.SaveGame(3));
    // The ScriptVariables table is empty again after the save, and likewise after the load below.
    EXPECT_EQ(game.GetObjectCount(TableId::ScriptVariables), 0);
    ASSERT_EQ(Run("score = 0; inventory = nil"), "ok");
    ASSERT_TRUE(store.LoadSavegame(3));
    EXPECT_EQ(Eval("score"), "12");
    EXPECT_EQ(Eval("inventory[2]"), "lamp");
    EXPECT_EQ(Eval("inventory:count()"), "2");
    EXPECT_EQ(game.GetObjectCount(TableId::ScriptVariables), 0);
    EXPECT_EQ(lua_gettop(state), 0);
}
