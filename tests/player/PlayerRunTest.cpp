// qelplayer as a process on a game made here: its start action sets a value and pushes a
// click as an SDL event; the click's script handler starts an action that changes another value
// and quits. The log shows each step, and the player exits 0.
#include <gtest/gtest.h>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr int32_t kSetValue = 70, kExecuteScript = 138, kQuitGame = 55;

// The fixture game's project file.
void WriteGame(const wxString& path) {
    TQuelvarineGame game;
    MakeHallGame(game, "RunTest");
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef started = Named(game, TableId::Values, "Started");
    const TQelObjRef clicks = Named(game, TableId::Values, "Clicks");
    Action(game, "Clicked",
           {{kSetValue, clicks, 0, 7},
            {kExecuteScript, {}, 0, 0, u"print('clicks ' .. Values.Clicks.ValueInt)"},
            {kQuitGame, {}}});
    const TQelObjRef start = Action(
        game, "Start",
        {{kSetValue, started, 0, 1},
         {kExecuteScript, {}, 0, 0,
          u"print('started ' .. Values.Started.ValueInt .. ', scene ' .. game.CurrentScene.name .. ', ' .. game.CurrentCharacter.name)<br/>"
          u"function onClick(code, at) print('click ' .. tostring(code == eEvtMouseLeftButtonDown)) "
          u"startAction(Actions.Clicked) end<br/>"
          u"registerEventHandler('mouseEvent', 'onClick', {eEvtMouseLeftButtonDown})<br/>"
          u"createEvent('eEvtMouseLeftButtonDown')<br/>createEvent('eEvtMouseLeftButtonUp')"}});
    gameObject.StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(path, nullptr));
}

} // namespace

TEST(PlayerRun, AGameRunsFromItsStartActionThroughAPushedClickToItsQuit) {
    TempFolder folder;
    WriteGame(folder.Engine("game.qed"));
    const std::string log = folder.Os("run.log");
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 0);
    EXPECT_TRUE(ContainsInOrder(ReadTextFile(log), {"qelplayer: the game starts", "started 1, scene Hall, Hero",
                                                    "click true", "clicks 7", "qelplayer: the game ended"}));
}
