// The game control's share of object interaction: the interaction kind of each mouse event,
// the pending interaction stored for a walk, and whether a character stands at an entity.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class TGameSystems;

// Interaction kinds.
constexpr int32_t kInteractLeftClick = 1, kInteractRightClick = 2, kInteractDoubleClick = 3,
                  kInteractHold = 4, kInteractMouseEnters = 5, kInteractMouseLeaves = 6,
                  kInteractMiddleClick = 7, kInteractWheelUp = 8, kInteractWheelDown = 9;

// The interaction kind of a script mouse event code (eEvtMouse...); 0 for codes without one.
int32_t MouseInteractionKind(int32_t mouseCode);
// The active command, used item and its picked flag become the destination ones, and the
// kind the destination event; written without notification.
void StorePendingInteraction(const TQelObjRef& game, int32_t kind);
// Clears the game's saved and current object (each only when set).
void ClearCurrentObjectFields(const TQelObjRef& game);
// For an entity that is not a character: true without a walk position or when the character's
// position is that walk position. A character entity answers whether the character is near it
// (false without the characters' subsystem).
bool IsCharacterAtEntity(uint32_t entity, const TQelObjRef& character, TGameSystems* systems);
