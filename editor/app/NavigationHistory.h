// NavigationHistory: a tab's history of opened objects and the window's position in it
// (0 = the newest entry shown, n = n steps back).
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/app/WorkspaceTab.h"

constexpr size_t kNavigationHistoryLimit = 41;

// Appends the object (the oldest entries go beyond the limit) unless a replay is running;
// true when it was appended (the position then is 0).
bool PushNavigationEntry(WorkspaceTab& tab, const TQelObjRef& object, bool navigating, int32_t& position);

// At the newest entry the detail goes to it and to the workspace's last object; further back
// only to the entry shown.
void SetNavigationDetail(WorkspaceTab& tab, int32_t position, int32_t workspaceId, const TQelObjRef& object);

// One step towards older (back) or newer entries; false at the end of the history.
bool StepNavigationBack(const WorkspaceTab& tab, int32_t& position);
bool StepNavigationForward(int32_t& position);

struct HistoryButtons {
    bool back = false;
    bool forward = false;
};
HistoryButtons NavigationButtonStates(const WorkspaceTab& tab, int32_t position);

// The entry shown at the position; null when there is none.
const NavigationEntry* NavigationEntryAt(const WorkspaceTab& tab, int32_t position);
// What replaying an entry opens: its detail when it has one.
const TQelObjRef& NavigationTarget(const NavigationEntry& entry);

// The current index after a tab was removed: past the end it becomes the last index.
size_t ClampTabIndex(size_t current, size_t count);
