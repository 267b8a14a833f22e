// Another game file replacing the running game in the player: the old game's Orvex units go with
// what their static constructors left in the process-wide handlers and hook lists, and the new
// game's units are compiled and their static constructors run, as at the first start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <lua.hpp>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TActionPartRef.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "lua/LuaState.h"
#include "platform/PathFunctions.h"
#include "player/game/TPlayerRuntime.h"
#include "player/gameclient/TGameClientSDK.h"
#include "player/input/TPlayerLoop.h"
#include "player/script/LuaPluginLoader.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/OrvexPluginParts.h"
#include "player/script/PlayerCommands.h"
#include "player/startup/PlayerWindow.h"
#include "player/startup/StartupScripts.h"
#include "runtime/control/TGameControl.h"
#include "script/commands/CommandSystem.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/library/OrvexPlugins.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/orvex/runtime/ScriptDelays.h"
#include "tests/glcontext/GLDriverLeaks.h"
#include "tests/platform/TempFolder.h"
#include "tests/player/OffscreenWindow.h"

namespace {

// The class named after its game counts the frames in the value "Ticks" of the game loaded and
// marks "Started" when its static constructor runs; each adds one text hook.
std::string GameSource(const std::string& name) {
    return "class " + name +
           "Lines : TextTextHook { void TextText(ActiveText text) { } }\n"
           "class " +
           name +
           " {\n"
           "  static {\n"
           "    Values.Index(\"Started\").Int = 1;\n"
           "    Qel.MainLoop += () { Value v = Values.Index(\"Ticks\"); v.Int = v.Int + 1; };\n"
           "    TextTextHookList lines = Game.TextTextHook;\n"
           "    lines += new " +
           name +
           "Lines();\n"
           "  }\n"
           "}\n";
}

class ReplaceGameScripts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreenGameWindow());
        for (const char* name : {"First", "Second"})
            WriteGame(name);
        ASSERT_EQ(LoadGame(game, folder.Engine("First.qed"), u"", 2, false, nullptr, nullptr), 1);
        RegisterPlayerCommands(&game, u"", u"");
        InstallOrvexPlayerNatives();
        ASSERT_EQ(RegisterBuiltinLibrary(game), 0);
    }
    void TearDown() override {
        ClearScriptDelays();
        ReleaseOrvexPlayerNatives();
        UnloadGameScripts();
        ReleaseOrvexPlugins();
        ClearLuaPluginParts();
        ReleaseBuiltinLibraryProject();
        ShutdownCommandSystem();
        DestroyGameWindow();
    }

    void StartRuntime(TPlayerRuntime& runtime) {
        runtime.Control().SetScriptMainLoop(&CallMainLoopHandler);
        RunStartupScripts(game.GetGameObject());
        runtime.StartGame();
        ASSERT_TRUE(runtime.Loop().RunPass());
    }
    void WriteGame(const char* name) {
        TQuelvarineGame written;
        MakeHallGame(written, name);
        for (const char* value : {"Started", "Ticks"})
            Named(written, TableId::Values, value)
                .SetInt(XmlId::ValueInt, 0, TQuelvarineObject::kQuietIfDifferent);
        AddContainer(written, written.GetGameObject(), XmlId::GameBlockContainers, "classes",
                     UnitOf(folder, name, "-p", GameSource(name)));
        Dress(written, name);
        ASSERT_TRUE(written.Save(folder.Engine(std::string(name) + ".qed"), nullptr));
    }
    // What a fixture adds to each game before it is written.
    virtual void Dress(TQuelvarineGame&, const char* /*name*/) {}
    int32_t Value(const char* name) {
        TQelObjRef value;
        return game.FindObjectByName(Utf8ToWxString(name), TableId::Values, value)
                   ? value.GetInt(XmlId::ValueInt)
                   : -1;
    }
    static bool Compiled(const char* name) {
        ClassDef** found = GameClassMap().Find(InternSymbol(name));
        return found && *found;
    }

    TempFolder folder;
    TQuelvarineGame game;
    TGameClientSDK clients;
};

