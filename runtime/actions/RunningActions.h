// The process-wide list of running actions: starting and stopping runs, the frame pass,
// removal of finished runs, menu suspension, cutscene skipping, savegame state and the
// console listing. Main thread only; the list may grow while a pass walks it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"
#include "runtime/actions/TGAction.h"

class TQuelvarine;

// Adds a run for the source (or returns its running one); the run is stepped by the next pass
// or later in the current one. None for an empty or disabled source.
TGAction* StartAction(const TQelObjRef& source);
// Ends the first unfinished run whose source (bySource) or active object is target.
void StopAction(const TQelObjRef& target, bool bySource);
void UpdateActions(int32_t deltaMs, bool skip);
// Deletes the finished runs that are not executing, with their active objects.
void RemoveFinishedActions();
void SuspendActionsForMenu();
void ContinueActionsAfterMenu();
void SkipCutsceneAction();
void PrepareActionsForSave();
// Rebuilds the runs from the project's ActiveActions table after a savegame was read.
void LoadRunningActions(TQuelvarine& project);
void ListRunningActions(std::vector<wxString>& lines);

void StopAllActions();
TQelObjRef FindActiveActionById(int32_t id);
TQelObjRef FindActiveActionByName(const TUtf8String& name);
void CollectActiveActions(std::vector<TQelObjRef>& list);
TQelObjRef GetActiveActionOf(const TQelObjRef& source);
TGAction* FindRunningAction(const TQelObjRef& source);
bool IsActionRunning(const TQelObjRef& source);
const std::vector<std::unique_ptr<TGAction>>& GetRunningActions();
// Deletes every run without touching the project (the game control is going away).
void DestroyAllActions();

// The interaction code of a mouse event kind that starts one of the game's actions.
int32_t MouseEventInteractionCode(int32_t kind);
