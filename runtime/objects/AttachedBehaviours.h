// Behaviours that scripts attach to a running object, button or interface after its components
// were read, and take off again. The owner's list holds one reference per behaviour.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

// Wakes the behaviour (its reference is taken over) and appends it. True when it overrides
// Render: the entity is then marked for the behaviours' Render.
bool AttachBehaviour(std::vector<void*>& behaviours, void* behaviour, const TQelObjRef& owner, uint32_t entity);
// Takes the behaviour off the list and destroys it (OnDestroy, then its reference); false when
// the list lacks it.
bool RemoveBehaviour(std::vector<void*>& behaviours, void* behaviour);
// Whether a behaviour of a copy taken before a round of calls is still on the list: one removed
// by an earlier call of the round is gone.
bool IsAttached(const std::vector<void*>& behaviours, const void* behaviour);
