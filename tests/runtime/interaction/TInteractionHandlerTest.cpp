/*
 * Checks what one interaction with an entity leads to: an action starts, the hero walks or turns,
 * an item is taken or given, a button works, or the character comments. Most tests add actions to
 * an object, set command, item and position, and send the interaction through the fixture's Run.
 * Calls to the world are compared as log lines; walking, turning and the command in force leave no
 * log line and are read from the links and values of the hero, the panel and the game object.
 */
#include "InteractionFixture.h"

#include "runtime/control/InteractionFunctions.h"

using Log = std::vector<std::string>;

TEST(ExecutionTypes, ImmediateOnesRunWithoutWalking) {
    std::vector<int32_t> immediate;
    // The range runs past both ends of the list, so a type wrongly added is noticed as well as one
    // dropped. Type 17 is not listed, although the table below starts an action of that type away
    // from its target.
    for (int32_t type = -1; type <= 40; ++type)
        if (IsImmediateExecutionType(type)) immediate.push_back(type);
    EXPECT_EQ(immediate, (std::vector<int32_t>{1, 2, 7, 13, 15, 16, 18, 19, 20, 22, 24, 26, 28, 34, 35, 36}));
}

// One row of the decision table: the target's actions, the game state and what follows.
struct DecisionCase {
    const char* name;
    int32_t kind;
    int32_t actionType; // -1: the door has no action
    bool fixtureKey;    // the action's fixture is the key
    // Just the first letter counts: "p" makes the item a picked one, any other text one in use.
    const char* item;   // "" none, "picked", "used"
    bool atTarget;
    bool menu;
    // Empty both when the hero walks and when nothing happens, as walking is not logged. The loop
    // tells the two apart by the hero's destination.
    Log expected;
    bool standardAfter; // the interface's active command fell back to the standard one
};

// The game's command behaviour is its default, 2: back to the standard command on success.
TEST_F(InteractionTest, DecisionTableOnAnObject) {
    // A type 6 action at the door starts and brings back the standard command; away from it the
    // same click logs nothing and sends the hero to the door. The actions of types 1, 7, 16, 17
    // and 36 start without that reset. Double click and hold find no action of their own kind in
    // the "retried" rows and so run the type 6 one. A picked key needs an action with the key as
    // fixture, otherwise the hero comments.
    const DecisionCase cases[] = {
        {"command at target starts and resets",
         kInteractLeftClick,
         6,
         false,
         "",
         true,
         false,
         {"start a"},
         true},
        {"command away walks there", kInteractLeftClick, 6, false, "", false, false, {}, false},
        {"immediate command away starts",
         kInteractLeftClick,
         17,
         false,
         "",
         false,
         false,
         {"start a"},
         false},
        {"nothing fits at target: comment",
         kInteractLeftClick,
         -1,
         false,
         "",
         true,
         false,
         {"comment Use"},
         false},
        {"nothing fits away: walk", kInteractLeftClick, -1, false, "", false, false, {}, false},
        {"menu tries only the immediate click", kInteractLeftClick, 6, false, "", true, true, {}, false},
        {"menu immediate click", kInteractLeftClick, 7, false, "", true, true, {"start a"}, false},
        {"right click in menu skips type 0", kInteractRightClick, 0, false, "", true, true, {}, false},
        {"right click immediate in menu", kInteractRightClick, 16, false, "", true, true, {"start a"}, false},
        {"dropped item at target",
         kInteractLeftClick,
         3,
         true,
         "picked",
         true,
         false,
         {"start a", "stop dragging"},
         true},
        {"dropped other item does not fit",
         kInteractLeftClick,
         3,
         false,
         "picked",
         true,
         false,
         {"comment Use"},
         false},
        {"combined command with item", kInteractLeftClick, 6, true, "used", true, false, {"start a"}, true},
        {"double click retried as click", kInteractDoubleClick, 6, false, "", true, false, {"start a"}, true},
        {"hold retried as click", kInteractHold, 6, false, "", true, false, {"start a"}, true},
        {"double click action", kInteractDoubleClick, 12, false, "", true, false, {"start a"}, true},
        {"mouse enters", kInteractMouseEnters, 1, false, "", false, false, {"start a"}, false},
        {"wheel down", kInteractWheelDown, 36, false, "", false, false, {"start a"}, false},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new door is needed for every row, or the action of the row before would still be on
        // its list. The hero is new too, so an old destination cannot pass for a walk.
        SetUp();
        if (c.actionType != -1) Action(door, "a", c.actionType, use, c.fixtureKey ? key : TQelObjRef());
        if (*c.item) UseItem(key, c.item[0] == 'p');
        scene.SetBool(XmlId::SceneIsMenu, c.menu, kQuiet);
        // Written in every row, also when false, because SetUp does not clear it.
        world.atEntity[kDoor] = c.atTarget;
        EXPECT_EQ(Run(kDoor, c.kind), c.expected);
        EXPECT_EQ(panel.GetLink(XmlId::InterfaceActiveCommand) == walk, c.standardAfter);
        const bool walked = hero.GetLink(XmlId::CharacterDestinationObject) == door;
        // The hero walks just on a left click away from the target, outside a menu, with nothing
        // started or said. In the table that holds for "command away walks there" and "nothing
        // fits away: walk".
        EXPECT_EQ(walked, !c.atTarget && c.expected.empty() && !c.menu && c.kind == kInteractLeftClick);
        if (walked) {
            // The walk keeps the kind of interaction that caused it.
            EXPECT_EQ(root.GetInt(XmlId::GameDestinationEvent), c.kind);
        }
    }
}

