// WorkspaceTab: one tab of a main window: the switcher that shows its workspace view (owning
// the views it shows), the history of objects opened in it, the object each workspace showed
// last, and the callables its current view installed (restore, leave hook).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/model/TQelObjRef.h"

class SwitchableComponent;
struct TreeViewItem;

struct NavigationEntry {
    TQelObjRef object;
    // A sub-object the view had selected inside the object; set later.
    TQelObjRef detail;
};

// Selects the objects along a path (the object first, the top-level object last); the tree
// item and the search text come from a search result, or are none and empty.
using WorkspaceRestore = std::function<void(const std::vector<TQelObjRef>& path, TreeViewItem* item,
                                            const std::string& searchText)>;

struct WorkspaceTab {
    SwitchableComponent* content = nullptr;
    std::vector<NavigationEntry> history;
    // Workspace id -> the object last shown there.
    std::unordered_map<int32_t, TQelObjRef> lastObjects;
    WorkspaceRestore restore;
    // Runs once when the tab leaves the workspace that installed it.
    std::function<void()> leaveHook;
};
