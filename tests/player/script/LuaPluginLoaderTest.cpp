// Plug-ins at start-up: Lua parts register custom action parts, Orvex parts go to their hook,
// and a failing plug-in neither stops the others nor unbalances the Lua stack.
#include "player/script/LuaPluginLoader.h"

#include <filesystem>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "data/model/ValueOperations.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// Each test stores plug-in objects under the game object, runs LoadPlugins with a temporary folder
// as engine path, and checks the returned count, the log lines and the parts that
// CallLuaPluginPart can reach. SetUp names two custom action parts, and a part's position in that
// list fixes its command id: Shake at index 0 answers to 1000 and IsSunny at index 1 to 1001. A
// script may register only names from this list.
class PluginTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{"Shake", "IsSunny"}, 2);
    }
    // Registered parts and the hook are reached through free functions, not through the fixture,
    // so they would carry over into the next test. The hook also captures a local of its test by
    // reference and must not be called after that test.
    void TearDown() override {
        ClearLuaPluginParts();
        SetOrvexPluginHook(nullptr);
        PlayerGameTest::TearDown();
    }

    // With an empty directory the Lua source is the data string itself; with a directory the data
    // stays empty and the source is read from plugins/<directory> below the engine path.
    TQelObjRef Plugin(const char* name, bool active, const std::string& data,
                      const wxString& directory = u"") {
        TQelObjRef plugin =
            game.CreateObject(TableId::Plugins, game.GetGameObject(), XmlId::GamePlugins, false);
        plugin.SetName(TUtf8String(name));
        plugin.SetBool(XmlId::PluginActive, active, 2);
        plugin.SetString(XmlId::PluginData, Utf8ToWxString(data), 2);
        plugin.SetString(XmlId::PluginDirectory, directory, 2);
        return plugin;
    }

    TempFolder folder;
};

TEST_F(PluginTest, LuaPluginsRegisterTheirActionParts) {
    // Two of the four registrations are valid. The unknown name and the 42 in place of a function
    // each log a line, yet neither stops the script, and the second leaves the earlier function
    // for Shake registered.
    Plugin(
        "weather", true,
        "registerActionPart('Shake', function(active, part) shaken = part ~= nil; return true end, false)\n"
        "registerActionPart('IsSunny', function() return false, false end, true)\n"
        "registerActionPart('Unknown', function() end, true)\n"
        "registerActionPart('Shake', 42, false)\n");
    Plugin("broken", true, "this is not lua");
    Plugin("asleep", true, "error('raised while loading')");
    // If this inactive plug-in ran, it would replace IsSunny by a function returning true, and the
    // check of sunny.condition below would fail.
    Plugin("off", false, "registerActionPart('IsSunny', function() return true, true end, true)");
    LogRecorder recorder(LOG_ERROR);
    lua_pushinteger(state, 7); // something of the caller's on the stack
    // Only weather counts: broken does not compile, asleep raises while it runs and off is
    // inactive.
    EXPECT_EQ(LoadPlugins(game, folder.Engine() + u"\\"), 1);
    EXPECT_EQ(lua_gettop(state), 1);
    lua_settop(state, 0);
    // The function exists for the plug-ins while they load and is gone from the globals
    // afterwards.
    EXPECT_EQ(Eval("registerActionPart"), "nil");
    EXPECT_EQ(recorder.Matching("registerActionPart: no custom action part is named Unknown").size(), 1u);
    EXPECT_EQ(recorder.Matching("registerActionPart: no function given for Shake").size(), 1u);
    EXPECT_EQ(recorder.Matching("Plugin broken could not be loaded").size(), 1u);
    EXPECT_EQ(recorder.Matching("Plugin asleep could not be loaded").size(), 1u);

    // The last argument of registerActionPart decides this: false for Shake makes a plain command,
    // true for IsSunny a condition.
    EXPECT_FALSE(TActionPartRef::IsIfCommand(1000));
    EXPECT_TRUE(TActionPartRef::IsIfCommand(1001));
    const TQelObjRef part = game.CreateObject(TableId::ActionParts, TQelObjRef(), -1, false);
    const TPluginPartOutcome shake = CallLuaPluginPart(1000, TQelObjRef(), part, false);
    EXPECT_TRUE(shake.registered && shake.succeeded && shake.wait);
    EXPECT_EQ(Eval("shaken"), "true");
    const TPluginPartOutcome sunny = CallLuaPluginPart(1001, TQelObjRef(), part, true);
    EXPECT_TRUE(sunny.registered && sunny.succeeded);
    EXPECT_FALSE(sunny.condition);
    // 1002 is one past the last custom part, so nothing is registered for it.
    EXPECT_FALSE(CallLuaPluginPart(1002, TQelObjRef(), part, false).registered);
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(PluginTest, UnpackedPluginsComeFromTheirFolder) {
    std::filesystem::create_directories(folder.Os("plugins/sun"));
    std::filesystem::create_directories(folder.Os("plugins/orvex"));
    WriteBytes(folder.Os("plugins/sun/player.lua"),
               "registerActionPart('IsSunny', function() return true, false end, true)");
    WriteBytes(folder.Os("plugins/orvex/plugin.oq"), "class Quake : Plugin {}");
    Plugin("sun", true, "", u"sun");
    Plugin("quake", true, "", u"orvex");
    Plugin("missing", true, "", u"nowhere");
    {
        LogRecorder recorder(LOG_WARNING);
        EXPECT_EQ(LoadPlugins(game, folder.Engine() + u"\\"), 1);
        EXPECT_EQ(recorder.Matching("Plugin quake needs the Orvex runtime and is left out").size(), 1u);
        EXPECT_EQ(recorder.Matching("Plugin missing has no player part").size(), 1u);
    }
    EXPECT_TRUE(HasLuaPluginPart(1001));

    // With the Orvex runtime: its answer decides.
    std::vector<std::string> sources;
    // The hook receives the text of plugin.oq, not its path. Since it answers false, quake is not
    // counted and the result stays at 1, for sun alone.
    SetOrvexPluginHook([&](const TQelObjRef&, const std::string&, const wxString& source) {
        sources.push_back(source.ToUtf8());
        return false;
    });
    EXPECT_EQ(LoadPlugins(game, folder.Engine() + u"\\"), 1);
    EXPECT_EQ(sources, std::vector<std::string>{"class Quake : Plugin {}"});
    EXPECT_EQ(lua_gettop(state), 0);
}

} // namespace
