// The player's left click: walking on the floor, the interaction, or nothing, by what lies
// under the pointer, the command and the state of the game.
#include "InteractionFixture.h"

#include "runtime/control/InteractionFunctions.h"

namespace {

enum Target { kNothing, kWalkableObject, kWalkableItem, kObjectWithAction, kCharacter };
enum Command { kStandard, kOther, kItemPicked, kNoCommand };
enum State { kPlaying, kCutscene, kDialog, kMenu };
enum Outcome { kWalks, kInteracts, kNone };

const char* const kTargetNames[] = {"nothing", "walkable object", "walkable item", "object with action",
                                    "character"};
const char* const kCommandNames[] = {"standard command", "other command", "item picked", "no command"};
const char* const kStateNames[] = {"playing", "cutscene", "dialog", "menu"};

// The rules: nothing happens in a cutscene or while a dialog waits; in a menu scene nobody
// walks; with the standard command and no item picked, a click on nothing or on a walkable
// object walks; a game without a command interface has no active command, and a click on
// nothing walks there too; any other target is interacted with.
Outcome Expected(Target target, Command command, State state) {
    if (state == kCutscene || state == kDialog) return kNone;
    const bool floor = state != kMenu && ((command == kStandard && target == kWalkableObject) ||
                                          ((command == kStandard || command == kNoCommand) && target == kNothing));
    if (floor) return kWalks;
    return target == kNothing ? kNone : kInteracts;
}

} // namespace

TEST_F(InteractionTest, LeftClickDecisionTable) {
    const wxPoint point(123, 245);
    const wxPoint start(1, 1);
    // Every target answers a left click at once, whichever the command.
    for (const TQelObjRef& owner : {door, key, bob})
        Action(owner, "click", 7, TQelObjRef());
    const TQelObjRef cutscene = Named(TableId::Actions, "cutscene");
    const TQelObjRef dialog = Named(TableId::Dialogs, "dialog");
    for (int t = kNothing; t <= kCharacter; ++t) {
        for (int c = kStandard; c <= kNoCommand; ++c) {
            for (int s = kPlaying; s <= kMenu; ++s) {
                const Target target = Target(t);
                door.SetBool(XmlId::ObjectIsWalkable, target == kWalkableObject, kQuiet);
                key.SetBool(XmlId::ObjectIsWalkable, target == kWalkableItem, kQuiet);
                handler.currentEntity = target == kNothing ? -1
                                        : target == kWalkableObject || target == kObjectWithAction
                                            ? int32_t(kDoor)
                                        : target == kWalkableItem ? int32_t(kKey)
                                                                  : int32_t(kBob);
                SetCommand(c == kNoCommand ? TQelObjRef() : c == kOther ? use : walk);
                UseItem(c == kItemPicked ? key : TQelObjRef(), c == kItemPicked);
                if (s == kCutscene)
                    root.StoreLink(XmlId::GameCutsceneAction, cutscene, false, false);
                else
                    root.StoreEmptyLink(XmlId::GameCutsceneAction, false);
                if (s == kDialog)
                    root.StoreLink(XmlId::GameDialog, dialog, false, false);
                else
                    root.StoreEmptyLink(XmlId::GameDialog, false);
                scene.SetBool(XmlId::SceneIsMenu, s == kMenu, kQuiet);
                hero.SetPoint(XmlId::CharacterDestination, start, kQuiet);
                world.log.clear();

                handler.Click(kInteractLeftClick, point);

                const Outcome expected = Expected(target, Command(c), State(s));
                const wxPoint destination = hero.GetPoint(XmlId::CharacterDestination);
                const bool walked = destination == point;
                const bool interacted = !world.log.empty() && world.log.front() == "start click";
                const Outcome outcome = walked ? kWalks : interacted ? kInteracts : kNone;
                EXPECT_EQ(outcome, expected)
                    << kTargetNames[t] << ", " << kCommandNames[c] << ", " << kStateNames[s];
                if (!walked) {
                    EXPECT_EQ(destination, start) << kTargetNames[t] << ", " << kCommandNames[c];
                }
            }
        }
    }
}

TEST_F(InteractionTest, OnlyALeftClickWalksAndOnlyTheCharacterOnTheScene) {
    const wxPoint point(50, 60);
    SetCommand(walk);
    handler.currentEntity = -1;
    for (const int32_t kind :
         {kInteractRightClick, kInteractDoubleClick, kInteractHold, kInteractMiddleClick}) {
        handler.Click(kind, point);
        EXPECT_NE(hero.GetPoint(XmlId::CharacterDestination), point) << kind;
    }
    hero.StoreLink(XmlId::CharacterScene, Named(TableId::Scenes, "Elsewhere"), false, false);
    handler.Click(kInteractLeftClick, point);
    EXPECT_NE(hero.GetPoint(XmlId::CharacterDestination), point);
}
