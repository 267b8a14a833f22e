// The scene, interface, cursor, current-object, tween and earthquake parts.
#include "runtime/actions/RunningActions.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "tests/platform/LogRecorder.h"
#include "tests/runtime/actionparts/ActionPartsFixture.h"

namespace {

// Runs small action programs on one game world and reads the result back from game objects, the
// controls, the log and the recorded scene calls. Setup makes the hero the current character in a
// scene called Street, while the door belongs to the hall, so a part that goes to the door's scene
// has a real change to make. A program row holds the kind of part, a number, a link, a number, a
// link, a number and a text; rows leave out what they don't need. Marks add up over all runs of a
// test, so later checks state running totals or take a difference.
class ScenePartsTest : public ActionPartsTest {
protected:
    // The base setup goes first, because the objects below are created in the world it prepares.
    void SetUp() override {
        ActionPartsTest::SetUp();
        hall = New(TableId::Scenes, "Hall");
        door = New(TableId::Objects, "Door", hall, XmlId::SceneObjects);
        door.SetPoint(XmlId::ObjectPosition, {300, 200}, 2);
        door.SetInt(XmlId::ObjectDirection, 90, 2);
        hero = New(TableId::Characters, "Hero");
        // This Street is not kept in a member: a test that needs it has to read the current scene
        // before it runs a part that changes it.
        control.SetCurrentCharacter(hero, New(TableId::Scenes, "Street"));
    }
    // An interface of the hero of the class (none: without class).
    TQelObjRef HeroInterface(const TQelObjRef& interfaceClass, bool visible = true) {
        TQelObjRef shown = New(TableId::Interfaces, "i");
        // Both branches write the class link, so an interface without a class carries an explicit
        // empty link. ChangeInterface without a link looks for just that kind.
        if (interfaceClass.IsSet())
            shown.StoreLink(XmlId::InterfaceInterfaceClass, interfaceClass, false, false);
        else
            shown.StoreEmptyLink(XmlId::InterfaceInterfaceClass, false);
        shown.SetBool(XmlId::InterfaceVisible, visible, 2);
        // Links are appended, so the order in which a test creates its interfaces is the order
        // HeroInterfaces() returns.
        hero.AddLink(XmlId::CharacterInterfaces, shown, false);
        return shown;
    }
    // Gives the links in their stored order. Comparing the whole list therefore checks the
    // position of an interface as well as its presence.
    std::vector<TQelObjRef> HeroInterfaces() {
        std::vector<TQelObjRef> list;
        hero.GetLinks(XmlId::CharacterInterfaces, 0, list);
        return list;
    }

