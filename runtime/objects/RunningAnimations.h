// The running animation list of the player: starting, preloading, hiding and unloading
// animations, the frame pass, menu stops, savegame state and the script event handlers.
// Main thread only. Handlers and frame actions called from here may start or remove
// animations: removals inside a pass or a handler call only mark the run, and it is deleted
// when the outermost of them ends.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"
#include "runtime/objects/TGAnimation.h"

// The run of the data object (started, or the one already running), owned by the entity
// unless owner is -1; null for an empty handle, an animation without frames, or a finished run
// that waits for removal. startFrame is 0-based, -1 from the start.
TGAnimation* StartAnimation(const TQelObjRef& data, int32_t owner, bool opposite, float size, int32_t startFrame);
// A new run that lookups by data object never find.
TGAnimation* InstantiateAnimation(const TQelObjRef& data, bool opposite, float size);
void PreloadAnimation(const TQelObjRef& data);
void UnloadAnimation(const TQelObjRef& data);
void HideAnimation(const TQelObjRef& data);
// Ends the run: a preloaded one stays in the list, inactive; any other one goes.
void RemoveAnimation(TGAnimation& animation);
// Every active run whose owner object is the entity's data object gains the entity as owner
// and sends it the added event.
void AttachEntityToAnimations(uint32_t entity);
void UpdateAnimations(int32_t deltaMs);
bool IsAnimationActive(const TQelObjRef& data);
TGAnimation* FindRunningAnimation(const TQelObjRef& data);
// Whether the run is still in the list (and not waiting for deletion).
bool IsAnimationRunning(const TGAnimation* animation);
void StopAnimationsForMenu();
void ContinueAnimationsAfterMenu();
// Rebuilds the runs from the project's ActiveAnimations table after a savegame was read.
void LoadAnimations(const TQelObjRef& anyProjectObject);
void PrepareAnimationsForSave();
void DeleteAllAnimations();
const std::vector<std::unique_ptr<TGAnimation>>& GetRunningAnimations();

void SetAnimationStartedHandler(const wxString& function);
void SetAnimationStoppedHandler(const wxString& function);
const wxString& GetAnimationStartedHandler();
const wxString& GetAnimationStoppedHandler();
// Calls the "animationStopped" handler of the run when one is registered.
void CallAnimationStoppedHandler(TGAnimation& animation);
