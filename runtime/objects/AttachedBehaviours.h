// The behaviour lists of running owners (objects, buttons, interfaces, characters, the game):
// made from the owner's behaviour components, told their events, and the behaviours that scripts
// attach after the components were read and take off again. The list holds one reference per
// behaviour.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "runtime/objects/TComponentScripts.h"

// Each behaviour component (kind 8) of the owner's component list field, in the order of their
// kinds, made for the entity (kNoEntity: none), woken and appended; the entity gets
// RObjBehRender when one overrides Render.
void CreateComponentBehaviours(std::vector<void*>& behaviours, const TQelObjRef& owner, int32_t componentField,
                               uint32_t entity);
// The event to each behaviour in list order, each under its own guard; one that an earlier call
// of the round removed is skipped.
void TellBehaviours(const std::vector<void*>& behaviours, BehaviourEvent event, float seconds,
                    const void* payload = nullptr);
void RenderBehaviours(const std::vector<void*>& behaviours);
// OnDestroy and the release of each; the list is empty afterwards.
void DestroyBehaviours(std::vector<void*>& behaviours);

// Wakes the behaviour (its reference is taken over) and appends it. True when it overrides
// Render: the entity (unless kNoEntity) is then marked for the behaviours' Render.
bool AttachBehaviour(std::vector<void*>& behaviours, void* behaviour, const TQelObjRef& owner, uint32_t entity);
// Takes the behaviour off the list and destroys it (OnDestroy, then its reference); false when
// the list lacks it.
bool RemoveBehaviour(std::vector<void*>& behaviours, void* behaviour);
// Whether a behaviour of a copy taken before a round of calls is still on the list: one removed
// by an earlier call of the round is gone.
bool IsAttached(const std::vector<void*>& behaviours, const void* behaviour);