TEST_F(InteractionTest, UsedItemsOwnActionsAndGiving) {
    // The key's own action for "use with any other object" runs when the door has none.
    UseItem(key, false);
    world.atEntity[kDoor] = true;
    Action(key, "key on door", 23, use, door);
    EXPECT_EQ(Run(kDoor, kInteractLeftClick), Log{"start key on door"});
    // A successful use takes the item out of use, so every further attempt has to call UseItem
    // again.
    EXPECT_TRUE(root.GetLink(XmlId::GameUsedItem).IsEmpty());

    // Giving a dragged item to a character with an inventory.
    SetCommand(give);
    UseItem(key, true);
    world.atEntity[kBob] = true;
    // Any linked interface serves as the inventory here, so the panel will do. Without such a link
    // GiveItem is not even called, as the last check shows.
    bob.AddLink(XmlId::CharacterInterfaces, panel, false);
    EXPECT_EQ(Run(kBob, kInteractLeftClick), Log{"give Key to Bob"});
    EXPECT_TRUE(root.GetLink(XmlId::GameUsedItem).IsEmpty());
    // A refused gift counts as nothing done: the attempt is logged first, then the comment.
    world.giveSucceeds = false;
    UseItem(key, true);
    EXPECT_EQ(Run(kBob, kInteractLeftClick), (Log{"give Key to Bob", "comment Give"}));
    // Without an inventory the character comments.
    bob.RemoveLink(XmlId::CharacterInterfaces, panel, false);
    EXPECT_EQ(Run(kBob, kInteractLeftClick), Log{"comment Give"});
}

TEST_F(InteractionTest, AnyObjectFixtureGivesWayToAConcreteOneWhileWalking) {
    UseItem(key, false);
    world.atEntity[kDoor] = false;
    // The fixture is open to any object, so it would fit the key. Away from the door it still does
    // not start, and the click ends in the general walk to the door.
    Action(door, "any", 6, use, TQelObjRef(), true);
    EXPECT_EQ(Run(kDoor, kInteractLeftClick), Log{});
    EXPECT_EQ(hero.GetLink(XmlId::CharacterDestinationObject), door) << "unmatched: the fall-back walks";
    // The action for the key itself is added second. At the door the list is searched in order, so
    // "any" is found first although "key" names the item exactly.
    Action(door, "key", 6, use, key);
    world.atEntity[kDoor] = true;
    EXPECT_EQ(Run(kDoor, kInteractLeftClick), Log{"start any"}) << "at the target the first fit runs";
}

TEST_F(InteractionTest, ItemsArePickedUpOrHandledThroughTheirPlaceholder) {
    // A combined command takes the item into use; with draggable items it is dragged.
    use.SetInt(XmlId::ButtonCommandType, 1, kQuiet);
    EXPECT_EQ(Run(kKey, kInteractLeftClick), Log{});
    EXPECT_EQ(root.GetLink(XmlId::GameUsedItem), key);
    EXPECT_FALSE(root.GetBool(XmlId::GameUsedItemPicked));
    // The key has to be put back first, or the next click would be a use of the key on itself
    // instead of taking it up.
    UseItem(TQelObjRef(), false);
    root.SetBool(XmlId::GameDraggableItems, true, kQuiet);
    // With both the game's and the command's setting on, the same click starts dragging and marks
    // the item as picked.
    use.SetBool(XmlId::ButtonDraggable, true, kQuiet);
    EXPECT_EQ(Run(kKey, kInteractLeftClick), Log{"drag Key"});
    EXPECT_TRUE(root.GetBool(XmlId::GameUsedItemPicked));

    // The placeholder showing the item gets the interaction first.
    UseItem(TQelObjRef(), false);
    // Command type 0 no longer takes the item into use, so the click can reach the key's own
    // action.
    use.SetInt(XmlId::ButtonCommandType, 0, kQuiet);
    use.SetBool(XmlId::ButtonDraggable, false, kQuiet);
    Action(area, "area click", 7, TQelObjRef());
    Action(key, "look", 6, use);
    world.placeholder = kArea;
    // The world is not told that the hero is at the key, yet "look" starts: the item needs no walk
    // here. The area's action comes first and does not use up the click.
    EXPECT_EQ(Run(kKey, kInteractLeftClick), (Log{"start area click", "start look"}));
}

