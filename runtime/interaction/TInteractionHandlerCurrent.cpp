// TInteractionHandler: the current and saved object, the action text and the pick filter.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TButtonRef.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/control/InteractionFunctions.h"
#include "runtime/interaction/TInteractionHandler.h"

// An empty result covers both a missing character and one in another scene, so callers need a
// single IsEmpty test before they walk, turn or comment.
TQelObjRef TInteractionHandler::GetCharacterInCurrentScene() {
    const TQelObjRef character = world.GetCurrentCharacter();
    if (character.IsEmpty() || character.GetLink(XmlId::CharacterScene) != world.GetCurrentScene())
        return TQelObjRef();
    return character;
}

// Builds the text from command, item and object in that order: "Use", "Key", the conjunction
// "with" and "Door" give "Use Key with Door". The item appears only when the command has a
// conjunction. In a menu the text stays empty, but the hook is still called and may supply one.
wxString TInteractionHandler::GetActionText() {
    wxString text;
    if (!IsMenu()) {
        const TQelObjRef game = Game();
        const TButtonRef command = game.GetLink(XmlId::GameActiveCommand);
        text = command.GetNameText();
        if (!text.empty()) text += u" ";
        const TQelObjRef item = game.GetLink(XmlId::GameUsedItem);
        const wxString conjunction = command.GetConjunctionText();
        if (!item.IsEmpty() && !conjunction.empty())
            text += TTextRef(item.GetLink(XmlId::ObjectName)).GetText() + u" " + conjunction + u" ";
        // A saved entity takes precedence over the one under the pointer. Buttons add no name.
        const TQelObjRef object = world.GetEntityObject(savedEntity != -1 ? savedEntity : currentEntity);
        if (object.IsSet() && object.GetId().table == TableId::Characters)
            text += TTextRef(object.GetLink(XmlId::CharacterName)).GetText();
        else if (object.IsSet() && object.GetId().table == TableId::Objects)
            text += TTextRef(object.GetLink(XmlId::ObjectName)).GetText();
    }
    wxString replaced;
    // When the hook call returns false, the composed text stands.
    if (!actionTextHook.empty() &&
        world.CallActionTextHook(actionTextHook, world.GetPointerPosition(), text, replaced))
        return replaced;
    return text;
}

void TInteractionHandler::InteractWithCurrent(int32_t kind) {
    if (currentEntity == -1) return;
    const TQelObjRef game = Game();
    // Takes a snapshot of item, command and character before anything runs, so later steps still
    // see the state at the time of the click even if an action changes the game.
    TInteraction interaction;
    interaction.usedItem = game.GetLink(XmlId::GameUsedItem);
    interaction.itemPicked = game.GetBool(XmlId::GameUsedItemPicked);
    interaction.kind = kind;
    interaction.command = game.GetLink(XmlId::GameActiveCommand);
    interaction.character = GetCharacterInCurrentScene();
    Interact(currentEntity, interaction);
}

void TInteractionHandler::ExecuteSavedObject() {
    // The entity under the pointer is left properly before another takes its place; if it is the
    // saved one, no leave is sent. This interaction carries no item or command.
    if (currentEntity != -1 && currentEntity != savedEntity) {
        TInteraction leave;
        leave.kind = kInteractMouseLeaves;
        leave.character = GetCharacterInCurrentScene();
        Interact(currentEntity, leave);
    }
    // Must be set before InteractWithCurrent, which works on currentEntity. With no saved entity
    // it becomes -1 and the click does nothing.
    currentEntity = savedEntity;
    const TQelObjRef object = world.GetEntityObject(savedEntity);
    const TQelObjRef game = Game();
    if (object.IsEmpty())
        game.StoreEmptyLink(XmlId::GameCurrentObject, true);
    else
        game.StoreLink(XmlId::GameCurrentObject, object, false, true);
    InteractWithCurrent(kInteractLeftClick);
}

TQelObjRef TInteractionHandler::GetCurrentObject() {
    if (currentEntity == -1) return TQelObjRef();
    return world.GetEntityObject(currentEntity);
}

TPickFilter TInteractionHandler::GetPickFilter() {
    TPickFilter filter;
    filter.areas = true;
    filter.characters = false;
    const TQelObjRef command = Game().GetLink(XmlId::GameActiveCommand);
    // The command belongs to the game's scenes: a menu's buttons take clicks whatever it picks,
    // or a menu opened with "Talk to" chosen could not be left.
    if (command.IsEmpty() || IsMenu()) return filter;
    // Use 0 picks areas and characters, 1 characters only, 2 areas only. Other values keep the
    // default, areas only.
    const int32_t use = command.GetInt(XmlId::ButtonUse);
    if (use < 0 || use > 2) return filter;
    filter.areas = use != 1;
    filter.characters = use != 2;
    if (use != 2 && !command.GetBool(XmlId::ButtonUseOnCurrentCharacter))
        filter.excluded = world.GetCharacterEntity(world.GetCurrentCharacter());
    return filter;
}

bool TInteractionHandler::IsCurrentInteractive() {
    if (currentEntity == -1) return false;
    const TQelObjRef object = world.GetEntityObject(currentEntity);
    if (!object.IsSet()) return false;
    // A placeholder, button type 0, does not count as interactive, even when it has actions.
    return !(object.GetId().table == TableId::Buttons && object.GetInt(XmlId::ButtonType) == 0);
}

bool TInteractionHandler::IsCurrentEmpty() {
    return currentEntity == -1 || world.GetEntityObject(currentEntity).IsEmpty();
}

// Items are left out even if marked walkable, so a click on one can still pick it up. A dragged
// item or a command other than the standard one also turns the click into an interaction.
bool TInteractionHandler::IsCurrentWalkTarget() {
    if (currentEntity == -1) return false;
    const TQelObjRef object = world.GetEntityObject(currentEntity);
    const TQelObjRef game = Game();
    return object.IsSet() && object.GetId().table == TableId::Objects &&
           object.GetBool(XmlId::ObjectIsWalkable) && !object.GetBool(XmlId::ObjectIsItem) &&
           TButtonRef(game.GetLink(XmlId::GameActiveCommand)).IsStandardCommand() &&
           !game.GetBool(XmlId::GameUsedItemPicked);
}

void TInteractionHandler::Click(int32_t kind, const wxPoint& scenePoint) {
    const TQelObjRef game = Game();
    if (!game.GetLink(XmlId::GameCutsceneAction).IsEmpty() || !game.GetLink(XmlId::GameDialog).IsEmpty())
        return;
    const TQelObjRef character = GetCharacterInCurrentScene();
    // A game without a command interface has no active command: its floor is walked on too.
    const TQelObjRef command = game.GetLink(XmlId::GameActiveCommand);
    const bool walkingCommand = command.IsEmpty() || TButtonRef(command).IsStandardCommand();
    // With a walkable object under the pointer the standard command is required; with nothing
    // there, a missing command will do as well.
    const bool floor =
        IsCurrentWalkTarget() || (IsCurrentEmpty() && walkingCommand && !game.GetBool(XmlId::GameUsedItemPicked));
    // Returning here means that a walkable object's own left-click actions are not tried. Without
    // a character in the scene, or with another kind of click, the interaction goes ahead.
    if (kind == kInteractLeftClick && floor && !character.IsEmpty() && !IsMenu()) {
        character.SetPoint(XmlId::CharacterDestination, scenePoint, TQuelvarineObject::kNotifyIfDifferent);
        return;
    }
    InteractWithCurrent(kind);
}