    TQelObjRef hall, door, hero;
};

// The hero is current throughout: the skip still ends on the scene the cutscene showed last.
TEST_F(ScenePartsTest, SkippingACutsceneShowsItsLastSceneWithTheCurrentCharacter) {
    const TQelObjRef street = control.GetCurrentScene();
    // The pause of 10000 ms holds the action before ShowScene, so Street is still shown when the
    // skip begins. The skip has to run through the rest of the pause, the scene change and the end
    // of the cutscene in one go.
    TGAction* intro =
        Run({{BeginEndCutscene, 0}, {MakePause, 10000}, {ShowScene, 0, hall}, {BeginEndCutscene, 1}});
    // The game links the cutscene action while it runs. Without that link there would be nothing
    // to skip, and the checks after it would tell little.
    ASSERT_FALSE(game.GetGameObject().GetLink(XmlId::GameCutsceneAction).IsEmpty());
    ASSERT_EQ(control.GetCurrentScene(), street);
    SkipCutsceneAction();
    EXPECT_EQ(control.GetCurrentScene(), hall);
    EXPECT_EQ(control.GetCurrentCharacter(), hero);
    EXPECT_TRUE(intro->finished);
}

TEST_F(ScenePartsTest, ChangeSceneMovesTheCharacterAndDoesNotWaitWhileSkipping) {
    // The part links the door, not a scene: the scene to show is the one the door belongs to, and
    // the door also supplies the direction.
    TGAction* run = Run({{ChangeScene, 0, door, -1}, Mark(1)});
    EXPECT_EQ(control.GetCurrentScene(), hall);
    const std::optional<TCharacterMove> move = control.GetSceneControl().TakeCharacterMove();
    // An assertion and not an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(move);
    EXPECT_EQ(move->character, hero);
    EXPECT_EQ(move->direction, 90); // -1: the object's own direction
    EXPECT_EQ(Marked(), 1);          // the change was immediate: nothing to wait for
    EXPECT_TRUE(run->waitsForSceneChange);

    TActionSkipState skipState;
    // The second half steps the action itself instead of calling Run, since it has to look into
    // the skip state afterwards. Here the direction is given as 45, so the door's own 90 must not
    // be used.
    TGAction* skipped = StartAction(Program({{ChangeScene, 0, door, 45}, Mark(1)}));
    skipped->suspended = false;
    // The first half left the hall on screen. Another scene has to be current now, or the check
    // that skipping leaves the shown scene alone would pass without proving it.
    control.GetSceneControl().ShowScene(New(TableId::Scenes, "Street"), false);
    const TQelObjRef shown = control.GetCurrentScene();
    StepAction(*skipped, 16, true, skipState);
    EXPECT_EQ(skipState.scene, hall);
    EXPECT_EQ(control.GetCurrentScene(), shown); // shown when the skip ends
    // Only the display is put off during a skip. The hero's scene and direction are written at
    // once, so parts that follow in the same skip already find him in the hall.
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene), hall);
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 45);
    // One mark from each half: the skipped action went past the scene change within its single
    // step.
    EXPECT_EQ(Marked(), 2);
    EXPECT_FALSE(skipped->GetBool(XmlId::ActionActionPartStarted));
}

