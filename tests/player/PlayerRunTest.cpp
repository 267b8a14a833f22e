// qelplayer as a process on games made here. The start action moves the pointer onto an
// object and pushes clicks as SDL events, by a script or through the controller's virtual
// cursor: each press happens where the pointer is, the script's mouse handler hears it there
// and the object's action for that press runs; the last one quits. The log shows each step,
// and the player exits 0.
#include <gtest/gtest.h>

#include "PlayerRunSupport.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "runtime/actions/ActionCommand.h"
#include "tests/platform/TempFolder.h"

namespace {

// Execution types of object actions: immediate left click, immediate right click, wheel up.
constexpr int32_t kLeftClick = 7, kRightClick = 16, kWheelUp = 35;

// The mouse handler, registered for the left and right presses and the wheel up: prints each
// with the position it receives.
constexpr const char16_t* kMouseHandler =
    u"function onMouse(code, at) print('mouse ' .. code .. ' at ' .. at.x .. ',' .. at.y) end<br/>"
    u"registerEventHandler('mouseEvent', 'onMouse', "
    u"{eEvtMouseLeftButtonDown, eEvtMouseRightButtonDown, eEvtMouseWheelUp})";

// A 640x480 game: the hero in the hall with one object over 100..199 x 100..199 whose actions
// for a left click, a right click and a wheel up print the value they set; the wheel quits.
// The start action runs the script.
void PlayerRunWriteGame(const wxString& path, const char16_t* startScript) {
    TQuelvarineGame game;
    MakeHallGame(game, "RunTest");
    const TQelObjRef gameObject = game.GetGameObject();
    gameObject.SetPoint(XmlId::GameWindowResolution, wxPoint(640, 480), 2);
    const TQelObjRef hall = gameObject.GetLink(XmlId::GameFirstScene);
    const TQelObjRef box = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    box.SetName(TUtf8String("Box"));
    box.SetInt(XmlId::ObjectVisibility, 100, 2);
    box.SetInt(XmlId::ObjectDestVisibility, 100, 2);
    box.SetFloat(XmlId::ObjectScaleX, 1.0f, 2);
    box.SetFloat(XmlId::ObjectScaleY, 1.0f, 2);
    box.SetPointList(XmlId::ObjectPolygon, {{100, 100}, {199, 100}, {199, 199}, {100, 199}}, 2);
    const TQelObjRef clicks = Named(game, TableId::Values, "Clicks");
    const auto objectAction = [&](const char* name, int32_t type, int32_t value, bool quit) {
        std::vector<Part> parts{
            {ActionCommand::SetValue, clicks, 0, value},
            {ActionCommand::ExecuteScript, {}, 0, 0, u"print('clicks ' .. Values.Clicks.ValueInt)"}};
        if (quit) parts.push_back({ActionCommand::QuitGame, {}});
        const TQelObjRef action = Action(game, name, parts);
        action.SetInt(XmlId::ActionExecutionType, type, 2);
        box.AddLink(XmlId::ObjectActions, action, false);
    };
    objectAction("Left", kLeftClick, 7, false);
    objectAction("Right", kRightClick, 16, false);
    objectAction("Wheel", kWheelUp, 35, true);
    const TQelObjRef start =
        Action(game, "Start",
               {{ActionCommand::ExecuteScript,
                 {},
                 0,
                 0,
                 u"print('started, scene ' .. game.CurrentScene.name .. ', ' .. game.CurrentCharacter.name)"},
                {ActionCommand::ExecuteScript, {}, 0, 0, kMouseHandler},
                {ActionCommand::ExecuteScript, {}, 0, 0, startScript}});
    gameObject.StoreLink(XmlId::GameStartAction, start, false, false);
    ASSERT_TRUE(game.Save(path, nullptr));
}

std::string PlayerRunPlay(const char16_t* startScript) {
    TempFolder folder;
    PlayerRunWriteGame(folder.Engine("game.qed"), startScript);
    const std::string log = folder.Os("run.log");
    EXPECT_EQ(RunPlayer(folder, {"-w", "-lf", log, folder.Os("game.qed")}), 0);
    return ReadTextFile(log);
}

} // namespace

// The pointer set by the script; a moment later the left button, the right button and the
// wheel, none of which has a place of its own.
TEST(PlayerRun, AGameRunsFromItsStartActionThroughAPushedClickToItsQuit) {
    const std::string log =
        PlayerRunPlay(u"setCursorPos({x=150,y=150})<br/>"
                      u"setDelay(300, function() createEvent('eEvtMouseLeftButtonDown') "
                      u"createEvent('eEvtMouseLeftButtonUp') createEvent('eEvtMouseRightButtonDown') "
                      u"createEvent('eEvtMouseRightButtonUp') createEvent('eEvtMouseWheelUp') end)");
    // The handlers hear the presses as they are handled; the actions they start run after.
    EXPECT_TRUE(ContainsInOrder(log, {"qelplayer: the game starts", "started, scene Hall, Hero",
                                      "mouse 3 at 150,150", "mouse 8 at 150,150", "mouse 12 at 150,150",
                                      "clicks 7", "clicks 16", "clicks 35", "qelplayer: the game ended"}))
        << log;
    EXPECT_EQ(log.find("at 0,0"), std::string::npos) << log;
}

// The script steers the virtual cursor with a stick from (50, 50) until it reaches x 150, then
// pushes a controller button; the key handler turns the button into a left click.
TEST(PlayerRun, AControllerButtonClicksWhereTheVirtualCursorStands) {
    const std::string log =
        PlayerRunPlay(u"function onKey(kind, text, key) "
                      u"if kind == eEvtControllerKeyDown and key == 0 then "
                      u"local at = getCursorPos() print('pad button at ' .. at.x .. ',' .. at.y) "
                      u"createEvent('eEvtMouseLeftButtonDown') createEvent('eEvtMouseLeftButtonUp') "
                      u"createEvent('eEvtMouseWheelUp') end "
                      u"return false end<br/>"
                      u"registerEventHandler('keyEvent', 'onKey')<br/>"
                      u"function steer() local at = getCursorPos() "
                      u"if moving and at.x >= 150 then moving = false "
                      u"createEvent('eEvtControllerAxisMouseMove', {x=0,y=0}, 8000, 7000) "
                      u"createEvent('eEvtControllerKeyDown', {x=0,y=0}, 0, 0) end end<br/>"
                      u"registerEventHandler('mainLoop', 'steer')<br/>"
                      u"setCursorPos({x=50,y=50})<br/>"
                      u"setDelay(300, function() moving = true "
                      u"createEvent('eEvtControllerAxisMouseMove', {x=10000,y=10000}, 8000, 7000) end)");
    EXPECT_TRUE(
        ContainsInOrder(log, {"qelplayer: the game starts", "pad button at 150,150", "mouse 3 at 150,150",
                              "mouse 12 at 150,150", "clicks 7", "clicks 35", "qelplayer: the game ended"}))
        << log;
    EXPECT_EQ(log.find("at 0,0"), std::string::npos) << log;
}
