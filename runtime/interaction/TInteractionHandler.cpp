// TInteractionHandler: the decision from an interaction to an action, a walk or a fall-back.
#include "runtime/interaction/TInteractionHandler.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TButtonRef.h"
#include "data/model/TQuelvarineObject.h"
#include "lua/PolygonGeometry.h"
#include "runtime/control/InteractionFunctions.h"

namespace {

constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;

// Compared with the ButtonType field of a button, so the numbers belong to the game data and
// cannot be reordered. The same holds for CommandType below and the ButtonCommandType field.
enum ButtonKind { kPlaceholder = 0, kScrollUp = 1, kScrollDown = 2, kCommand = 3, kActionArea = 4 };
enum CommandType { kCombinedCommand = 1, kGiveCommand = 2 };
constexpr int32_t kCharacterTurning = 5;

bool Contains(std::initializer_list<int32_t> values, int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool IsClick(int32_t kind) {
    return Contains({kInteractLeftClick, kInteractDoubleClick, kInteractHold}, kind);
}

bool IsHover(int32_t kind) {
    return kind == kInteractMouseEnters || kind == kInteractMouseLeaves;
}

// Empty handles and handles to the empty object are the same "nothing".
bool Same(const TQelObjRef& a, const TQelObjRef& b) {
    return a.IsEmpty() ? b.IsEmpty() : a == b;
}

// Screen vector from one point to the other, handed on as floats: from (100, 200) to (160, 180) it
// is (60, -20).
int32_t Direction(const wxPoint& from, const wxPoint& to) {
    return DirectionFromVector(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y));
}

// An action's command can fit in two ways: it is the active command itself, or the active command
// is a member of its ButtonGroup links. The direct comparison counts only for a command button;
// anything else must be found in the group. Without an active command nothing fits, which rules
// out the execution types that ask for one.
bool CommandFits(const TQelObjRef& actionCommand, const TQelObjRef& command) {
    if (command.IsEmpty()) return false;
    if (TButtonRef(actionCommand).IsCommandButton() && actionCommand == command) return true;
    std::vector<TQelObjRef> group;
    actionCommand.GetLinks(XmlId::ButtonGroup, 0, group);
    return std::any_of(group.begin(), group.end(),
                       [&](const TQelObjRef& member) { return member == command; });
}

// The execution types tried on the used item's own actions for those tried on the target.
std::vector<int32_t> UsedItemTypes(const std::vector<int32_t>& types) {
    // Input order is kept and types without a counterpart add nothing. A left click with a dragged
    // item tried {7, 3, 25, 20, 26}, which gives {27, 25, 28, 26}; with an item that is not
    // dragged, {7, 11, 21, 19, 22} gives {23, 21, 24, 22}. A right click gives an empty list, and
    // Interact then skips the used item's actions.
    std::vector<int32_t> list;
    for (int32_t type : types) {
        switch (type) {
        case 3:
            list.insert(list.end(), {27, 25});
            break;
        case 20:
            list.insert(list.end(), {28, 26});
            break;
        case 11:
            list.insert(list.end(), {23, 21});
            break;
        case 19:
            list.insert(list.end(), {24, 22});
            break;
        default:
            break;
        }
    }
    return list;
}

} // namespace

// RunMatchingActions passes the type from the tried list, not the one stored in the action. An
// action stored as 17 is matched as 18 or 19, which are listed here; 17 itself is not.
bool IsImmediateExecutionType(int32_t type) {
    return Contains({1, 2, 7, 13, 15, 16, 18, 19, 20, 22, 24, 26, 28, 34, 35, 36}, type);
}