TEST_F(ScenePartsTest, ShowHideInterfaceSetsHidesOrTogglesTheCurrentCharactersInterfaces) {
    TQelObjRef inventory = New(TableId::InterfaceClasses, "Inventory");
    TQelObjRef shown = HeroInterface(inventory);
    // Mode 1 hides, 0 shows and 2 toggles, which takes two rows to show both ways. Mode 3 is none
    // of these and leaves the interface as it was.
    struct Case {
        int32_t mode;
        bool before, after;
    } cases[] = {{1, true, false}, {0, false, true}, {2, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& k : cases) {
        // Each row sets its own starting state, so the result of one row does not leak into the
        // next.
        shown.SetBool(XmlId::InterfaceVisible, k.before, 2);
        Run({{ShowHideInterface, k.mode, inventory}});
        EXPECT_EQ(shown.GetBool(XmlId::InterfaceVisible), k.after) << k.mode;
    }
}

TEST_F(ScenePartsTest, InterfaceFadesReachEveryInterfaceOfTheClassOrSayThereIsNone) {
    TQelObjRef inventory = New(TableId::InterfaceClasses, "Inventory");
    TQelObjRef first = HeroInterface(inventory), second = HeroInterface(inventory);
    // The same two interfaces are linked from the game as well as from the hero, and both must be
    // reached by the one part.
    game.GetGameObject().SetLinks(XmlId::GameInterfaces, {first, second}, false);
    LogRecorder log(LOG_DEBUG);
    Run({{FadeInterface, 40, inventory, 250}});
    for (const TQelObjRef& shown : {first, second}) {
        // The part stores a goal and the time to get there: 40 within 250 ms. The test reads just
        // these two fields and does not run the fade itself.
        EXPECT_EQ(shown.GetInt(XmlId::InterfaceDestVisibility), 40);
        EXPECT_EQ(shown.GetInt(XmlId::InterfaceTimeToDestVisibility), 250);
    }
    EXPECT_TRUE(log.Lines().empty());

    // Two ways to find nothing: a class that no interface has, and no class at all, which the
    // message calls 'Empty'. Each part logs its own line and the action goes on to the next part
    // after the first failure.
    Run({{FadeInterface, 40, New(TableId::InterfaceClasses, "Map")}, {ShowHideInterface, 0}});
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The id in the message belongs to the action, which is the parent of the part, so it is taken
    // from the last part's parent.
    EXPECT_EQ(lines[0], "Could not find interface with class 'Map' for action part FADE_INTERFACE in action 'program' "
                        "(data id: " + std::to_string(programParts.back().GetParent().GetId().id) + "). ");
    // rfind with position 0 can match only at the very start, which makes it a prefix test. The
    // rest of this line is checked separately for the name and id of the current character.
    EXPECT_EQ(lines[1].rfind("Could not find interface with class 'Empty' for action part SHOW_HIDE_INTERFACE", 0), 0u);
    EXPECT_NE(lines[1].find("Current character is 'Hero' (id: " + std::to_string(hero.GetId().id) + ")."),
              std::string::npos);
}

TEST_F(ScenePartsTest, ChangeInterfaceReplacesTheClassAndKeepsItsScrollPosition) {
    TQelObjRef inventory = New(TableId::InterfaceClasses, "Inventory");
    TQelObjRef verbs = New(TableId::InterfaceClasses, "Verbs");
    // An interface without a class must survive the first run, which replaces by class, and go in
    // the second, which has no link.
    TQelObjRef loose = HeroInterface(TQelObjRef());
    TQelObjRef oldInventory = HeroInterface(inventory);
    TQelObjRef verbBar = HeroInterface(verbs);
    // The position is set on the old interface only. Finding 6 on the new one proves that it was
    // carried over and was not there before.
    oldInventory.SetInt(XmlId::InterfaceItemsScrollPosition, 6, 2);
    TQelObjRef newInventory = New(TableId::Interfaces, "new");
    newInventory.StoreLink(XmlId::InterfaceInterfaceClass, inventory, false, false);

    Run({{ChangeInterface, 0, newInventory}});
    // From loose, oldInventory, verbBar the one with the matching class is dropped and the new one
    // goes to the end. It does not take the old one's place in the middle.
    EXPECT_EQ(HeroInterfaces(), (std::vector<TQelObjRef>{loose, verbBar, newInventory}));
    EXPECT_EQ(newInventory.GetInt(XmlId::InterfaceItemsScrollPosition), 6);

    Run({{ChangeInterface}}); // empty: those without a class go, nothing is added
    EXPECT_EQ(HeroInterfaces(), (std::vector<TQelObjRef>{verbBar, newInventory}));
}

// The order of choice is the linked cursor, then the cursor of a menu scene, then the active
// command, then none. The steps add these sources one by one from the weakest up and never take
// one away, so each step also shows that the newer source wins over the older.
TEST_F(ScenePartsTest, SetCursorFallsBackToTheMenuCursorOrTheActiveCommand) {
    TQelObjRef wait = New(TableId::Cursors, "Wait");
    Run({{SetCursor}});
    EXPECT_TRUE(control.GetCursorControl().GetShownCursor().IsEmpty()); // no menu, no command

    TQelObjRef command = New(TableId::Cursors, "Use");
    game.GetGameObject().StoreLink(XmlId::GameActiveCommand, command, false, false);
    Run({{SetCursor}});
    EXPECT_EQ(control.GetCursorControl().GetShownCursor(), command);

    TQelObjRef menu = New(TableId::Scenes, "Menu");
    menu.SetBool(XmlId::SceneIsMenu, true, 2);
    menu.StoreLink(XmlId::SceneCursor, wait, false, false);
    // The active command is still set at this point; the menu's cursor has to win over it.
    control.GetSceneControl().ShowScene(menu, true);
    Run({{SetCursor}});
    EXPECT_EQ(control.GetCursorControl().GetShownCursor(), wait);
    Run({{SetCursor, 0, command}});
    EXPECT_EQ(control.GetCursorControl().GetShownCursor(), command);
}

TEST_F(ScenePartsTest, SetCommandSetsResetsOrCyclesTheActiveCommandOfItsInterface) {
    TQelObjRef bar = New(TableId::Interfaces, "Verbs");
    TQelObjRef look = New(TableId::Buttons, "Look", bar, XmlId::InterfaceButtons);
    TQelObjRef label = New(TableId::Buttons, "Label", bar, XmlId::InterfaceButtons);
    TQelObjRef use = New(TableId::Buttons, "Use", bar, XmlId::InterfaceButtons);
    // Only look and use get type 3. Label stays without it, which is how cycling knows to pass it
    // by.
    look.SetInt(XmlId::ButtonType, 3, 2);
    use.SetInt(XmlId::ButtonType, 3, 2);
    bar.StoreLink(XmlId::InterfaceStandardCommand, look, false, false);
    // The bar starts with use active and look as its standard, so the reset in mode 1 makes a
    // visible change.
    bar.StoreLink(XmlId::InterfaceActiveCommand, use, false, false);

    // Mode 0 makes the linked button the game's active command. The runs in modes 1 and 2 carry no
    // link and still act on this bar.
    Run({{SetCommand, 0, use}});
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameActiveCommand), use);
    Run({{SetCommand, 1}});
    EXPECT_EQ(bar.GetLink(XmlId::InterfaceActiveCommand), look);
    Run({{SetCommand, 2}}); // past the label, which is no command
    EXPECT_EQ(bar.GetLink(XmlId::InterfaceActiveCommand), use);
    Run({{SetCommand, 2}}); // wrapping around
    EXPECT_EQ(bar.GetLink(XmlId::InterfaceActiveCommand), look);
    Run({{SetCommand, 3, label}});
    // Mode 3 changes nothing. Note that the bar's active command is look by now while the game's
    // is still use: the two links are separate and can differ.
    EXPECT_EQ(game.GetGameObject().GetLink(XmlId::GameActiveCommand), use);

    // IfCommand compares with the game's command, not with the bar's, so the branch for use is
    // entered and the one for look is not. That leaves one mark out of two.
    Run({{IfCommand, 0, use}, Mark(1), {Endif}, {IfCommand, 0, look}, Mark(1), {Endif}});
    EXPECT_EQ(Marked(), 1);
}

