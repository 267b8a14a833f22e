// The character and item parts on the data of the characters.
#include "data/game/TCharacterRef.h"
#include "runtime/actions/RuntimeTrace.h"
#include "tests/platform/LogRecorder.h"
#include "tests/runtime/actionparts/ActionPartsFixture.h"

namespace {

// Sets up two scenes, two characters, a door and two items, then checks what the character and
// item parts change in that data. The hero is the current character and is on the street, while
// the sidekick and the door are in the hall, so one door serves as an object of the same scene and
// of another scene. Parts without a character link act on the hero. The fixture creates no
// THCharacter, so a walk shows as a stored destination, not as movement over time.
class CharacterPartsTest : public ActionPartsTest {
protected:
    void SetUp() override {
        ActionPartsTest::SetUp();
        hall = New(TableId::Scenes, "Hall");
        street = New(TableId::Scenes, "Street");
        door = New(TableId::Objects, "Door", hall, XmlId::SceneObjects);
        door.SetPoint(XmlId::ObjectPosition, {300, 200}, 2);
        // Position plus offset is the point a character walks to: 300 + 5 and 200 + 6 give (305,
        // 206). The two differ so that a test can tell which one a part used.
        door.SetPoint(XmlId::ObjectOffset, {5, 6}, 2);
        door.SetInt(XmlId::ObjectDirection, 270, 2);
        hero = New(TableId::Characters, "Hero");
        sidekick = New(TableId::Characters, "Sidekick");
        hero.StoreLink(XmlId::CharacterScene, street, false, false);
        sidekick.StoreLink(XmlId::CharacterScene, hall, false, false);
        control.SetCurrentCharacter(hero);
        key = New(TableId::Objects, "Key");
        key.SetBool(XmlId::ObjectIsItem, true, 2);
        coin = New(TableId::Objects, "Coin");
        coin.SetBool(XmlId::ObjectIsItem, true, 2);
    }
    // Keeps the order of the links, so comparisons check the order of the inventory as well as its
    // contents.
    std::vector<TQelObjRef> Items(const TQelObjRef& character) {
        std::vector<TQelObjRef> items;
        character.GetLinks(XmlId::CharacterItems, 0, items);
        return items;
    }

    TQelObjRef hall, street, door, hero, sidekick, key, coin;
};

TEST_F(CharacterPartsTest, AlignmentTestsComparePlainIntegers) {
    // Directions do not wrap at 360: 355 against 0 is 355 apart and fails a tolerance of 10. The
    // tolerance itself still counts as a match, as 10 against 0 shows. Mode 1 accepts the target
    // and what lies above it: with target 5 and tolerance 10, 15 passes, while 16 is too far and 0
    // lies below.
    struct Case {
        int32_t direction, target, mode, tolerance;
        bool entered;
    } cases[] = {{355, 0, 0, 10, false}, {5, 0, 0, 10, true},   {350, 355, 0, 5, true}, {10, 0, 0, 10, true},
                 {0, 5, 1, 10, false},   {15, 5, 1, 10, true},  {16, 5, 1, 10, false}, {200, 0, 2, 0, true}};
    for (const Case& k : cases) {
        hero.SetInt(XmlId::CharacterDirection, k.direction, 2);
        const int32_t before = Marked();
        // number carries the target, alt the mode and alt2 the tolerance. The mark stands between
        // the test and Endif, so the marker moves by 1 exactly when the block is entered.
        Run({{IfCharacterIsAlignedTo, k.target, {}, k.mode, {}, k.tolerance}, Mark(1), {Endif}});
        EXPECT_EQ(Marked() - before, k.entered ? 1 : 0) << k.direction << " " << k.target << " " << k.mode;
    }
}

TEST_F(CharacterPartsTest, ChangeCharacterWaitsForNoTextAndGoesOnEitherWay) {
    const TQelObjRef text = Text("hello");
    control.ShowText(text, hero);
    // With a text on show the change is dropped, not postponed: the hero stays current, yet the
    // mark after it runs in the same step.
    Run({{ChangeCharacter, 0, sidekick}, Mark(1)});
    EXPECT_EQ(control.GetCurrentCharacter(), hero);
    EXPECT_EQ(Marked(), 1);

    control.RemoveText(text);
    // With the text gone the same part works, and the current scene follows the new character: the
    // sidekick is in the hall.
    Run({{ChangeCharacter, 0, sidekick}});
    EXPECT_EQ(control.GetCurrentCharacter(), sidekick);
    EXPECT_EQ(control.GetCurrentScene(), hall);

    // When skipping, the part notes the new character and their scene in the skip state and leaves
    // the control alone, so the sidekick is still current afterwards.
    TActionSkipState skipState;
    TGAction* run = StartAction(Program({{ChangeCharacter, 0, hero}}));
    StepAction(*run, 16, true, skipState);
    EXPECT_EQ(skipState.character, hero);
    EXPECT_EQ(skipState.scene, street);
    EXPECT_EQ(control.GetCurrentCharacter(), sidekick);
}

TEST_F(CharacterPartsTest, WalksSetTheDestinationAndSkippingPutsTheCharacterThere) {
    hero.SetPoint(XmlId::CharacterPosition, {10, 10}, 2);
    // The destination is the walk point of the door, (305, 206). Nothing moves the character in
    // this fixture, so the position keeps its old value.
    Run({{CharacterGoto, 0, hero, 0, door}});
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterDestination), (wxPoint{305, 206}));
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), (wxPoint{10, 10}));

    TActionSkipState skipState;
    // x is in number and y in alt, and a 1 in alt2 asks to wait. Skipping overrides that: position
    // and destination are both set to (40, 50), the mark runs in the same step, and no started
    // flag is left on the action.
    TGAction* run = StartAction(Program({{CharacterGotoXy, 40, {}, 50, {}, 1}, Mark(1)}));
    StepAction(*run, 16, true, skipState);
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), (wxPoint{40, 50}));
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterDestination), (wxPoint{40, 50}));
    EXPECT_EQ(Marked(), 1); // no waiting
    EXPECT_FALSE(run->GetBool(XmlId::ActionActionPartStarted));
}

