// The player's script host: a running action reaches the Lua function that a plug-in registered
// for its custom part; once the host is gone the function is released and the part is unknown.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "data/model/TQuelvarineObject.h"
#include "data/model/ValueOperations.h"
#include "player/TPlayerActionScriptHost.h"
#include "script/commands/CommandSystem.h"
#include "script/lua/LuaState.h"
#include "script/player/LuaPluginLoader.h"
#include "script/player/PlayerCommands.h"
#include "tests/platform/LogRecorder.h"
#include "tests/runtime/control/ControlTestFixture.h"

namespace {

constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;
// The game's custom part list holds the single name "Shake", and an action part reaches it under
// the number 1000. The same number appears in the error text checked at the end of the test.
constexpr int32_t kShake = 1000;

class PlayerActionScriptHostTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        RegisterPlayerCommands(&game, u"", u"");
        const TQelObjRef gameObject = game.GetGameObject();
        gameObject.SetStringList(XmlId::GameCustomActionParts, TStringList{"Shake"}, kQuiet);
        const TQelObjRef plugin = game.CreateObject(TableId::Plugins, gameObject, XmlId::GamePlugins, false);
        plugin.SetBool(XmlId::PluginActive, true, kQuiet);
        // The function counts its own calls in the Lua global shakes. The global is nil before the
        // first call, so "shakes or 0" starts the count at 0 and the first run leaves 1.
        plugin.SetString(XmlId::PluginData,
                         wxString(u"registerActionPart('Shake', function() shakes = (shakes or 0) + 1 "
                                  u"return false end, false)"),
                         kQuiet);
    }
    void TearDown() override {
        // The commands were registered with a pointer to the fixture's game, so they are shut down
        // before the base class takes its state apart.
        ShutdownCommandSystem();
        ControlTest::TearDown();
    }
    // Runs an action of one custom part to its end.
    void RunShake() {
        const TQelObjRef action = game.CreateObject(TableId::Actions, TQelObjRef(), -1, false);
        const TQelObjRef part =
            game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, kShake, kQuiet);
        StartAction(action);
        UpdateActions(10, false);
        RemoveFinishedActions();
    }
    // Reads the counter straight from the shared Lua state. "nil" tells a function that never ran
    // from one that counted, and clearing the stack keeps repeated calls from piling up values.
    static std::string Shakes() {
        lua_State* state = GetLuaState();
        lua_getglobal(state, "shakes");
        const std::string shakes = lua_isnil(state, -1) ? "nil" : std::to_string(lua_tointeger(state, -1));
        lua_settop(state, 0);
        return shakes;
    }
};

TEST_F(PlayerActionScriptHostTest, ACustomPartRunsItsPluginFunctionWhileTheHostLives) {
    {
        TPlayerActionScriptHost host;
        ASSERT_EQ(LoadPlugins(game, u""), 1);
        RunShake();
        RunShake();
        EXPECT_EQ(Shakes(), "2");
    }
    // The recorder starts after the host's block has closed, so the one expected line can only
    // come from this third run. The count staying at 2 shows that the plug-in's function was not
    // called again.
    LogRecorder log(LOG_ERROR);
    RunShake();
    EXPECT_EQ(Shakes(), "2");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no plugin registered action part 1000"), std::string::npos);
}

} // namespace