std::vector<TQelObjRef> CollectEntityActions(const TQelObjRef& object) {
    std::vector<TQelObjRef> actions;
    // An unset handle has no id to read, so it is mapped to -1, which ends in the default case
    // with an empty list.
    switch (object.IsSet() ? object.GetId().table : -1) {
    case TableId::Buttons:
        object.GetLinksSorted(XmlId::ButtonActions, actions);
        break;
    case TableId::Characters:
        object.GetLinksSorted(XmlId::CharacterActions, actions);
        break;
    case TableId::Objects:
        object.GetLinksSorted(XmlId::ObjectActions, actions);
        break;
    default:
        break;
    }
    return actions;
}

TQelObjRef TInteractionHandler::Game() const {
    return world.GetGameObject();
}

bool TInteractionHandler::IsMenu() {
    return world.GetCurrentScene().GetBool(XmlId::SceneIsMenu);
}

// Prepares the types to try and the flags that FallBack reads later. It can be called again on the
// same result, as Interact does for a double click or hold retried as a left click: atTarget,
// commentable, pickedList and sendCharacter are set anew, while executed and walkNeeded are left
// to RunMatchingActions.
void TInteractionHandler::BuildExecutionTypes(int32_t entity, const TInteraction& interaction,
                                              std::vector<int32_t>& types, TInteractionResult& result,
                                              bool atTarget) {
    // Placeholders and items pass atTarget as true, so no character has to be near them. Otherwise
    // a character in the current scene must stand at the entity.
    result.atTarget = atTarget || (!interaction.character.IsEmpty() &&
                                   world.IsCharacterAtEntity(entity, interaction.character));
    result.commentable = result.pickedList = result.sendCharacter = false;
    const bool menu = IsMenu();
    const bool noItem = interaction.usedItem.IsEmpty();
    types.clear();
    int32_t behaviourField = -1;
    switch (interaction.kind) {
    case kInteractLeftClick:
        types.push_back(7);
        // In a menu scene a left click tries type 7 alone. Elsewhere the list depends on the used
        // item: none, dragged, or chosen without dragging.
        if (!menu) {
            if (noItem) {
                types.insert(types.end(), {10, 18});
                // A comment is only due from a character that has reached the target; from afar
                // FallBack may send it there instead.
                result.commentable = result.atTarget;
            } else if (interaction.itemPicked) {
                types.insert(types.end(), {3, 25, 20, 26});
                result.commentable = result.atTarget;
                result.pickedList = true;
            } else {
                types.insert(types.end(), {11, 21, 19, 22});
            }
        }
        behaviourField = XmlId::GameLeftClickBehaviour;
        break;
    case kInteractRightClick:
        if (!menu) types.push_back(0);
        types.push_back(16);
        behaviourField = XmlId::GameRightClickBehaviour;
        break;
    case kInteractDoubleClick:
        if (!menu) types.push_back(12);
        types.push_back(13);
        behaviourField = XmlId::GameLeftClickBehaviour;
        break;
    case kInteractHold:
        if (!menu) types.push_back(14);
        types.push_back(15);
        behaviourField = XmlId::GameLeftHoldBehaviour;
        break;
    case kInteractMouseEnters:
        types.push_back(1);
        break;
    case kInteractMouseLeaves:
        types.push_back(2);
        break;
    case kInteractMiddleClick:
        if (!menu) types.push_back(33);
        types.push_back(34);
        behaviourField = XmlId::GameMiddleClickBehaviour;
        break;
    case kInteractWheelUp:
        types.push_back(35);
        break;
    case kInteractWheelDown:
        types.push_back(36);
        break;
    default:
        break;
    }
    // Hover and wheel kinds leave the field at -1 and so never send the character. That test has
    // to come first, since -1 is no field to read.
    result.sendCharacter = behaviourField != -1 && !menu && Game().GetInt(behaviourField) != 0;
    // Menus never comment. Elsewhere the standard command without an item stays silent too, unless
    // the game turns comments on for it; with an item in use the comment stays possible.
    if (menu || (!Game().GetBool(XmlId::GameCommentWithStandardCommand) &&
                 TButtonRef(interaction.command).IsStandardCommand() && noItem))
        result.commentable = false;
}

