// The game's definition scripts run once at start, in the game's order; execution scripts wait
// for an action; a failing script does not stop the others; Orvex containers are logged.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "lua/LuaState.h"
#include "player/script/PlayerCommands.h"
#include "player/startup/StartupScripts.h"
#include "script/commands/CommandSystem.h"
#include "tests/platform/LogRecorder.h"

namespace {

constexpr int32_t kStartupScriptsQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kExecution = 0, kDefinition = 1;

// The Lua state as the player's start-up leaves it: the player's commands registered.
class StartupScriptsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPlayerCommands(&game, u"", u""); }
    void TearDown() override { ShutdownCommandSystem(); }
    void Script(int32_t type, const char16_t* text) {
        const TQelObjRef script =
            game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
        script.SetInt(XmlId::ScriptType, type, kStartupScriptsQuiet);
        script.SetString(XmlId::ScriptScript, wxString(text), kStartupScriptsQuiet);
    }
    static std::string Eval(const char* expression) {
        lua_State* state = GetLuaState();
        const std::string code = std::string("return tostring(") + expression + ")";
        if (luaL_dostring(state, code.c_str()) != LUA_OK) return "error";
        std::string result = lua_tostring(state, -1);
        lua_settop(state, 0);
        return result;
    }

    TQuelvarineGame game;
};

TEST_F(StartupScriptsTest, DefinitionScriptsRunInOrderAndExecutionScriptsWait) {
    LogRecorder log(LOG_WARNING);
    Script(kDefinition, u"order = 'first'<br/>function greet() return 'hello' end");
    Script(kExecution, u"order = order .. ', execution'");
    Script(kDefinition, u"this is not Lua");
    Script(kDefinition, u"order = order .. ', third'");
    EXPECT_EQ(RunStartupScripts(game.GetGameObject()), 2);
    EXPECT_EQ(Eval("order"), "first, third");
    EXPECT_EQ(Eval("greet()"), "hello");
    EXPECT_FALSE(log.Lines().empty()); // the failing script's error
}

// An empty container contributes nothing, silently; one whose code does not decode is logged.
TEST_F(StartupScriptsTest, BlockContainersWithoutCodeOrWithBadCodeCompileNothing) {
    LogRecorder log(LOG_WARNING);
    game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
    const TQelObjRef bad =
        game.CreateObject(TableId::BlockContainers, game.GetGameObject(), XmlId::GameBlockContainers, false);
    bad.SetName(TUtf8String("Broken"));
    bad.SetString(XmlId::BlockContainerCode, wxString(u"#AAAAAAAA"), 0);
    EXPECT_EQ(RunStartupScripts(game.GetGameObject()), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Broken: decompressing code failed"), std::string::npos) << log.Lines()[0];
}

} // namespace