TEST_F(ScenePartsTest, EarthquakeNeedsAForceOfOneToStart) {
    const TQelObjRef g = game.GetGameObject();
    // The first number starts the quake with 0 and stops it with 1; the second is the force and
    // the third the speed.
    Run({{StartStopEarthquake, 0, {}, 3, {}, 40}});
    EXPECT_TRUE(g.GetBool(XmlId::GameQuake));
    EXPECT_EQ(g.GetInt(XmlId::GameQuakeForce), 3);
    EXPECT_EQ(g.GetInt(XmlId::GameQuakeSpeed), 40);
    // The speed of 99 comes along with a force of 0 and must be dropped with it, so the check
    // below still finds 40.
    Run({{StartStopEarthquake, 0, {}, 0, {}, 99}});
    EXPECT_TRUE(g.GetBool(XmlId::GameQuake)); // force 0 leaves it running as it was
    EXPECT_EQ(g.GetInt(XmlId::GameQuakeSpeed), 40);
    Run({{StartStopEarthquake, 1}});
    EXPECT_FALSE(g.GetBool(XmlId::GameQuake));
}

TEST_F(ScenePartsTest, IfCurrentObjectTestsTheKindOfTheObjectUnderTheCursor) {
    TQelObjRef key = New(TableId::Objects, "Key");
    key.SetBool(XmlId::ObjectIsItem, true, 2);
    // Read by column: test 0 wants some object, 1 wants none, 2 an object that is no item, 3 an
    // item, 4 a character, and 5 is true in every row. An item therefore passes 3 but not 2.
    struct Case {
        TQelObjRef current;
        bool entered[6]; // tests 0 to 5
    } cases[] = {{TQelObjRef(), {false, true, false, false, false, true}},
                 {door, {true, false, true, false, false, true}},
                 {key, {true, false, false, true, false, true}},
                 {hero, {true, false, false, false, true, true}}};
    for (const Case& k : cases) {
        game.GetGameObject().StoreLink(XmlId::GameCurrentObject, k.current, false, false);
        for (int32_t test = 0; test < 6; ++test) {
            // All 24 runs add to the same counter, so only the difference tells whether this one
            // entered the branch.
            const int32_t before = Marked();
            Run({{IfCurrentObject, test}, Mark(1), {Endif}});
            EXPECT_EQ(Marked() - before, k.entered[test] ? 1 : 0) << test;
        }
    }
}