TEST_F(ReplaceGameScripts, TheNewGameRunsItsOwnUnitsAndNothingOfTheOldOnesStays) {
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    TGameControl& control = runtime.Control();
    StartRuntime(runtime);
    ASSERT_TRUE(Compiled("First"));
    EXPECT_EQ(Value("Ticks"), 1);

    ASSERT_TRUE(control.ReplaceGame(u"Second.qed", true));
    ASSERT_TRUE(runtime.Loop().RunPass());
    ASSERT_EQ(game.GetGameObject().GetString(XmlId::GameGameName).ToUtf8(), "Second");
    EXPECT_EQ(Value("Started"), 1) << "the new game's static constructor ran";
    EXPECT_TRUE(Compiled("Second"));
    EXPECT_FALSE(Compiled("First"));
    EXPECT_EQ(TextTextHooks().size(), 1u);
    // One main-loop function counts each frame: the new game's.
    const int32_t ticks = Value("Ticks");
    ASSERT_TRUE(runtime.Loop().RunPass());
    EXPECT_EQ(Value("Ticks"), ticks + 1);
}

// The first game's plug-ins serve its custom part "Ring" (Lua) and load an Orvex class; the
// second game's serve "Knock" (Lua) at the same first custom id and "Tap" (Orvex).
class ReplaceGamePlugins : public ReplaceGameScripts {
protected:
    void SetUp() override {
        WritePlugin(folder, "bell", "registerActionPart('Ring', function() rung = true return false end, false)");
        WritePlugin(folder, "knocker", "registerActionPart('Knock', function() knocked = true return false end, false)");
        WriteOrvexPlugin(folder, "greeter", "class Greeter { bool Load() { return true; } }", "Greeter");
        WriteOrvexPlugin(folder, "tapper",
                         "class Tapper { bool Load() { Player.RegisterActionPart(\"Tap\","
                         "  (ActiveAction a, ActionPart p) { return false; }); return true; } }",
                         "Tapper");
        ReplaceGameScripts::SetUp();
        SetOrvexPluginHook(&LoadOrvexPlugin);
    }
    void TearDown() override {
        ReplaceGameScripts::TearDown();
        SetOrvexPluginHook(nullptr);
    }
    void Dress(TQuelvarineGame& written, const char* name) override {
        const bool first = std::string(name) == "First";
        written.GetGameObject().SetStringList(XmlId::GameCustomActionParts,
                                              first ? TStringList{"Ring"} : TStringList{"Knock", "Tap"}, 2);
        for (const char* plugin : first ? std::vector<const char*>{"bell", "greeter"}
                                        : std::vector<const char*>{"knocker", "tapper"})
            AddPlugin(written, plugin, true);
    }
    static bool LuaGlobalIsSet(const char* name) {
        lua_State* state = GetLuaState();
        lua_getglobal(state, name);
        const bool set = lua_toboolean(state, -1);
        lua_pop(state, 1);
        return set;
    }
};

TEST_F(ReplaceGamePlugins, TheNewGameServesItsPartsWithItsOwnPlugins) {
    ASSERT_EQ(LoadPlugins(game, ExtractDirectory(folder.Engine("First.qed"))), 2);
    TPlayerRuntime runtime(game, PlayerRenderer(), clients, true);
    StartRuntime(runtime);
    ASSERT_TRUE(HasLuaPluginPart(kFirstCustomPart));
    EXPECT_EQ(LoadedOrvexPlugins(), 1);
    EXPECT_EQ(OrvexPluginPartCount(), 0u);

    ASSERT_TRUE(runtime.Control().ReplaceGame(u"Second.qed", true));
    ASSERT_TRUE(runtime.Loop().RunPass());
    ASSERT_EQ(game.GetGameObject().GetString(XmlId::GameGameName).ToUtf8(), "Second");
    // The Orvex plug-in of the first game went; the second game's registered its part.
    EXPECT_EQ(LoadedOrvexPlugins(), 1);
    EXPECT_EQ(OrvexPluginPartCount(), 1u);
    // The first custom id is the second game's "Knock" now.
    ASSERT_TRUE(HasLuaPluginPart(kFirstCustomPart));
    CallLuaPluginPart(kFirstCustomPart, TQelObjRef(), TQelObjRef(), false);
    EXPECT_TRUE(LuaGlobalIsSet("knocked"));
    EXPECT_FALSE(LuaGlobalIsSet("rung"));
}

} // namespace