// Actions form the outer loop, so the first action in link order that fits any of the types wins,
// whatever the position of its type in the list. A trial fills the result but neither turns the
// character nor starts anything. When the winner needs a walk, only walkNeeded is set: the action
// is not started here, and FallBack decides whether the character is sent.
void TInteractionHandler::RunMatchingActions(int32_t entity, const std::vector<TQelObjRef>& actions,
                                             const std::vector<int32_t>& types,
                                             const TInteraction& interaction, TInteractionResult& result,
                                             bool handled, bool trial) {
    result.executionType = 0;
    result.executed = result.walkNeeded = result.immediate = false;
    for (const TQelObjRef& action : actions) {
        const TQelObjRef fixture = action.GetLink(XmlId::ActionFixture);
        const int32_t d = action.GetInt(XmlId::ActionExecutionType);
        const bool anyObject = fixture.IsAnyObject();
        // A fixture link to any object must not pass as a missing fixture, hence the second test.
        const bool noFixture = fixture.IsEmpty() && !anyObject;
        const bool commandFits = CommandFits(action.GetLink(XmlId::ActionCommand), interaction.command);
        const bool fixtureFits = anyObject || Same(fixture, interaction.usedItem);
        // Compares the stored type d with a tried type h. Some tried types stand for a stored type
        // plus conditions: an action stored as 6 fits 10 when its command fits and it has no
        // fixture, but fits 11 when its fixture is the used item or any object. The cases that
        // write anyFixture do so just before returning true, so the value belongs to the action
        // that matched.
        const auto fits = [&](int32_t h) {
            switch (h) {
            case 3:
            case 20:
                return d == h && fixtureFits;
            case 25:
            case 26:
            case 27:
            case 28:
                if (d != h || !fixtureFits) return false;
                result.anyFixture = anyObject;
                return true;
            case 10:
                return d == 6 && commandFits && noFixture;
            case 18:
                return d == 17 && commandFits && noFixture;
            case 11:
                return d == 6 && commandFits && fixtureFits;
            case 19:
                return d == 17 && commandFits && fixtureFits;
            case 21:
            case 22:
            case 23:
            case 24:
                if (d != h || !commandFits || !fixtureFits) return false;
                result.anyFixture = anyObject;
                return true;
            default:
                return d == h;
            }
        };
        const auto match = std::find_if(types.begin(), types.end(), fits);
        if (match == types.end()) continue;
        const int32_t h = *match;
        result.executionType = d;
        bool stop = true;
        // Being at the target is tested first: there, even an action with an any-object fixture
        // runs at once and ends the search.
        if (result.atTarget) {
            result.executed = true;
        } else if (IsImmediateExecutionType(h)) {
            result.executed = true;
            // No walk is wanted once an immediate action has run. With the flag cleared, FallBack
            // also leaves the used item and the active command as they are.
            result.sendCharacter = false;
        } else if (!anyObject) {
            result.walkNeeded = true;
        } else {
            stop = false; // a later action with a concrete fixture may still match
        }
        if (trial) {
            result.immediate = IsImmediateExecutionType(h);
        } else {
            // Turns the character toward the entity's walk position before the action starts. This
            // depends on a game setting and covers only some of the immediate types; type 7, for
            // one, leaves the character as it is. The walk is stopped first, so the direction is
            // measured from where the character has halted.
            if (!interaction.character.IsEmpty() && !handled &&
                Game().GetBool(XmlId::GameAlignCharacterOnImExecution) &&
                Contains({13, 15, 16, 18, 19, 20, 34}, h)) {
                world.StopWalking(interaction.character);
                const wxPoint to = world.GetWalkPosition(entity).value_or(wxPoint(0, 0));
                interaction.character.SetInt(
                    XmlId::CharacterDirection,
                    Direction(interaction.character.GetPoint(XmlId::CharacterPosition), to), kNotify);
            }
            if (result.executed) world.StartAction(action);
        }
        if (stop) return;
    }
}

