// ItemsWorkspace: the game's items (objects marked as items) with, for the selected item, its
// page, sprite and default animation, actions, conditions and values in docked windows; no
// canvas. A navigation path selects its objects from the item down.
#pragma once

#include <vector>

#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class EditorActionProperties;
class EditorCondition;
class EditorObjectProperties;
class EditorSprite;
class EditorValue;
class QelEditor;
class QelObjListCtrl;
class QelObjectList;

inline constexpr int32_t kItemsWorkspaceKey = 6;
extern const char* const kItemsDefaultLayout;

class ItemsWorkspace : public DockManager {
public:
    explicit ItemsWorkspace(const WorkspaceHooks& hooks);
    ~ItemsWorkspace() override;

    // From the selected object up to its item.
    void Navigate(const std::vector<TQelObjRef>& path);

    QelObjListCtrl* items = nullptr;
    QelObjListCtrl* conditions = nullptr;
    QelObjListCtrl* values = nullptr;
    QelObjListCtrl* actions = nullptr;
    EditorActionProperties* actionPage = nullptr;
    // The selected item's default animation.
    QelEditor* animationPage = nullptr;
    EditorObjectProperties* itemPage = nullptr;
    EditorValue* valuePage = nullptr;
    EditorCondition* conditionPage = nullptr;
    EditorSprite* spritePage = nullptr;

private:
    void BindDefaultAnimation();

    WorkspaceHooks hooks;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateItemsWorkspace(const WorkspaceHooks& hooks);
