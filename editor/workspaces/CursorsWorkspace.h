// CursorsWorkspace: the game's cursors in a list and, side by side, the animation pages of the
// selected cursor's active and inactive animations. A navigation path selects its cursor.
#pragma once

#include <vector>

#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class QelEditor;
class QelObjectList;

inline constexpr int32_t kCursorsWorkspaceKey = 15;
extern const char* const kCursorsDefaultLayout;

class CursorsWorkspace : public DockManager {
public:
    explicit CursorsWorkspace(const WorkspaceHooks& hooks);

    // From the selected object up to its cursor.
    void Navigate(const std::vector<TQelObjRef>& path);

    QelObjectList* cursors = nullptr;
    QelEditor* activePage = nullptr;
    QelEditor* inactivePage = nullptr;

private:
    void CursorSelected();

    WorkspaceHooks hooks;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateCursorsWorkspace(const WorkspaceHooks& hooks);
