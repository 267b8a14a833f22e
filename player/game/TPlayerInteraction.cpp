// The running game's interaction handler fed by the game control's mouse kinds and walks.
#include "player/game/TPlayerInteraction.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/InteractionFunctions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interaction/InteractionParts.h"

namespace {

// Turns mouse events, clicks and finished walks into calls on one interaction handler, filling
// each interaction from links and flags kept on the game object. The game control owns the entity
// ids, and SyncEntities copies them into the handler before they are used, with kNoEntity becoming
// -1. The constructor registers the handler and an executor callback globally; the destructor
// withdraws both.
int32_t AsEntity(uint32_t entity) { return entity == kNoEntity ? -1 : int32_t(entity); }

} // namespace

TPlayerInteraction::TPlayerInteraction(TGameControl& control) : control(control), world(control), handler(world) {
    InstallInteractionParts(&handler);
    // The callback holds a bare this pointer, so it must be withdrawn before this object goes.
    SetCurrentInteractionExecutor([this] { ExecuteCurrent(); });
}

TPlayerInteraction::~TPlayerInteraction() {
    SetCurrentInteractionExecutor(nullptr);
    InstallInteractionParts(nullptr);
}

void TPlayerInteraction::ExecuteCurrent() {
    SyncEntities();
    handler.InteractWithCurrent(kInteractLeftClick);
}

void TPlayerInteraction::SyncEntities() {
    handler.currentEntity = AsEntity(control.GetHoveredEntity());
    handler.savedEntity = AsEntity(control.GetSavedEntity());
}

void TPlayerInteraction::Interact(int32_t entity, int32_t kind) {
    SyncEntities();
    const TQelObjRef game = control.GetGame().GetGameObject();
    // The current object is republished from the synced hover entity, not from the entity
    // argument, so this has to come before the return for a negative entity. An already empty link
    // is not stored again.
    if (kind == kInteractMouseEnters || kind == kInteractMouseLeaves) {
        const TQelObjRef current = world.GetEntityObject(handler.currentEntity);
        if (current.IsSet())
            game.StoreLink(XmlId::GameCurrentObject, current, false, true);
        else if (game.GetLink(XmlId::GameCurrentObject).IsSet())
            game.StoreEmptyLink(XmlId::GameCurrentObject, true);
    }
    if (entity < 0) return;
    TInteraction interaction;
    interaction.usedItem = game.GetLink(XmlId::GameUsedItem);
    interaction.itemPicked = game.GetBool(XmlId::GameUsedItemPicked);
    interaction.kind = kind;
    interaction.command = game.GetLink(XmlId::GameActiveCommand);
    interaction.character = handler.GetCharacterInCurrentScene();
    handler.Interact(entity, interaction);
}

void TPlayerInteraction::Click(int32_t kind) {
    SyncEntities();
    const TQelObjRef game = control.GetGame().GetGameObject();
    // Adding the scroll position turns the pointer's screen point into a scene point: (100, 50)
    // with a scroll of (300, 0) becomes (400, 50).
    handler.Click(kind, control.GetCursorPosition() + game.GetPoint(XmlId::GameScrollPosition));
}

void TPlayerInteraction::RunDestinationCommand(const TQelObjRef& target, int32_t entity) {
    const TQelObjRef character = handler.GetCharacterInCurrentScene();
    if (character.IsEmpty()) return;
    if (entity < 0) entity = control.FindEntityOfObject(target);
    // Only the current character's walks carry the stored interaction; another character
    // arriving somewhere leaves it alone.
    if (entity < 0 || !world.IsCharacterAtEntity(entity, character)) return;
    const TQelObjRef game = control.GetGame().GetGameObject();
    TInteraction interaction;
    // These are the values stored for the walk's destination. The used item and active command
    // that Interact reads may be different ones by the time the walk ends.
    interaction.usedItem = game.GetLink(XmlId::GameDestinationItem);
    interaction.itemPicked = game.GetBool(XmlId::GameDestinationItemPicked);
    interaction.kind = game.GetInt(XmlId::GameDestinationEvent);
    interaction.command = game.GetLink(XmlId::GameDestinationCommand);
    interaction.character = character;
    SyncEntities();
    handler.Interact(entity, interaction);
}

// Clears the handler's copies only. The next SyncEntities reads the control again, so a lasting
// reset must clear the control's entities too.
void TPlayerInteraction::Reset() { handler.currentEntity = handler.savedEntity = -1; }

wxString TPlayerInteraction::GetActionText() {
    SyncEntities();
    return handler.GetActionText();
}

bool TPlayerInteraction::IsCurrentInteractive() {
    SyncEntities();
    return handler.IsCurrentInteractive();
}
