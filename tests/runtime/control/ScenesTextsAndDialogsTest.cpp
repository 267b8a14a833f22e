/*
 * Drives the runtime control through running texts, dialogs, scene changes and dialog mouse input,
 * and checks action areas and the game controller directly. The fixture supplies control and game:
 * a test creates the objects it needs in game, acts through control, then compares control's
 * answers with the links and state objects kept in game. Events and timed text endings are
 * observed by stepping Frame. Many checks build on the state left by the step before, so the order
 * of statements within a test matters.
 */
#include "ControlTestFixture.h"

#include "runtime/control/TSceneActionArea.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/texts/TGText.h"

TEST_F(ControlTest, SkipTextFinishesTransitionsFirstThenTakesTheNextLine) {
    // With this setting on, a skip during a transition only completes it: the line stays and one
    // event is raised. Only the next skip moves on, so this two-line text takes three skips to
    // disappear.
    game.GetGameObject().SetBool(XmlId::GameSkipTextTransitionFirst, true, 2);
    control.AddEngineEventHandler(u"events");
    // The p tag splits the text into two lines, and the current text is the bare line without
    // markup. One TGText steps through both lines, so the same pointer is read again after the
    // second skip.
    const TQelObjRef hello = Text("<t Fade d=2>Hello</t><p>Bye");
    TGText* text = control.ShowText(hello, TQelObjRef());
    ASSERT_NE(text, nullptr);
    control.SkipText();
    EXPECT_EQ(text->GetString(XmlId::TextCurrentText), wxString(u"Hello"));
    // The skip's event is read from what the next Frame returns, addressed to the handler name
    // registered above.
    EXPECT_EQ(Only(Frame(), "Event"), std::vector<std::string>{"Event events TextTransitionSkipped "});
    control.SkipText(); // the transition is over: the next line
    EXPECT_EQ(text->GetString(XmlId::TextCurrentText), wxString(u"Bye"));
    EXPECT_TRUE(Only(Frame(), "Event").empty());
    control.SkipText(); // past the last line the text ends and goes
    EXPECT_EQ(control.FindRunningText(hello), nullptr);
    EXPECT_TRUE(control.GetRunningTexts().empty());

    // Without the game's setting the first skip ends a one-line text at once.
    game.GetGameObject().SetBool(XmlId::GameSkipTextTransitionFirst, false, 2);
    // The fade has not finished here either, but with the setting off the skip neither stops at
    // the transition nor raises its event.
    control.ShowText(Text("<t Fade d=2>Again</t>"), TQelObjRef());
    control.SkipText();
    EXPECT_FALSE(control.IsTextShown());
    EXPECT_TRUE(Only(Frame(), "Event").empty());
}

TEST_F(ControlTest, TextKinds) {
    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    TQelObjRef door = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    const TQelObjRef here = Text("I am here"), mumble = Text("mumble"), closed = Text("Closed"),
                     locked = Text("Locked"), once = Text("Once upon a time");
    EXPECT_TRUE(control.IsIdle());
    TGText* line = control.ShowText(here, hero);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLink(XmlId::TextOwner), hero); // no runtime character: still his line
    EXPECT_TRUE(control.IsCharacterTalking(hero));
    EXPECT_TRUE(control.IsTextShown(here));
    EXPECT_FALSE(control.HasNarrationText());
    EXPECT_FALSE(control.IsIdle());
    // A background text is refused with null while its speaker has a foreground line. The same
    // call succeeds below once that line is removed.
    EXPECT_EQ(control.ShowBackgroundText(mumble, hero), nullptr); // not while the speaker talks
    control.RemoveText(here);
    EXPECT_FALSE(control.IsCharacterTalking(hero));
    EXPECT_NE(control.ShowBackgroundText(mumble, hero), nullptr);
    EXPECT_FALSE(control.IsTextShown()); // background texts do not count
    // A background text makes its owner count as talking even though IsTextShown ignores it, so
    // the two queries can disagree.
    EXPECT_TRUE(control.IsCharacterTalking(hero));
    control.ShowObjectText(closed, door, 0, TQelObjRef(), wxPoint(5, 6), false, false);
    // An object holds one text at a time. Showing a different text for the same door ends the
    // first, so the replacement goes by owner and not by text.
    TGText* second = control.ShowObjectText(locked, door, 2, TQelObjRef(), wxPoint(5, 6), false, false);
    EXPECT_EQ(control.FindRunningText(closed), nullptr); // replaced
    ASSERT_EQ(control.FindRunningText(locked), second);
    EXPECT_EQ(second->GetString(XmlId::TextCurrentText), wxString(u"Locked"));
    EXPECT_EQ(second->GetPoint(XmlId::TextPosition), wxPoint(5, 6));
    EXPECT_EQ(second->GetInt(XmlId::TextAlignment), 2);
    control.RemoveObjectTexts(door);
    EXPECT_EQ(control.FindRunningText(locked), nullptr);
    control.ShowText(once, TQelObjRef());
    // Narration is a text without an owner; the hero's own line above did not count as one.
    EXPECT_TRUE(control.HasNarrationText());
    // Every running text has its own state object, which goes with it.
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveTexts), 2);
    control.RemoveText(once);
    control.RemoveText(mumble);
    EXPECT_EQ(game.GetObjectCount(TableId::ActiveTexts), 0);
}