// For a character target, -1 in CharacterActionDestDirection means that no direction is set, and
// it is worked out from the two positions. For other targets, -1 in ObjectDirection means that the
// character keeps the direction it has.
void TInteractionHandler::TurnCharacterToTarget(const TQelObjRef& target, const TQelObjRef& character) {
    int32_t direction = -1;
    if (target.GetId().table == TableId::Characters) {
        direction = target.GetInt(XmlId::CharacterActionDestDirection);
        if (direction == -1)
            direction = Direction(character.GetPoint(XmlId::CharacterPosition),
                                  target.GetPoint(XmlId::CharacterPosition));
    } else {
        direction = target.GetInt(XmlId::ObjectDirection);
    }
    if (direction != -1) character.SetInt(XmlId::CharacterDirection, direction, kNotify);
}

bool TInteractionHandler::TurnFirst(int32_t entity, const TQelObjRef& target,
                                    const std::vector<TQelObjRef>& actions, const std::vector<int32_t>& types,
                                    const TInteraction& interaction) {
    // The trial uses a result of its own, so the flags Interact has built stay untouched. The
    // caller has already checked that the character is there, hence the fixed atTarget.
    TInteractionResult trial;
    trial.atTarget = true;
    RunMatchingActions(entity, actions, types, interaction, trial, false, true);
    // No turn when nothing would run, or when the action is immediate and the game aligns the
    // character for those: RunMatchingActions deals with that case.
    if (!trial.executed || (trial.immediate && Game().GetBool(XmlId::GameAlignCharacterOnImExecution)))
        return false;
    TurnCharacterToTarget(target, interaction.character);
    // The state is read after the new direction is set, since that change is what can start a
    // turn. If the character is not turning, false lets Interact run the action at once.
    if (world.GetCharacterState(interaction.character) != kCharacterTurning) return false;
    const bool characterTarget = target.GetId().table == TableId::Characters;
    // Target and kind are both kept, so that the interaction can be taken up again after the turn.
    // The field for the target depends on whether it is a character or an object.
    interaction.character.StoreLink(characterTarget ? XmlId::CharacterActionCharacter
                                                    : XmlId::CharacterDestinationObject,
                                    target, false, true);
    StorePendingInteraction(Game(), interaction.kind);
    return true;
}

