// Mouse events to the behaviours of the runtime object behind an entity: a button's, a
// character's or a scene object's. Each does nothing when the entity lacks that kind of owner
// or the owner has no behaviours; otherwise MouseEvent of each behaviour in list order, with one
// record of the event type (EventType), the pointer position and the button.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

void SendButtonMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button);
void SendCharacterMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button);
void SendObjectMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button);
// The three in turn: whichever owner the entity has hears it.
void SendBehaviourMouseEvent(uint32_t entity, int32_t type, const wxPoint& position, int32_t button);