TEST_F(ControlTest, AnObjectTextIsDrawnByItsOwnersEntity) {
    TQelObjRef sign = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t entity = registry.Create();
    // The object pointer stored on the entity is what ties it to the sign. It must be in place
    // before the text is shown for the text to be attached straight away.
    registry.Emplace<TQuelvarineObject*>(entity, sign.Get());
    TGText* text = control.ShowObjectText(Text("Open"), sign, 0, TQelObjRef(), wxPoint(0, -20), true, false);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(registry.Has<RText>(entity));
    EXPECT_EQ(registry.Get<RText>(entity).text, text);
    EXPECT_EQ(text->GetRenderEntity(), int32_t(entity));
    EXPECT_TRUE(text->IsScaled());
    // Removing the text also takes the RText component off, so the entity keeps no pointer to a
    // text that has ended. The entity itself stays until it is destroyed.
    control.RemoveObjectTexts(sign);
    EXPECT_FALSE(registry.Has<RText>(entity));
    // The old entity has to go first, or the sign would still have one and the case below would
    // not start without an entity.
    registry.Destroy(entity);

    // Shown before its owner had an entity, the text is attached once the entity exists.
    TGText* early = control.ShowObjectText(Text("Later"), sign, 0, TQelObjRef(), wxPoint(0, 0), false, false);
    // A render entity of -1 means the text is not attached yet, which is why the id is compared as
    // a signed number above.
    EXPECT_EQ(early->GetRenderEntity(), -1);
    const uint32_t built = registry.Create();
    registry.Emplace<TQuelvarineObject*>(built, sign.Get());
    // This call looks for the owners' entities again, so it has to come after the new entity has
    // received its object pointer.
    control.AttachTextToObject();
    ASSERT_TRUE(registry.Has<RText>(built));
    EXPECT_EQ(registry.Get<RText>(built).text, early);
    control.RemoveObjectTexts(sign);
    registry.Destroy(built);
}

TEST_F(ControlTest, TextsEndByTimeInTheFrameAndAnEmptyTextShowsNothing) {
    const TQelObjRef hi = Text("Hi"); // two characters: 260 ms
    control.ShowText(hi, TQelObjRef());
    Frame(200);
    EXPECT_TRUE(control.IsTextShown(hi));
    // The frame times add up: 200 is still under 260, while 200 + 100 = 300 is past it, and the
    // text goes without any skip or removal.
    Frame(100);
    EXPECT_FALSE(control.IsTextShown(hi));
    EXPECT_TRUE(control.GetRunningTexts().empty());
    EXPECT_EQ(control.ShowText(Text(""), TQelObjRef()), nullptr);
    EXPECT_TRUE(control.GetRunningTexts().empty());
}

TEST_F(ControlTest, DialogsStartOnceAndEndTwiceSafely) {
    TQelObjRef talk = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    TQelObjRef other = game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false);
    EXPECT_TRUE(control.StartDialog(talk));
    // A second dialog is refused while one runs, and the running one stays in place both in
    // control and in the game object's link.
    EXPECT_FALSE(control.StartDialog(other));
    EXPECT_EQ(control.GetRunningDialog(), talk);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameDialog), talk);
    control.EndDialog();
    // Ending with no dialog running changes nothing. The dialog refused earlier can then start, so
    // the refusal left nothing behind.
    control.EndDialog();
    EXPECT_TRUE(control.GetRunningDialog().IsEmpty());
    EXPECT_TRUE(game.GetGameObject().GetLink(XmlId::GameDialog).IsEmpty());
    EXPECT_TRUE(control.StartDialog(other));
}

