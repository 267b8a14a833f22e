#include "ControlTestFixture.h"

#include "runtime/control/TSceneActionArea.h"

TEST_F(ControlTest, SkipTextFinishesTransitionsFirstThenRemovesTheText) {
    game.GetGameObject().SetBool(XmlId::GameSkipTextTransitionFirst, true, 2);
    control.AddEngineEventHandler(u"events");
    const int32_t id = control.ShowText(u"Hello", TQelObjRef());
    systems.transitionsRunning = 2;
    control.SkipText();
    EXPECT_NE(control.FindRunningText(id), nullptr);
    EXPECT_EQ(Only(Frame(), "Event"), std::vector<std::string>{"Event events TextTransitionSkipped "});
    control.SkipText();
    EXPECT_EQ(control.FindRunningText(id), nullptr);
    EXPECT_TRUE(Only(Frame(), "Event").empty());

    // Without the game's setting the first skip removes the text at once.
    game.GetGameObject().SetBool(XmlId::GameSkipTextTransitionFirst, false, 2);
    control.ShowText(u"Again", TQelObjRef());
    systems.transitionsRunning = 1;
    control.SkipText();
    EXPECT_FALSE(control.IsTextShown());
}

TEST_F(ControlTest, TextKinds) {
    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    TQelObjRef door = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    EXPECT_TRUE(control.IsIdle());
    const int32_t line = control.ShowText(u"I am here", hero);
    EXPECT_TRUE(control.IsCharacterTalking(hero));
    EXPECT_FALSE(control.HasNarrationText());
    EXPECT_FALSE(control.IsIdle());
    EXPECT_EQ(control.ShowBackgroundText(u"mumble", hero), 0); // not while the speaker talks
    control.RemoveText(line);
    EXPECT_NE(control.ShowBackgroundText(u"mumble", hero), 0);
    EXPECT_FALSE(control.IsTextShown()); // background texts do not count
    const int32_t first = control.ShowObjectText(u"Closed", door);
    const int32_t second = control.ShowObjectText(u"Locked", door);
    EXPECT_EQ(control.FindRunningText(first), nullptr); // replaced
    ASSERT_NE(control.FindRunningText(second), nullptr);
    EXPECT_EQ(control.FindRunningText(second)->text, u"Locked");
    control.RemoveObjectTexts(door);
    EXPECT_EQ(control.FindRunningText(second), nullptr);
    control.ShowText(u"Once upon a time", TQelObjRef());
    EXPECT_TRUE(control.HasNarrationText());
}

TEST_F(ControlTest, DialogsStartOnceAndEndTwiceSafely) {
    TQelObjRef talk = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    TQelObjRef other = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    EXPECT_TRUE(control.StartDialog(talk));
    EXPECT_FALSE(control.StartDialog(other));
    EXPECT_EQ(control.GetRunningDialog(), talk);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameDialog), talk);
    control.EndDialog();
    control.EndDialog();
    EXPECT_TRUE(control.GetRunningDialog().IsEmpty());
    EXPECT_TRUE(game.GetGameObject().GetLink(XmlId::GameDialog).IsEmpty());
    EXPECT_TRUE(control.StartDialog(other));
}

TEST_F(ControlTest, SceneChangesAndCharacterMoves) {
    TQelObjRef hall = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef menu = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    TSceneControl& scenes = control.GetSceneControl();
    scenes.ChangeScene(TQelObjRef()); // nothing
    EXPECT_TRUE(control.GetCurrentScene().IsEmpty());
    scenes.ChangeScene(hall);
    EXPECT_EQ(control.GetCurrentScene(), hall);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameCurrentScene), hall);
    scenes.ShowScene(menu, true);
    EXPECT_EQ(scenes.GetLastNonMenuScene(), hall);
    scenes.ChangeScene(hall);
    EXPECT_TRUE(scenes.LeftWasMenu());
    EXPECT_EQ(scenes.GetLastNonMenuScene(), hall); // the menu never becomes the last scene

    scenes.ShowScene(menu, true);
    door.SetPoint(XmlId::ObjectPosition, wxPoint(320, 400), 2);
    door.SetInt(XmlId::ObjectDirection, 90, 2);
    scenes.MoveCharacterToObject(TQelObjRef(), door, -1);
    EXPECT_EQ(control.GetCurrentScene(), hall);
    std::optional<TCharacterMove> move = scenes.TakeCharacterMove();
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->object, door);
    EXPECT_EQ(move->position.x, 320);
    EXPECT_EQ(move->direction, 90);
    EXPECT_FALSE(scenes.TakeCharacterMove().has_value());
    scenes.MoveCharacterToObject(TQelObjRef(), door, 180);
    EXPECT_EQ(scenes.TakeCharacterMove()->direction, 180);
    TQelObjRef loose = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    scenes.ShowScene(menu, true);
    scenes.MoveCharacterToObject(TQelObjRef(), loose, -1); // no scene: nothing
    EXPECT_FALSE(scenes.TakeCharacterMove().has_value());
    EXPECT_EQ(control.GetCurrentScene(), menu);

    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    EXPECT_EQ(control.GetCharacter(TQelObjRef()), TQelObjRef());
    control.SetCurrentCharacter(hero);
    EXPECT_EQ(control.GetCharacter(TQelObjRef()), hero);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameCurrentCharacter), hero);
}