TEST_F(ScenePartsTest, UsedItemAndSavedObject) {
    const TQelObjRef g = game.GetGameObject();
    TQelObjRef key = New(TableId::Objects, "Key");
    Run({{SetPickupItem, 1, key}});
    EXPECT_EQ(g.GetLink(XmlId::GameUsedItem), key);
    EXPECT_TRUE(g.GetBool(XmlId::GameUsedItemPicked));
    Run({{SetPickupItem, 1}}); // nothing to hold: not picked
    EXPECT_TRUE(g.GetLink(XmlId::GameUsedItem).IsEmpty());
    EXPECT_FALSE(g.GetBool(XmlId::GameUsedItemPicked));

    // SaveObject has no link of its own here: it copies whatever the game holds as its current
    // object.
    g.StoreLink(XmlId::GameCurrentObject, door, false, false);
    Run({{SaveObject}});
    EXPECT_EQ(g.GetLink(XmlId::GameSavedObject), door);
    Run({{ClearSavedobject}});
    EXPECT_TRUE(g.GetLink(XmlId::GameSavedObject).IsEmpty());
}

TEST_F(ScenePartsTest, MoveObjectTweensTheOffsetLinearly) {
    door.SetPoint(XmlId::ObjectOffset, {4, 0}, 2);
    // The numbers are added to the offset at the start: (4, 0) plus (10, -20) gives (14, -20)
    // after 100 ms. Halfway that is (9, -10), with a tolerance of 1 for rounding.
    Run({{MoveObject, 10, door, -20, {}, 100}});
    Frame(50);
    EXPECT_NEAR(door.GetPoint(XmlId::ObjectOffset).x, 9, 1);
    EXPECT_NEAR(door.GetPoint(XmlId::ObjectOffset).y, -10, 1);
    // 110 ms in total is past the end. The offset has to stop exactly at its goal and not run on.
    Frame(60);
    EXPECT_EQ(door.GetPoint(XmlId::ObjectOffset), (wxPoint{14, -20}));

    // The door's position is (300, 200), so the point (310, 190) needs the offset (10, -10). The
    // offset of (14, -20) left by the first move does not count towards it.
    Run({{MoveObjectTo, 310, door, 190, {}, 10}}); // to a point: the offset from the position
    Frame(20);
    EXPECT_EQ(door.GetPoint(XmlId::ObjectOffset), (wxPoint{10, -10}));
}

TEST_F(ScenePartsTest, LightMapTransitionsRestartOnlyForTheCurrentScene) {
    control.GetSceneControl().ShowScene(hall, false);
    // The first part has no link and means the current scene, the second names the hall through
    // the door's parent, and the third names a scene that is not shown and so starts no
    // transition.
    Run({{SetLightmap, 400, {}, 0, {}, 0, "night.png"}, {SetLightmap, 300, door.GetParent()},
         {SetLightmap, 200, New(TableId::Scenes, "Cellar"), 0, {}, 0, "dark.png"}});
    EXPECT_EQ(sceneRuntime.calls, (std::vector<std::string>{"lightmap 400", "lightmap 300"}));
    EXPECT_TRUE(hall.GetPath(XmlId::SceneLightMap).empty()); // the second part emptied it
}

TEST_F(ScenePartsTest, SetActiveSpriteKeepsTheActiveCommandSelected) {
    TQelObjRef bar = New(TableId::Interfaces, "Verbs");
    TQelObjRef look = New(TableId::Buttons, "Look", bar, XmlId::InterfaceButtons);
    TQelObjRef use = New(TableId::Buttons, "Use", bar, XmlId::InterfaceButtons);
    bar.StoreLink(XmlId::InterfaceActiveCommand, use, false, false);
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t lookEntity = registry.Create(), useEntity = registry.Create();
    // The entity holds a plain pointer to the button, and this is what ties the two together. The
    // linked button Loose gets no entity, so its part makes no call.
    registry.Emplace<TQuelvarineObject*>(lookEntity, look.Get());
    registry.Emplace<TQuelvarineObject*>(useEntity, use.Get());
    Run({{SetActiveSprite, 1, look}, {SetActiveSprite, 0, look}, {SetActiveSprite, 0, use},
         {SetActiveSprite, 1, New(TableId::Buttons, "Loose")}});
    // The registry is not owned by the test. Both entities go before it ends, so that no pointer
    // to its buttons stays behind.
    registry.Destroy(lookEntity);
    registry.Destroy(useEntity);
    const std::string l = std::to_string(lookEntity);
    // Of four parts two make a call. Deselecting use is refused because it is the bar's active
    // command, while look may be deselected.
    EXPECT_EQ(sceneRuntime.calls, (std::vector<std::string>{"select " + l, "deselect " + l}));
}

