// A tab's navigation history.
#include "editor/app/NavigationHistory.h"

bool PushNavigationEntry(WorkspaceTab& tab, const TQelObjRef& object, bool navigating, int32_t& position) {
    // A replay leaves both the history and the position as they are, so the newer entries stay
    // reachable.
    if (navigating) return false;
    // Room is made before the append, so the history never ends up longer than the limit.
    while (tab.history.size() >= kNavigationHistoryLimit)
        tab.history.erase(tab.history.begin());
    tab.history.push_back({object, TQelObjRef()});
    position = 0;
    return true;
}

void SetNavigationDetail(WorkspaceTab& tab, int32_t position, int32_t workspaceId, const TQelObjRef& object) {
    const int32_t count = int32_t(tab.history.size());
    if (position > 0) {
        // Positions count from the newest entry, the vector from the oldest: with 5 entries,
        // position 2 is index 5 - 2 - 1 = 2.
        const int32_t index = count - position - 1;
        if (index >= 0) tab.history[size_t(index)].detail = object;
        return;
    }
    if (count > 0) tab.history.back().detail = object;
    tab.lastObjects[workspaceId] = object;
}

bool StepNavigationBack(const WorkspaceTab& tab, int32_t& position) {
    // The signed cast matters for an empty history: the bound is then -1 and position 0 stops
    // here, where an unsigned size would wrap round.
    if (position >= int32_t(tab.history.size()) - 1) return false;
    ++position;
    return true;
}

bool StepNavigationForward(int32_t& position) {
    if (position <= 0) return false;
    --position;
    return true;
}

HistoryButtons NavigationButtonStates(const WorkspaceTab& tab, int32_t position) {
    return {position<int32_t(tab.history.size()) - 1, position> 0};
}

const NavigationEntry* NavigationEntryAt(const WorkspaceTab& tab, int32_t position) {
    const int32_t index = int32_t(tab.history.size()) - 1 - position;
    if (index < 0 || index >= int32_t(tab.history.size())) return nullptr;
    // The pointer goes into the tab's vector, so a later push or erase can invalidate it.
    return &tab.history[size_t(index)];
}

const TQelObjRef& NavigationTarget(const NavigationEntry& entry) {
    return entry.detail.IsSet() ? entry.detail : entry.object;
}

size_t ClampTabIndex(size_t current, size_t count) {
    if (count == 0) return 0;
    return current >= count ? count - 1 : current;
}