TEST_F(ControlTest, ActionAreasContainByBoundsThenEvenOdd) {
    TQelObjRef hall = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef area = game.CreateObject(TableId::ActionAreas, hall, XmlId::SceneActionAreas, false);
    // A 100 x 100 square with a 20 x 20 hole, then a triangle to the right.
    const TPointList points = {{0, 0},    {100, 0},   {100, 100},      {0, 100},  {-10000, -10000},
                               {40, 40},  {60, 40},   {60, 60},        {40, 60},  {-10000, -10000},
                               {200, 0},  {300, 0},   {200, 100}};
    area.SetPointList(XmlId::ActionAreaPolygon, points, 2);
    TSceneActionArea record(area);
    const std::pair<wxPoint, bool> cases[] = {
        {{10, 10}, true},    {{50, 50}, false},  // the hole
        {{210, 10}, true},   {{290, 90}, false}, // inside the bounds, outside the triangle
        {{301, 50}, false},  {{-1, 50}, false},   {{150, 101}, false},
    };
    for (const auto& [point, inside] : cases) EXPECT_EQ(record.Contains(point), inside) << point.x << "," << point.y;

    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    EXPECT_FALSE(record.AppliesTo(hero, hall));
    hero.StoreLink(XmlId::CharacterScene, hall, false, false);
    EXPECT_TRUE(record.AppliesTo(hero, hall));
    EXPECT_FALSE(record.AppliesTo(hero, TQelObjRef()));
    record.anyScene = true;
    EXPECT_TRUE(record.AppliesTo(hero, TQelObjRef()));
}

TEST(GameController, AxesAndTheZeroDivisor) {
    TGameController pad;
    struct Case {
        wxPoint position;
        int32_t threshold, acceleration;
        wxPoint velocity;
    };
    const Case cases[] = {
        {{8000, -8000}, 3000, 1000, {4, -4}},
        {{2000, 9000}, 3000, 1000, {0, 4}},
        {{32767, 32767}, 0, 0, {0, 0}},       // the defaults: no division by zero
        {{32767, -32767}, 1000, 2000, {0, 0}}, // a negative divisor
    };
    for (const Case& c : cases) {
        pad.SetCursorAxisVelocity(c.position, c.threshold, c.acceleration);
        EXPECT_EQ(pad.GetCursorVelocity().x, c.velocity.x);
        EXPECT_EQ(pad.GetCursorVelocity().y, c.velocity.y);
    }
    pad.SetCursorAxisVelocity({8000, -8000}, 3000, 1000);
    const wxPoint moved = pad.MoveVirtualCursor({638, 2}, {640, 480});
    EXPECT_EQ(moved.x, 639);
    EXPECT_EQ(moved.y, 0);

    pad.SetCharacterMoveAxis({5000, 100}, 1000);
    EXPECT_EQ(pad.GetCharacterMoveAxis().x, 5000);
    EXPECT_EQ(pad.GetCharacterMoveAxis().y, 0);
    EXPECT_FALSE(pad.TakeMoveStopped());
    pad.SetCharacterMoveAxis({500, 100}, 1000);
    EXPECT_TRUE(pad.TakeMoveStopped());
    EXPECT_FALSE(pad.TakeMoveStopped());
}