TEST_F(CharacterPartsTest, FollowingEitherWay) {
    TQelObjRef greet = New(TableId::Actions, "greet");
    // With number 0 the linked character follows the current one. alt is the reach distance and
    // altLink the action stored with it.
    Run({{FollowCharacter, 0, sidekick, 80, greet}});
    EXPECT_EQ(sidekick.GetLink(XmlId::CharacterFollowCharacter), hero);
    EXPECT_EQ(sidekick.GetInt(XmlId::CharacterFollowReachDistance), 80);
    EXPECT_EQ(sidekick.GetLink(XmlId::CharacterFollowAction), greet);

    // number 1 turns the roles round: the hero now follows the sidekick. StopFollow runs first, so
    // the sidekick's own link is empty when this is checked.
    Run({{StopFollow, 0, sidekick}, {FollowCharacter, 1, sidekick, 30}});
    EXPECT_TRUE(sidekick.GetLink(XmlId::CharacterFollowCharacter).IsEmpty());
    EXPECT_EQ(hero.GetLink(XmlId::CharacterFollowCharacter), sidekick);
    EXPECT_EQ(hero.GetInt(XmlId::CharacterFollowReachDistance), 30);
}

TEST_F(CharacterPartsTest, RemovingTheHeldItemDropsItFromTheCursorFirst) {
    const TQelObjRef g = game.GetGameObject();
    // number 0 adds and 1 removes. The character is in altLink, and without one the item goes to
    // the hero.
    Run({{AddRemoveItem, 0, key}, {AddRemoveItem, 0, coin, 0, sidekick}});
    EXPECT_EQ(Items(hero), std::vector<TQelObjRef>{key});
    EXPECT_EQ(Items(sidekick), std::vector<TQelObjRef>{coin});

    // A held item is known in three places: the link on the game object, the picked flag and the
    // cursor's dragged item. All three are set here because removing the item has to clear all of
    // them.
    g.StoreLink(XmlId::GameUsedItem, key, false, false);
    g.SetBool(XmlId::GameUsedItemPicked, true, 2);
    control.GetCursorControl().StartDragging(key);
    Run({{AddRemoveItem, 1, coin, 0, sidekick}});
    EXPECT_EQ(g.GetLink(XmlId::GameUsedItem), key); // another item: the cursor keeps it
    Run({{AddRemoveItem, 1, key}});
    EXPECT_TRUE(g.GetLink(XmlId::GameUsedItem).IsEmpty());
    EXPECT_FALSE(g.GetBool(XmlId::GameUsedItemPicked));
    EXPECT_TRUE(control.GetCursorControl().GetDraggedItem().IsEmpty());
    EXPECT_TRUE(Items(hero).empty());
}

