/*
 * Checks what the interaction handler derives from its current and saved entity: the action text,
 * the queries about the current object, the filter for picking under the pointer and the run of
 * the saved entity. Each test sets these entity numbers on the handler, and the active command and
 * used item on the game object, then reads the answer back. Nothing is reset between the steps of
 * one test, so a later step builds on the command, item and entities left by the earlier ones.
 */
#include "InteractionFixture.h"

#include "runtime/interaction/InteractionParts.h"

TEST_F(InteractionTest, ActionTextNamesCommandItemAndObject) {
    handler.currentEntity = kDoor;
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "Use Door");
    // The used item goes between the command's label and its conjunction: "Use" + "Key" + "with" +
    // "Door".
    UseItem(key, false);
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "Use Key with Door");
    handler.savedEntity = kBob;
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "Use Key with Bob") << "the saved entity wins";
    // The key is still the used item here, but walk was built with an empty conjunction, so the
    // text leaves the item out. The saved entity has to go back to -1, or Bob would be named
    // instead of the door.
    SetCommand(walk);
    handler.savedEntity = -1;
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "Walk to Door") << "no conjunction: no item";
    SetCommand(TQelObjRef());
    handler.currentEntity = -1;
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "");
}

TEST_F(InteractionTest, ActionTextHook) {
    handler.currentEntity = kDoor;
    handler.actionTextHook = u"MyText";
    // hookAnswer is still null, so the recording world logs the call and returns false. The hook
    // receives the pointer position 3,4 and the text built so far.
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "Use Door") << "a failed hook keeps the text";
    EXPECT_EQ(world.log, std::vector<std::string>{"hook MyText 3,4 Use Door"});
    world.hookAnswer = "Open it";
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "Open it");
    // In a menu scene no text is built, so the logged call ends with an empty text after the
    // blank. Once the hook's name is cleared as well, nothing is left to show.
    scene.SetBool(XmlId::SceneIsMenu, true, kQuiet);
    world.log.clear();
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "Open it");
    EXPECT_EQ(world.log, std::vector<std::string>{"hook MyText 3,4 "}) << "a menu has only the hook's text";
    handler.actionTextHook.clear();
    EXPECT_EQ(handler.GetActionText().ToUtf8(), "");
}

TEST_F(InteractionTest, CurrentObjectQueries) {
    EXPECT_TRUE(handler.IsCurrentEmpty());
    EXPECT_FALSE(handler.IsCurrentInteractive());
    EXPECT_FALSE(handler.GetCurrentObject().IsSet());
    handler.currentEntity = kDoor;
    EXPECT_EQ(handler.GetCurrentObject(), door);
    EXPECT_TRUE(handler.IsCurrentInteractive());
    EXPECT_FALSE(handler.IsCurrentWalkTarget());
    // Being walkable is not enough: the active command is still use, while the panel's standard
    // command is walk. All three must hold: walkable object, standard command, no picked item.
    door.SetBool(XmlId::ObjectIsWalkable, true, kQuiet);
    EXPECT_FALSE(handler.IsCurrentWalkTarget()) << "not the standard command";
    SetCommand(walk);
    EXPECT_TRUE(handler.IsCurrentWalkTarget());
    UseItem(key, true);
    EXPECT_FALSE(handler.IsCurrentWalkTarget());
    handler.currentEntity = kArea;
    area.SetInt(XmlId::ButtonType, 0, kQuiet);
    EXPECT_FALSE(handler.IsCurrentInteractive()) << "placeholders are not interactive";

    // The world still names the hero as current character, but with his scene link emptied he no
    // longer stands in the current scene.
    hero.StoreLink(XmlId::CharacterScene, TQelObjRef(), false, false);
    EXPECT_FALSE(handler.GetCharacterInCurrentScene().IsSet());
}

TEST_F(InteractionTest, PickFilterFollowsTheCommandsUse) {
    struct Case {
        int32_t use;
        bool onCurrent;
        bool objects, characters;
        int32_t excluded;
    };
    // The hero is excluded just where characters can be picked and the command may not be used on
    // the current character. Uses 2 and 7 leave characters out, so there is nobody to exclude and
    // -1 is expected.
    const Case cases[] = {{0, false, true, true, kHero},
                          {0, true, true, true, -1},
                          {1, false, false, true, kHero},
                          {2, false, true, false, -1},
                          {7, false, true, false, -1}};
    for (const Case& c : cases) {
        use.SetInt(XmlId::ButtonUse, c.use, kQuiet);
        use.SetBool(XmlId::ButtonUseOnCurrentCharacter, c.onCurrent, kQuiet);
        const TPickFilter filter = handler.GetPickFilter();
        EXPECT_EQ(filter.areas, c.objects) << c.use;
        EXPECT_EQ(filter.characters, c.characters) << c.use;
        EXPECT_EQ(filter.excluded, c.excluded) << c.use;
    }
    SetCommand(TQelObjRef());
    EXPECT_TRUE(handler.GetPickFilter().areas);
    EXPECT_FALSE(handler.GetPickFilter().characters);
}

TEST_F(InteractionTest, ExecuteSavedObjectLeavesTheCurrentAndClicksTheSaved) {
    Action(bob, "leave bob", 2, TQelObjRef());
    Action(door, "open", 6, use);
    // The type 6 action of the door needs the character at it; without this the click would walk
    // there and log no start.
    world.atEntity[kDoor] = true;
    handler.currentEntity = kBob;
    handler.savedEntity = kDoor;
    handler.ExecuteSavedObject();
    EXPECT_EQ(world.log, (std::vector<std::string>{"start leave bob", "start open"}));
    EXPECT_EQ(handler.currentEntity, kDoor);
    EXPECT_EQ(root.GetLink(XmlId::GameCurrentObject), door);

    // Entity 0 is an entity like any other; -1 is none and gets no leave.
    world.log.clear();
    // Bob gets a second number, 0, so his leave action shows that 0 counts as a current entity.
    // The saved -1 then leaves no current object behind.
    world.entities[0] = bob;
    handler.currentEntity = 0;
    handler.savedEntity = -1;
    handler.ExecuteSavedObject();
    EXPECT_EQ(world.log, std::vector<std::string>{"start leave bob"});
    EXPECT_TRUE(root.GetLink(XmlId::GameCurrentObject).IsEmpty());
    EXPECT_EQ(handler.currentEntity, -1);
}
