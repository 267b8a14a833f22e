// qelplayer as a child process on a game whose start action calls Lua's os.exit: the player ends
// through its normal shutdown, in its order (the audio thread stops before the static
// destructors run), with the script's exit code.
#include <gtest/gtest.h>

#include "PlayerRunSupport.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(PlayerScriptExit, OsExitEndsThePlayerThroughItsShutdownWithTheCode) {
    TempFolder folder;
    TQuelvarineGame game;
    MakeHallGame(game, "ExitTest");
    const std::vector<Part> parts{
        {ActionCommand::ExecuteScript, {}, 0, 0, u"print('leaving')<br/>os.exit(3)<br/>print('still here')"}};
    game.GetGameObject().StoreLink(XmlId::GameStartAction, Action(game, "Start", parts), false, false);
    ASSERT_TRUE(game.Save(folder.Engine("game.qed"), nullptr));
    const std::string log = folder.Os("run.log");
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 3);
    const std::string text = ReadTextFile(log);
    EXPECT_TRUE(ContainsInOrder(text, {"qelplayer: the game starts", "leaving", "qelplayer: the game ended"}))
        << text;
    // The script stopped at the call (the failed chunk's source is logged, not run on).
    EXPECT_EQ(text.find(": still here"), std::string::npos) << text;
}

} // namespace
