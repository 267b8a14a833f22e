// qelplayer as a process on an unpacked game with a Lua plug-in in its "plugins" folder: the
// plug-in's action part runs in the start action; an inactive plug-in is not loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr int32_t kFirstCustomPart = 1000;

void WritePlugin(const TempFolder& folder, const char* directory, const char* text) {
    const std::filesystem::path path = std::filesystem::path(folder.Os("plugins")) / directory;
    std::filesystem::create_directories(path);
    std::ofstream(path / "player.lua") << text;
}

void AddPlugin(TQuelvarineGame& game, const char* directory, bool active) {
    const TQelObjRef plugin =
        game.CreateObject(TableId::Plugins, game.GetGameObject(), XmlId::GamePlugins, false);
    plugin.SetName(TUtf8String(directory));
    plugin.SetBool(XmlId::PluginActive, active, 2);
    plugin.SetString(XmlId::PluginDirectory, Utf8ToWxString(directory), 2);
}

} // namespace

TEST(PlayerPluginRun, ALuaPluginsPartRunsInTheStartAction) {
    TempFolder folder;
    WritePlugin(folder, "bell",
                "registerActionPart('Ring', function(action, part) print('ring ' .. part.ActionPartInt) "
                "return false end, false)");
    WritePlugin(folder, "asleep", "print('the inactive plug-in ran')");
    TQuelvarineGame game;
    MakeHallGame(game, "PluginTest");
    game.GetGameObject().SetStringList(XmlId::GameCustomActionParts, TStringList{"Ring"}, 2);
    AddPlugin(game, "bell", true);
    AddPlugin(game, "asleep", false);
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