TEST_F(CharacterPartsTest, RemoveAllKeepsAPickedItemOnTheCursorAndGiveAllMovesTheInventory) {
    const TQelObjRef g = game.GetGameObject();
    TCharacterRef(hero).AddItem(key, false);
    TCharacterRef(hero).AddItem(coin, false);
    g.StoreLink(XmlId::GameUsedItem, key, false, false);
    g.SetBool(XmlId::GameUsedItemPicked, true, 2);
    // The items move in their old order, key before coin. The key is still the used item while it
    // changes owner.
    Run({{GiveAllItemsToCharacter, 0, hero, 0, sidekick}});
    EXPECT_EQ(Items(sidekick), (std::vector<TQelObjRef>{key, coin}));
    EXPECT_TRUE(Items(hero).empty());

    // The key leaves the inventory, but the picked flag is set, so it remains the used item.
    Run({{RemoveAllItemsFromCharacter, 0, sidekick}});
    EXPECT_TRUE(Items(sidekick).empty());
    EXPECT_EQ(g.GetLink(XmlId::GameUsedItem), key);
    // Without the picked flag the same part clears the used item, even though the hero, meant by
    // the missing link, has no items left.
    g.SetBool(XmlId::GameUsedItemPicked, false, 2);
    Run({{RemoveAllItemsFromCharacter}});
    EXPECT_TRUE(g.GetLink(XmlId::GameUsedItem).IsEmpty());
}

TEST_F(CharacterPartsTest, PlacingAtAnObjectInTheSameOrAnotherScene) {
    // A direction of -1 takes over the object's own, 270. The 90 given in the second run is used
    // as it is.
    Run({{SetCharacterToObject, -1, sidekick, 0, door}}); // same scene: the object's own position
    EXPECT_EQ(sidekick.GetPoint(XmlId::CharacterPosition), (wxPoint{300, 200}));
    EXPECT_EQ(sidekick.GetInt(XmlId::CharacterDirection), 270);

    Run({{SetCharacterToObject, 90, {}, 0, door}}); // the hero comes from the street: the walk target
    EXPECT_EQ(hero.GetLink(XmlId::CharacterScene), hall);
    EXPECT_EQ(hero.GetPoint(XmlId::CharacterPosition), (wxPoint{305, 206}));
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 90);
}

TEST_F(CharacterPartsTest, PreloadingACharacterOnTheCurrentSceneIsTracedOnly) {
    LogRecorder log(LOG_INFO);
    SetTraceFlags(kTraceActions);
    // Two parts, but one line expected: the sidekick, who is in the hall, gives none.
    Run({{PreloadUnloadCharacter, 0, sidekick}, {PreloadUnloadCharacter, 0, hero}});
    // The flags are not part of the fixture, so they are reset before the assertions: a failing
    // ASSERT leaves the test at once and would keep tracing on for later tests.
    SetTraceFlags(0);
    const std::vector<std::string> lines = Only(log.Lines(), "'Preload/Unload character'");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("because character 'Hero' (id: " + std::to_string(hero.GetId().id) +
                            ") is on current scene."),
              std::string::npos);
}

TEST_F(CharacterPartsTest, CharacterTests) {
    TQelObjRef outfit = New(TableId::Outfits, "Coat", hero, XmlId::CharacterOutfits);
    hero.StoreLink(XmlId::CharacterCurrentOutfit, outfit, false, false);
    TCharacterRef(hero).AddItem(key, false);
    // Makes the street the current scene, which IfCharacterOnScene falls back on when the part
    // names no scene. That is why the sidekick passes with the hall given and fails without it.
    control.GetSceneControl().ShowScene(street, false);
    struct Case {
        // For the outfit test an empty link means the hero, who wears the coat. Naming the
        // sidekick makes the same outfit fail.
        Part test;
        bool entered;
    } cases[] = {{{IfCharacter, 0, hero}, true},
                 {{IfCharacter, 0, sidekick}, false},
                 {{IfCharacterOnScene, 0, hero}, true},
                 {{IfCharacterOnScene, 0, sidekick, 0, hall}, true},
                 {{IfCharacterOnScene, 0, sidekick}, false},
                 {{IfCharacterHasItem, 0, hero, 0, key}, true},
                 {{IfCharacterHasItem, 0, hero, 0, coin}, false},
                 {{IfCharacterIsCurrentOutfit, 0, {}, 0, outfit}, true},
                 {{IfCharacterIsCurrentOutfit, 0, sidekick, 0, outfit}, false}};
    for (const Case& k : cases) {
        const int32_t before = Marked();
        Run({k.test, Mark(1), {Endif}});
        EXPECT_EQ(Marked() - before, k.entered ? 1 : 0) << k.test.command;
    }
}

} // namespace