// Buttons and items get their special treatment first, then the target's actions are tried, then a
// double click or hold as a left click, then the used item's actions, and last FallBack. Each
// later attempt runs only if the earlier ones neither executed an action nor found one that needs
// a walk.
void TInteractionHandler::Interact(int32_t entity, const TInteraction& interaction) {
    if (entity < 0) return;
    const TQelObjRef target = world.GetEntityObject(entity);
    if (target.IsEmpty()) return;
    const int32_t table = target.GetId().table;
    bool area = false, scrollButton = false, asItem = false, commandChosen = false;
    if (table == TableId::Buttons) {
        const TQelObjRef parent = target.GetParent();
        switch (target.GetInt(XmlId::ButtonType)) {
        case kScrollUp:
        case kScrollDown:
            // A click moves the item list by one step: with position 40 and step 10, up gives 30
            // and down gives 50.
            if (IsClick(interaction.kind)) {
                const int32_t step = parent.GetInt(XmlId::InterfaceScrollStepSize);
                const int32_t position = parent.GetInt(XmlId::InterfaceItemsScrollPosition);
                const bool up = target.GetInt(XmlId::ButtonType) == kScrollUp;
                parent.SetInt(XmlId::InterfaceItemsScrollPosition, up ? position - step : position + step,
                              kNotify);
            }
            // Only entering and leaving go on to the actions of a scroll button; clicks, wheel and
            // the rest end here.
            if (!IsHover(interaction.kind)) return;
            scrollButton = true;
            break;
        case kCommand:
            if (IsClick(interaction.kind)) {
                // Changes the interface's command, not the interaction: interaction.command still
                // holds the command that was active before this click, and the button's own
                // actions are matched against it.
                parent.StoreLink(XmlId::InterfaceActiveCommand, target, false, true);
                commandChosen = true;
            }
            break;
        case kActionArea:
        case kPlaceholder:
            area = true;
            break;
        default:
            break;
        }
    } else if (table == TableId::Objects && target.GetBool(XmlId::ObjectIsItem)) {
        const int32_t placeholder = world.FindPlaceholderOfItem(entity);
        // The placeholder showing the item gets the same interaction first, then the item's own
        // actions are tried below. For a placeholder button the nested call returns before
        // FallBack, so picking up or commenting happens once, for the item.
        if (placeholder != -1) Interact(placeholder, interaction);
        asItem = true;
    }
    const bool atTargetGiven = area || asItem;

    TInteractionResult result;
    std::vector<int32_t> types;
    BuildExecutionTypes(entity, interaction, types, result, atTargetGiven);
    const std::vector<TQelObjRef> actions = CollectEntityActions(target);
    // Has to come before RunMatchingActions: while the character is still turning, the action must
    // not start yet.
    if (!IsHover(interaction.kind) && !atTargetGiven && !interaction.character.IsEmpty() &&
        world.IsCharacterAtEntity(entity, interaction.character) &&
        TurnFirst(entity, target, actions, types, interaction))
        return;

    // Read before any action starts, because an action may choose another command. FallBack
    // compares the two and leaves a changed command alone.
    const TQelObjRef remembered = Game().GetLink(XmlId::GameActiveCommand);
    RunMatchingActions(entity, actions, types, interaction, result, false, false);
    const auto settled = [&] { return result.executed || result.walkNeeded; };
    // A hold that found nothing among {14, 15} is tried again with the left-click list, such as
    // {7, 10, 18} without an item. The rebuilt types also serve the used-item step below, and
    // sendCharacter now follows the left-click setting.
    if (!settled() && (interaction.kind == kInteractDoubleClick || interaction.kind == kInteractHold)) {
        TInteraction click = interaction;
        click.kind = kInteractLeftClick;
        BuildExecutionTypes(entity, click, types, result, atTargetGiven);
        RunMatchingActions(entity, actions, types, click, result, false, false);
    }
    if (!settled() && !interaction.usedItem.IsEmpty() && !area && !scrollButton) {
        const std::vector<int32_t> itemTypes = UsedItemTypes(types);
        if (!itemTypes.empty()) {
            // The roles are swapped: the used item's actions are searched with the target as their
            // fixture, so an action may be defined on either of the two objects. The result is not
            // rebuilt, so atTarget still refers to the clicked entity.
            TInteraction withItem = interaction;
            withItem.usedItem = target;
            RunMatchingActions(entity, CollectEntityActions(interaction.usedItem), itemTypes, withItem,
                               result, false, false);
        }
    }
    if (area || scrollButton || IsMenu()) return;
    // The click chose this command: it is no failed use of the one before, which would give way
    // to the standard command. An item in use belonged to that one.
    if (commandChosen) {
        // A dragged item stays in use; only one chosen without dragging is dropped.
        if (!interaction.itemPicked && !interaction.usedItem.IsEmpty())
            Game().StoreEmptyLink(XmlId::GameUsedItem, true);
        return;
    }
    FallBack(target, asItem, remembered, interaction, result);
}

