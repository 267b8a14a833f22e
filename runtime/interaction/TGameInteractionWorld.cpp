// TGameInteractionWorld: the handler's questions answered by the running game.
#include "runtime/interaction/TGameInteractionWorld.h"

#include "data/model/TQuelvarine.h"
#include "lua/HookCalls.h"
#include "lua/TScriptDevTools.h"
#include "lua/TScriptValue.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/InteractionFunctions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/TGInterface.h"

// Answers the interaction handler's questions and carries out its orders by passing them to the
// game control, the entity registry, the running characters and the script hooks. Entities arrive
// as signed numbers with negatives meaning none, so they are checked before the cast to the
// registry's unsigned type. Characters arrive as data objects and are looked up with
// TGCharacter::Find on each call; one that is not running gives a neutral answer or no action.
TQelObjRef TGameInteractionWorld::GetGameObject() {
    return control.GetGame().GetGameObject();
}

TQelObjRef TGameInteractionWorld::GetEntityObject(int32_t entity) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (entity < 0 || !registry.Has<TQuelvarineObject*>(uint32_t(entity))) return TQelObjRef();
    return TQelObjRef(registry.Get<TQuelvarineObject*>(uint32_t(entity)));
}

TQelObjRef TGameInteractionWorld::GetCurrentScene() {
    return control.GetCurrentScene();
}

TQelObjRef TGameInteractionWorld::GetCurrentCharacter() {
    return control.GetCurrentCharacter();
}

int32_t TGameInteractionWorld::GetCharacterEntity(const TQelObjRef& character) {
    const TGCharacter* running = TGCharacter::Find(character);
    // -1 tells the caller that the character has no running counterpart.
    return running ? int32_t(running->GetEntity()) : -1;
}

bool TGameInteractionWorld::IsCharacterAtEntity(int32_t entity, const TQelObjRef& character) {
    // The global function is named with :: because the member of the same name hides it here.
    return entity >= 0 && ::IsCharacterAtEntity(uint32_t(entity), character, control.GetSystems());
}

std::optional<wxPoint> TGameInteractionWorld::GetWalkPosition(int32_t entity) {
    TEntityRegistry& registry = GetEntityRegistry();
    // No value, rather than a point such as (0, 0), marks an entity without a walk position.
    if (entity < 0 || !registry.Has<EWalkPosition>(uint32_t(entity))) return std::nullopt;
    const EWalkPosition& walk = registry.Get<EWalkPosition>(uint32_t(entity));
    return wxPoint(walk.x, walk.y);
}

int32_t TGameInteractionWorld::FindPlaceholderOfItem(int32_t itemEntity) {
    // The first interface that knows the item wins, so the order of the list matters if several
    // do.
    for (const TGInterface* panel : interfaces) {
        const int32_t placeholder = panel->GetPlaceholderOfItem(itemEntity);
        if (placeholder != -1) return placeholder;
    }
    return -1;
}

// Without the :: this would call itself without end.
void TGameInteractionWorld::StartAction(const TQelObjRef& action) {
    ::StartAction(action);
}

void TGameInteractionWorld::StartDragging(const TQelObjRef& item) {
    control.GetCursorControl().StartDragging(item);
}

void TGameInteractionWorld::StopDragging() {
    control.GetCursorControl().StopDragging();
}

int32_t TGameInteractionWorld::GetCharacterState(const TQelObjRef& character) {
    const TGCharacter* running = TGCharacter::Find(character);
    // A character that is not running reports state 0.
    return running ? running->GetState() : 0;
}

void TGameInteractionWorld::StopWalking(const TQelObjRef& character) {
    if (TGCharacter* running = TGCharacter::Find(character)) running->StopWalking();
}

void TGameInteractionWorld::WalkToCharacter(const TQelObjRef& character, const TQelObjRef& target,
                                            int32_t kind) {
    TGCharacter* running = TGCharacter::Find(character);
    // Leaves before anything is stored, so no pending interaction is left behind for a walk that
    // never starts.
    if (!running) return;
    // Arriving runs the stored interaction on the target.
    StorePendingInteraction(GetGameObject(), kind);
    // Starts only after the interaction is stored, so that it is in place whenever the character
    // arrives, even if it already stands at the target.
    running->WalkToCharacter(target);
}

void TGameInteractionWorld::SayComment(const TQelObjRef& character, const TQelObjRef& command) {
    if (TGCharacter* running = TGCharacter::Find(character)) running->SayComment(command);
}

bool TGameInteractionWorld::GiveItem(const TQelObjRef& character, const TQelObjRef& item,
                                     const TQelObjRef& receiver) {
    TGCharacter* running = TGCharacter::Find(character);
    // False either when the giver is not running or when the running character's own GiveItem
    // refuses.
    return running && running->GiveItem(receiver, item);
}

wxPoint TGameInteractionWorld::GetPointerPosition() {
    return control.GetCursorPosition();
}

// Calls the named script function with the pointer position and the text. The return value tells
// whether the call worked; the new text comes back through result.
bool TGameInteractionWorld::CallActionTextHook(const wxString& function, const wxPoint& pointer,
                                               const wxString& text, wxString& result) {
    TScriptValue point, textValue, answer;
    point.SetPoint(pointer);
    textValue.SetString(text);
    // The answer is given the string kind before the call, matching the GetString that reads it
    // afterwards.
    answer.SetKind(TScriptValue::kString);
    // Set before the call, so the script tools have this hook's name while the function runs.
    TScriptDevTools::SetCurrentHookName("GetActionTextHook");
    // On failure result is left as the caller passed it.
    if (!CallHookFunction(function.ToUtf8(), {&point, &textValue}, {&answer})) return false;
    result = answer.GetString();
    return true;
}
