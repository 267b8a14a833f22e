// qelplayer as a process on an unpacked game with a Lua plug-in in its "plugins" folder: the
// plug-in's action part runs in the start action; an inactive plug-in is not loaded.
#include <gtest/gtest.h>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/DeepJson.h"

// The 3 in the start action's table is stored as the part's ActionPartInt, saved into game.qed,
// read back by the player in its own process and handed to the Lua function as part.ActionPartInt.
// So "ring 3" in the log proves that whole path, not only that the plug-in was loaded.
TEST(PlayerPluginRun, ALuaPluginsPartRunsInTheStartAction) {
    TempFolder folder;
    WritePlugin(folder, "bell",
                "registerActionPart('Ring', function(action, part) print('ring ' .. part.ActionPartInt) "
                "return false end, false)");
    // The printed text has to keep the words "inactive plug-in", because the check at the end
    // looks for exactly those to tell that this script ran.
    WritePlugin(folder, "asleep", "print('the inactive plug-in ran')");
    TQuelvarineGame game;
    MakeHallGame(game, "PluginTest");
    // The name must equal the one the plug-in passes to registerActionPart. It is the list's first
    // entry, and the start action calls it by the command kFirstCustomPart.
    game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{"Ring"}, 2);
    AddPlugin(game, "bell", true);
    AddPlugin(game, "asleep", false);
    // QuitGame comes last, so the custom part runs before it. Without it nothing here ends the
    // game, and RunPlayer would kill the player after a minute and return -1.
    const TQelObjRef start =
        Action(game, "Start", {{kFirstCustomPart, {}, 3}, {ActionCommand::QuitGame, {}}});
    game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));

    const std::string log = folder.Os("run.log");
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 0);
    const std::string text = ReadTextFile(log);
    EXPECT_TRUE(ContainsInOrder(text, {"qelplayer: the game starts", "ring 3", "qelplayer: the game ended"}));
    EXPECT_EQ(text.find("inactive plug-in"), std::string::npos) << text;
    EXPECT_EQ(text.find("no plugin registered"), std::string::npos) << text;
}

// Side by side with a Lua plug-in: an Orvex plug-in made from its component's configuration
// (a value, and an object through the component's links, as the editor's settings sheet stores
// them) loads; one whose Load answers false is dropped; an ill-typed one is logged with its line.
TEST(PlayerPluginRun, OrvexPluginsLoadBesideLuaPlugins) {
    TempFolder folder;
    WritePlugin(folder, "bell", "registerActionPart('Ring', function(action, part) print('ring') return false end, false)");
    // The constructor's parameter names, greeting and place, are the keys of the component's data
    // set below; renaming one side alone breaks the match.
    WriteOrvexPlugin(folder, "greeter",
                     "class Greeter { string greeting; Scene place;\n"
                     "  Greeter(string greeting, Scene place) { this.greeting = greeting; this.place = place; }\n"
                     "  bool Load() { Debug.Print(greeting + \" from Orvex in \" + place.Name); return true; } }",
                     "Greeter");
    // It prints before it answers false, so the log separates a Load that ran and refused from one
    // that was never called.
    WriteOrvexPlugin(folder, "sleepy", "class Sleepy { bool Load() { Debug.Print(\"sleepy tried\"); return false; } }",
                     "Sleepy");
    WriteOrvexPlugin(folder, "typo", "class Typo {\n  int Count() { return \"three\"; } }", "Typo");
    // The brackets make an empty greeting visible: an unconfigured plug-in prints "deep []".
    WriteOrvexPlugin(folder, "deep",
                     "class Deep { string greeting; Deep(string greeting) { this.greeting = greeting; }\n"
                     "  bool Load() { Debug.Print(\"deep [\" + greeting + \"]\"); return true; } }",
                     "Deep");
    TQuelvarineGame game;
    MakeHallGame(game, "PluginTest");
    game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{"Ring"}, 2);
    AddPlugin(game, "bell", true);
    // The log is expected to report greeter, sleepy, typo and deep in the order in which they are
    // added here, so a new plug-in's line belongs at the matching place in the expected list.
    const TQelObjRef greeter = AddPlugin(game, "greeter", true);
    const TQelObjRef component = game.CreateObject(TableId::Components, greeter, XmlId::PluginComponent, false);
    // The 0 for place is not a value of its own but an index into the component's links. Link 0 is
    // the first scene, Hall, so Load prints "hello from Orvex in Hall".
    component.SetString(XmlId::ComponentData, wxString(u"{'greeting':'hello','place':0}"), 2);
    component.SetLinks(XmlId::ComponentLinks, {game.GetGameObject().GetLink(XmlId::GameFirstScene)}, false);
    AddPlugin(game, "sleepy", true);
    AddPlugin(game, "typo", true);
    // Settings nested past any the editor writes are not read: the plug-in loads unconfigured.
    const TQelObjRef deep = AddPlugin(game, "deep", true);
    // The greeting 'hi' stands ahead of the deep nesting on purpose: since "deep []" is expected
    // and not "deep [hi]", data refused for its depth must leave nothing behind, not even the
    // values before the deep spot.
    game.CreateObject(TableId::Components, deep, XmlId::PluginComponent, false)
        .SetString(XmlId::ComponentData, Utf8ToWxString("{'greeting':'hi','x':" + MillionOpenBrackets()), 2);
    const TQelObjRef start = Action(game, "Start", {{kFirstCustomPart, {}}, {ActionCommand::QuitGame, {}}});
    game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));

    const std::string log = folder.Os("run.log");
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 0);
    const std::string text = ReadTextFile(log);
    // The four Orvex results stand before "the game starts", which also checks that plug-ins load
    // before the start action runs.
    EXPECT_TRUE(ContainsInOrder(text, {"hello from Orvex in Hall", "sleepy tried", "Plugin sleepy did not load",
                                       "line 2: ", "return \"three\"", "#", "Plugin typo could not be compiled",
                                       "deep []",
                                       "qelplayer: the game starts", "ring", "qelplayer: the game ended"}))
        << text;
}

// An Orvex plug-in registers its part while it loads; the start action runs it.
TEST(PlayerPluginRun, AnOrvexPluginsPartRunsInTheStartAction) {
    TempFolder folder;
    // The registered function prints for the number 7 alone, so "knock 7" appears just when the
    // part's number from the start action reaches p.Int.
    WriteOrvexPlugin(folder, "knocker",
                     "class Knocker { bool Load() {"
                     "  Player.RegisterActionPart(\"Knock\", (ActiveAction a, ActionPart p) {"
                     "  if (p.Int == 7) { Debug.Print(\"knock 7\"); } return false; }); return true; } }",
                     "Knocker");
    TQuelvarineGame game;
    MakeHallGame(game, "PluginTest");
    game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{"Knock"}, 2);
    AddPlugin(game, "knocker", true);
    const TQelObjRef start = Action(game, "Start", {{kFirstCustomPart, {}, 7}, {ActionCommand::QuitGame, {}}});
    game.GetGameObject().StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));

    const std::string log = folder.Os("run.log");
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 0);
    const std::string text = ReadTextFile(log);
    EXPECT_TRUE(ContainsInOrder(text, {"qelplayer: the game starts", "knock 7", "qelplayer: the game ended"})) << text;
    EXPECT_EQ(text.find("no plugin registered"), std::string::npos) << text;
}
