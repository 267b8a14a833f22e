// Mouse kinds, pending interactions and the character-at-entity test.
#include "runtime/control/InteractionFunctions.h"

#include <iterator>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/control/TGameSystems.h"
#include "runtime/entities/TEntityRegistry.h"

namespace {

// Helps the game control with interactions that may need a walk first. A mouse code becomes an
// interaction kind, the pending command and item are parked in the game object's destination
// fields, and IsCharacterAtEntity tells whether the character already stands where it has to. The
// state lives in the game object; nothing is kept here.
constexpr int32_t kInteractionQuiet = TQuelvarineObject::kQuietIfDifferent;

} // namespace

// The table has 14 entries, so codes 0 to 13 are looked up and others give 0. Codes 3 and 4 both
// give the left click, while 14 or -1 fall outside.
int32_t MouseInteractionKind(int32_t mouseCode) {
    // Indexed by eEvtMouseMove 1 ... eEvtMouseWheelDown 13.
    static const int32_t kKinds[] = {0,
                                     0,
                                     kInteractDoubleClick,
                                     kInteractLeftClick,
                                     kInteractLeftClick,
                                     kInteractHold,
                                     0,
                                     0,
                                     kInteractRightClick,
                                     kInteractRightClick,
                                     kInteractMiddleClick,
                                     kInteractMiddleClick,
                                     kInteractWheelUp,
                                     kInteractWheelDown};
    return mouseCode >= 0 && mouseCode < static_cast<int32_t>(std::size(kKinds)) ? kKinds[mouseCode] : 0;
}

// Takes a copy of the command and item, so the pending interaction keeps them when the active ones
// change during the walk.
void StorePendingInteraction(const TQelObjRef& game, int32_t kind) {
    game.StoreLink(XmlId::GameDestinationCommand, game.GetLink(XmlId::GameActiveCommand), false, false);
    game.StoreLink(XmlId::GameDestinationItem, game.GetLink(XmlId::GameUsedItem), false, false);
    game.SetBool(XmlId::GameDestinationItemPicked, game.GetBool(XmlId::GameUsedItemPicked),
                 kInteractionQuiet);
    game.SetInt(XmlId::GameDestinationEvent, kind, kInteractionQuiet);
}

void ClearCurrentObjectFields(const TQelObjRef& game) {
    if (!game.GetLink(XmlId::GameSavedObject).IsEmpty()) game.StoreEmptyLink(XmlId::GameSavedObject, true);
    if (!game.GetLink(XmlId::GameCurrentObject).IsEmpty()) game.StoreEmptyLink(XmlId::GameCurrentObject, true);
}

bool IsCharacterAtEntity(uint32_t entity, const TQelObjRef& character, TGameSystems* systems) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Character entities are decided here and never reach the walk position test below.
    if (registry.Has<ECharacterOnScene>(entity)) return systems && systems->IsCharacterNear(entity, character);
    if (!registry.Has<EWalkPosition>(entity)) return true;
    const EWalkPosition& walk = registry.Get<EWalkPosition>(entity);
    const wxPoint& position = character.GetPoint(XmlId::CharacterPosition);
    // The match is exact, without tolerance: at walk position (120, 80) a character on (120, 81)
    // does not count as arrived.
    return position.x == walk.x && position.y == walk.y;
}