TEST_F(InteractionTest, ButtonsScrollAndSelectCommands) {
    panel.SetInt(XmlId::InterfaceItemsScrollPosition, 0, kQuiet);
    // Moving over the button and right clicks must not scroll. Left and double click each add the
    // panel's step size of 3, so the position goes from 0 to 3 to 6.
    for (int32_t kind : {kInteractMouseEnters, kInteractMouseLeaves, kInteractRightClick})
        Run(kScrollDown, kind);
    EXPECT_EQ(panel.GetInt(XmlId::InterfaceItemsScrollPosition), 0);
    Run(kScrollDown, kInteractLeftClick);
    Run(kScrollDown, kInteractDoubleClick);
    EXPECT_EQ(panel.GetInt(XmlId::InterfaceItemsScrollPosition), 6);

    SetCommand(walk);
    // A right click leaves the active command alone; it takes a left click to select the button's
    // own command.
    Run(kUseButton, kInteractRightClick);
    EXPECT_EQ(panel.GetLink(XmlId::InterfaceActiveCommand), walk);
    Run(kUseButton, kInteractLeftClick);
    EXPECT_EQ(panel.GetLink(XmlId::InterfaceActiveCommand), use);
}

TEST_F(InteractionTest, StandardCommandFollowsTheCommandBehaviour) {
    world.atEntity[kDoor] = true;
    Action(door, "a", 6, use);
    world.atEntity[kBob] = true;
    // 0 always, 1 never, 2 on success (the game's default).
    const std::tuple<int32_t, bool, bool> cases[] = {{0, true, true},   {0, false, true}, {1, true, false},
                                                     {1, false, false}, {2, true, true},  {2, false, false}};
    for (const auto& [behaviour, success, reset] : cases) {
        // Must be set anew in each round, because a round that resets leaves walk on the panel and
        // the next one could not show a change.
        SetCommand(use);
        root.SetInt(XmlId::GameCommandBehaviour, behaviour, kQuiet);
        world.log.clear();
        // The door has an action for use and so stands for success; Bob has none, so the click on
        // him fails. With behaviour 2 the door brings walk back and Bob leaves use in place.
        handler.Interact(success ? kDoor : kBob, Current(kInteractLeftClick));
        EXPECT_EQ(panel.GetLink(XmlId::InterfaceActiveCommand) == walk, reset) << behaviour << " " << success;
    }
}

TEST_F(InteractionTest, CharacterTurnsToTheTargetFirst) {
    world.atEntity[kDoor] = true;
    door.SetInt(XmlId::ObjectDirection, 90, kQuiet);
    Action(door, "a", 6, use);
    EXPECT_EQ(Run(kDoor, kInteractLeftClick), Log{"start a"});
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 90);

    // While the turn animation runs the interaction waits as a pending one.
    world.characterState = 5;
    door.SetInt(XmlId::ObjectDirection, 180, kQuiet);
    EXPECT_EQ(Run(kDoor, kInteractLeftClick), Log{});
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 180);
    EXPECT_EQ(hero.GetLink(XmlId::CharacterDestinationObject), door);
    EXPECT_EQ(root.GetLink(XmlId::GameDestinationCommand), use);

    // Immediate actions with alignment on: the character stops and faces the walk position.
    world.characterState = 0;
    world.log.clear();
    root.SetBool(XmlId::GameAlignCharacterOnImExecution, true, kQuiet);
    hero.SetPoint(XmlId::CharacterPosition, wxPoint(0, 0), kQuiet);
    // Seen from the hero at (0, 0), the point (-10, 0) lies straight to the left, which is
    // direction 180. Bob counts as away, yet the type 17 action starts after the hero has been
    // stopped.
    world.walkPositions[kBob] = wxPoint(-10, 0);
    world.atEntity[kBob] = false;
    Action(bob, "wave", 17, use);
    EXPECT_EQ(Run(kBob, kInteractLeftClick), (Log{"stop walking", "start wave"}));
    EXPECT_EQ(hero.GetInt(XmlId::CharacterDirection), 180);
}