TEST_F(ScenePartsTest, ScrollSceneCentresTheObjectInTheSceneView) {
    TEntityRegistry& registry = GetEntityRegistry();
    const uint32_t entity = registry.Create();
    // The entity carries both the scene's pointer and its scroll view, so the view size can be
    // found from the current scene.
    registry.Emplace<TQuelvarineObject*>(entity, hall.Get());
    RSceneScroll view;
    view.viewWidth = 641; // halved by a shift
    view.viewHeight = 480;
    registry.Emplace<RSceneScroll>(entity, view);
    control.GetSceneControl().ShowScene(hall, false);
    Run({{ScrollScene, 0, door}});
    registry.Destroy(entity);
    // Half the view is taken off the door's position: 641 >> 1 is 320 and 480 >> 1 is 240, giving
    // (-20, -40). The negative target is stored as it is.
    EXPECT_EQ(game.GetGameObject().GetPoint(XmlId::GameScrollToPoint), (wxPoint{300 - 320, 200 - 240}));
}

TEST_F(ScenePartsTest, FadeToColorAndTweenValueRunFromTheCurrentValue) {
    const TQelObjRef g = game.GetGameObject();
    g.SetInt(XmlId::GameOverlayVisibility, 20, 2);
    TQelObjRef level = Value(0);
    level.SetFloat(XmlId::ValueFloat, 1.0f, 2);
    TQelObjRef goal = Value(0);
    goal.SetFloat(XmlId::ValueFloat, 5.0f, 2);
    // Both parts start in the same run, as neither waits for its tween. Halfway the overlay goes
    // from 20 to 50 on its way to 80, and the value from 1 to 3 on its way to 5.
    Run({{FadeToColor, 100, {}, 80, {}, 0x102030}, {TweenValue, 9, level, 100, goal}});
    EXPECT_EQ(g.GetInt(XmlId::GameOverlayColor), 0x102030);
    Frame(50);
    EXPECT_NEAR(g.GetInt(XmlId::GameOverlayVisibility), 50, 1);
    EXPECT_NEAR(level.GetFloat(XmlId::ValueFloat), 3.0f, 0.1f);
    Frame(60);
    EXPECT_EQ(g.GetInt(XmlId::GameOverlayVisibility), 80);
    EXPECT_FLOAT_EQ(level.GetFloat(XmlId::ValueFloat), 5.0f); // the linked value, not 242
}

TEST_F(ScenePartsTest, ScrollableAreaEdgesAndScrollTargets) {
    // The numbers are edges, not sizes: 100 to 900 gives a width of 800, 50 to 450 a height of
    // 400. The horizontal part has no link and relies on ShowScene before it to make the hall
    // current; the vertical one names the hall.
    Run({{ShowScene, 0, hall}, {SetHorizontalScrollableArea, 100, {}, 900}, {SetVerticalScrollableArea, 50, hall, 450},
         {ScrollSceneXy, 12, {}, 34}});
    const TRect& area = hall.GetRect(XmlId::SceneScrollableArea);
    EXPECT_EQ(area.x, 100);
    EXPECT_EQ(area.x + area.width, 900);
    EXPECT_EQ(area.y, 50);
    EXPECT_EQ(area.y + area.height, 450);
    EXPECT_EQ(game.GetGameObject().GetPoint(XmlId::GameScrollToPoint), (wxPoint{12, 34}));
}

} // namespace