TEST_F(ControlTest, SceneChangesAndCharacterMoves) {
    TQelObjRef hall = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    TQelObjRef menu = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
    // Creating the door under the hall's object list is what lets a move to the door find its
    // scene later.
    TQelObjRef door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    TSceneControl& scenes = control.GetSceneControl();
    scenes.ChangeScene(TQelObjRef()); // nothing
    EXPECT_TRUE(control.GetCurrentScene().IsEmpty());
    scenes.ChangeScene(hall);
    EXPECT_EQ(control.GetCurrentScene(), hall);
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameCurrentScene), hall);
    // Both scenes are created alike, so it is this call that makes one count as a menu: the hall
    // stays the last non-menu scene, and leaving the menu is reported by LeftWasMenu.
    scenes.ShowScene(menu, true);
    EXPECT_EQ(scenes.GetLastNonMenuScene(), hall);
    scenes.ChangeScene(hall);
    EXPECT_TRUE(scenes.LeftWasMenu());
    EXPECT_EQ(scenes.GetLastNonMenuScene(), hall); // the menu never becomes the last scene

    // Back to the menu first, so that the scene change made by the move can be seen.
    scenes.ShowScene(menu, true);
    door.SetPoint(XmlId::ObjectPosition, wxPoint(320, 400), 2);
    door.SetInt(XmlId::ObjectDirection, 90, 2);
    // A direction of -1 takes the object's own, here 90; the later call with 180 overrides it. The
    // move also switches to the door's scene.
    scenes.MoveCharacterToObject(TQelObjRef(), door, -1);
    EXPECT_EQ(control.GetCurrentScene(), hall);
    std::optional<TCharacterMove> move = scenes.TakeCharacterMove();
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->object, door);
    EXPECT_EQ(move->position.x, 320);
    EXPECT_EQ(move->direction, 90);
    // Taking the move clears it, so each request is handed over once.
    EXPECT_FALSE(scenes.TakeCharacterMove().has_value());
    scenes.MoveCharacterToObject(TQelObjRef(), door, 180);
    EXPECT_EQ(scenes.TakeCharacterMove()->direction, 180);
    TQelObjRef loose = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    scenes.ShowScene(menu, true);
    scenes.MoveCharacterToObject(TQelObjRef(), loose, -1); // no scene: nothing
    EXPECT_FALSE(scenes.TakeCharacterMove().has_value());
    EXPECT_EQ(control.GetCurrentScene(), menu);

    TQelObjRef hero = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
    // An empty reference stands for the current character, so the answer is empty until one is
    // set.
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
    // The hero has no scene yet. An area applies when the character is in the scene asked about;
    // anyScene, set below, drops that condition.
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
    // Each axis gives position / (threshold - acceleration), truncated: 8000 / 2000 = 4 and 9000 /
    // 2000 = 4. An axis below the threshold gives 0, as 2000 does against 3000, and so does a
    // divisor of zero or less.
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
    // The last case left the velocity at zero, so it is set to (4, -4) again. The cursor would
    // reach (642, -2) and is clamped to the last pixel inside 640 x 480.
    pad.SetCursorAxisVelocity({8000, -8000}, 3000, 1000);
    const wxPoint moved = pad.MoveVirtualCursor({638, 2}, {640, 480});
    EXPECT_EQ(moved.x, 639);
    EXPECT_EQ(moved.y, 0);

    pad.SetCharacterMoveAxis({5000, 100}, 1000);
    EXPECT_EQ(pad.GetCharacterMoveAxis().x, 5000);
    EXPECT_EQ(pad.GetCharacterMoveAxis().y, 0);
    EXPECT_FALSE(pad.TakeMoveStopped());
    // Both axes now fall below the threshold after a movement, which raises the stop flag once.
    // While x was still at 5000 there was no stop to take.
    pad.SetCharacterMoveAxis({500, 100}, 1000);
    EXPECT_TRUE(pad.TakeMoveStopped());
    EXPECT_FALSE(pad.TakeMoveStopped());
}

TEST_F(ControlTest, WhileADialogRunsItsBoxTakesTheClicksAndTheWheel) {
    RecordingDialogDisplay box;
    control.SetDialogDisplay(&box);
    control.SetCursorPosition({30, 40});
    EXPECT_FALSE(control.HandleTextAndDialogMouse(3)); // no dialog: the game's click
    ASSERT_TRUE(control.StartDialog(game.CreateObject(TableId::Dialogs, TQelObjRef(), -1, false)));
    box.calls.clear();
    // A null call means the box sees only the hover test. Code 1 is hovered too but not taken, so
    // a recorded hover does not mean the click was consumed.
    const struct {
        int32_t code;
        bool taken;
        const char* call; // after the hover test
    } cases[] = {{3, true, "Select"}, {4, true, nullptr},  {8, true, nullptr},     {1, false, nullptr},
                 {12, true, "Wheel 12"}, {13, true, "Wheel 13"}, {2, true, "Select"}};
    for (const auto& c : cases) {
        box.calls.clear();
        EXPECT_EQ(control.HandleTextAndDialogMouse(c.code), c.taken) << c.code;
        std::vector<std::string> expected{"Hover 30,40"};
        if (c.call) expected.push_back(c.call);
        // The whole list is compared, so an extra call or a call made before the hover test fails
        // as well.
        EXPECT_EQ(box.calls, expected) << c.code;
    }
    control.EndDialog();
    // The box is still attached here, so it is the ended dialog that lets the wheel through.
    EXPECT_FALSE(control.HandleTextAndDialogMouse(12));
    // The box is a local that dies with this test body, while control lives on in the fixture, so
    // the pointer must be cleared first.
    control.SetDialogDisplay(nullptr);
}
