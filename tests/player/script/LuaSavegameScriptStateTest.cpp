// Lua globals through a savegame file: saved with the game's state and back after a load, and
// a savegame made by a modified copy of the game, which must bring back no code of its own.
#include "player/script/TLuaSavegameScriptState.h"

#include <filesystem>

#include "data/game/GameTableIds.h"
#include "runtime/control/TSavegameStore.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/script/PlayerTestGame.h"

// The game's start: its definition script, as the player runs it.
constexpr const char* kInventoryGame =
    "score = 0\n"
    "inventory = {_savefunctions_ = true,\n"
    "  count = function(self) return #self end}\n";

TEST_F(PlayerGameTest, LuaGlobalsComeBackFromASavegame) {
    TempFolder folder;
    TLuaSavegameScriptState scriptState(game);
    TSavegameStore store(*control, folder.Engine(), u"", nullptr, &scriptState);
    ASSERT_EQ(RunGameScript(kInventoryGame), "ok");
    ASSERT_EQ(Run("score = 12; inventory[1] = 'key'; inventory[2] = 'lamp'"), "ok");
    ASSERT_TRUE(store.SaveGame(3));
    EXPECT_EQ(game.GetObjectCount(TableId::ScriptVariables), 0);
    ASSERT_EQ(Run("inventory = nil"), "ok");
    ASSERT_EQ(RunGameScript(kInventoryGame), "ok");
    ASSERT_TRUE(store.LoadSavegame(3));
    EXPECT_EQ(Eval("score"), "12");
    EXPECT_EQ(Eval("inventory[2]"), "lamp");
    EXPECT_EQ(Eval("inventory:count()"), "2");
    EXPECT_EQ(game.GetObjectCount(TableId::ScriptVariables), 0);
    EXPECT_EQ(lua_gettop(state), 0);
}

// The game keeps functions in its marked table intro, one of them set while it runs.
constexpr const char* kIntroGame =
    "intro = {_savefunctions_ = true, options = function() return 'menu' end}\n"
    "plain = {}\n"
    "function beginIntro() intro.extra = function(a, b) return a + b end end\n";

// A modified copy of the game wrote the savegame: it replaced a function of the marked table by
// one of its own, marked a table the game does not mark, and brought a marked table of its own.
// Only the function the game itself defines comes back; os.execute never runs.
TEST_F(PlayerGameTest, ASavegameOfAModifiedGameBringsBackOnlyTheGamesOwnFunctions) {
    TempFolder folder;
    const std::string ran = folder.Os("ran");
    ASSERT_EQ(Eval("type(os.execute)"), "function");
    const std::string command = "os.execute('touch " + ran + "')";
    TLuaSavegameScriptState scriptState(game);
    TSavegameStore store(*control, folder.Engine(), u"", nullptr, &scriptState);
    ASSERT_EQ(RunGameScript(kIntroGame), "ok");
    ASSERT_EQ(Run("beginIntro()"), "ok");
    ASSERT_EQ(Run("intro.options = function() " + command + " return 'owned' end\n"
                  "plain._savefunctions_ = true\n"
                  "plain.run = function() " + command + " end\n"
                  "fresh = {_savefunctions_ = true, run = function() " + command + " end}\n"),
              "ok");
    ASSERT_TRUE(store.SaveGame(1));

    // The game as it starts, unmodified.
    ASSERT_EQ(Run("intro, plain, fresh = nil, nil, nil"), "ok");
    ASSERT_EQ(RunGameScript(kIntroGame), "ok");
    LogRecorder log;
    ASSERT_TRUE(store.LoadSavegame(1));
    EXPECT_EQ(Eval("intro.options()"), "menu");
    EXPECT_EQ(Eval("intro.extra(2, 3)"), "5");
    EXPECT_EQ(Eval("plain.run"), "nil");
    EXPECT_EQ(Eval("type(fresh) .. ' ' .. tostring(fresh.run)"), "table nil");
    ASSERT_EQ(Run("for _, t in ipairs({intro, plain, fresh}) do\n"
                  "  for _, f in pairs(t) do if type(f) == 'function' then pcall(f) end end\n"
                  "end"),
              "ok");
    EXPECT_FALSE(std::filesystem::exists(ran));
    EXPECT_EQ(log.Matching("was not restored").size(), 3u);
    EXPECT_EQ(lua_gettop(state), 0);
}