// Runs after the action search whether or not an action was executed. First an item may be picked
// up, which ends the method; then an interaction without a result leads to a walk, a comment or a
// gift; last, the used item and the command are reset as the game's settings ask.
void TInteractionHandler::FallBack(const TQelObjRef& target, bool asItem, const TQelObjRef& remembered,
                                   const TInteraction& interaction, TInteractionResult& result) {
    const TQelObjRef game = Game();
    const TQelObjRef& command = interaction.command;
    const TQelObjRef& character = interaction.character;
    const int32_t commandType = command.GetInt(XmlId::ButtonCommandType);
    const bool noItem = interaction.usedItem.IsEmpty();
    // Clicking an item that ran no action makes it the used item if it can be dragged or the
    // command takes a second object. The early return keeps the command active, so the next click
    // can name that object.
    if (asItem && !result.executed && noItem && IsClick(interaction.kind)) {
        bool picked = false;
        if (game.GetBool(XmlId::GameDraggableItems) && command.GetBool(XmlId::ButtonDraggable)) {
            world.StartDragging(target);
            picked = true;
        }
        if (commandType == kCombinedCommand || commandType == kGiveCommand || picked) {
            game.StoreLink(XmlId::GameUsedItem, target, false, true);
            game.SetBool(XmlId::GameUsedItemPicked, picked, kNotify);
            return;
        }
    }
    if (target.GetId().table != TableId::Buttons && !result.executed) {
        // Without a comment to make, the character is sent to the target if the setting for this
        // kind of click allows it. The kind travels with the walk, either as an argument or as the
        // pending interaction.
        if (!result.commentable) {
            if (result.sendCharacter && !result.atTarget && !character.IsEmpty()) {
                if (target.GetId().table == TableId::Characters) {
                    world.WalkToCharacter(character, target, interaction.kind);
                } else {
                    character.StoreLink(XmlId::CharacterDestinationObject, target, false, true);
                    StorePendingInteraction(game, interaction.kind);
                }
            }
        } else if ((commandType != kGiveCommand && !result.pickedList) || noItem) {
            // Reached with no item in use, or with one that is neither dragged nor used with the
            // give command. Those two cases go on to the gift below.
            if (!character.IsEmpty()) world.SayComment(character, command);
        } else if (target.GetId().table == TableId::Characters && target != character &&
                   target.GetListCount(XmlId::CharacterInterfaces) > 0) {
            // The receiver must be another character that has an interface. An accepted item is no
            // longer in use; a refused one leads to the comment.
            if (world.GiveItem(character, interaction.usedItem, target))
                game.StoreEmptyLink(XmlId::GameUsedItem, true);
            else
                world.SayComment(character, command);
        } else if (!character.IsEmpty()) {
            world.SayComment(character, command);
        }
    }
    // A command chosen by the action that just ran is kept, and so is the used item.
    if (!Same(game.GetLink(XmlId::GameActiveCommand), remembered)) return;
    // After an executed action the reset needs sendCharacter, which RunMatchingActions clears for
    // an immediate action run from afar. Without an executed action it needs a comment to have
    // been due.
    if (!(result.executed ? result.sendCharacter : result.commentable)) return;
    if (!interaction.itemPicked && !noItem) game.StoreEmptyLink(XmlId::GameUsedItem, true);
    const int32_t behaviour = game.GetInt(XmlId::GameCommandBehaviour);
    // Behaviour 0 returns to the standard command after success and failure, 2 after success only,
    // and other values keep the command. After a failure an any-object match also keeps it.
    if ((result.executed && (behaviour == 0 || behaviour == 2)) ||
        (!result.executed && behaviour == 0 && !result.anyFixture)) {
        const TQelObjRef commandInterface = command.GetParent();
        commandInterface.StoreLink(XmlId::InterfaceActiveCommand,
                                   commandInterface.GetLink(XmlId::InterfaceStandardCommand), false, true);
        // The game's flag is read again, because the snapshot in the interaction may be out of
        // date once an action has run.
        if (interaction.itemPicked && game.GetBool(XmlId::GameUsedItemPicked)) {
            game.StoreEmptyLink(XmlId::GameUsedItem, true);
            world.StopDragging();
            game.SetBool(XmlId::GameUsedItemPicked, false, kNotify);
        }
    }
}
