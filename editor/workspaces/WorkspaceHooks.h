// What a workspace view needs from the main window above it: its stored layout, where to save
// a changed one, what to do with an object the user selected, and the slot for its
// navigation handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

struct TreeViewItem;

// Selects the objects along a path (the found object first); the tree item and the search
// text come from a search result, or are none and empty.
using WorkspaceNavigation = std::function<void(const std::vector<TQelObjRef>& path, TreeViewItem* item,
                                               const std::string& searchText)>;

struct WorkspaceHooks {
    // Empty: the view's default layout.
    std::string storedLayout;
    std::function<void(const std::string&)> saveLayout;
    // Pushes the object onto the tab's history and records it as the category's last object.
    std::function<void(const TQelObjRef&)> objectSelected;
    WorkspaceNavigation* navigation = nullptr;
    // The slot for what runs when the user switches to another workspace; may be null.
    std::function<void()>* leave = nullptr;
};
