// GameWorkspace: the settings of the game object itself in one central tab group: general
// properties, mouse actions, key actions with their page, game information beside the
// overview, and the game's components. It always starts from its default arrangement. A
// navigation path to an action of the game brings its window to the front.
#pragma once

#include <vector>

#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class EditorActionProperties;
class EditorGameInfo;
class EditorGameOverview;
class EditorGameProperties;
class EditorMouseProperties;
class QelComponentControl;
class QelEditor;
class QelObjectList;

extern const char* const kGameDefaultLayout;

class GameWorkspace : public DockManager {
public:
    explicit GameWorkspace(const WorkspaceHooks& hooks);

    // From the selected object up to the game.
    void Navigate(const std::vector<TQelObjRef>& path);

    EditorGameInfo* infoPage = nullptr;
    EditorGameOverview* overviewPage = nullptr;
    EditorGameProperties* propertiesPage = nullptr;
    EditorMouseProperties* mousePage = nullptr;
    QelComponentControl* components = nullptr;
    QelObjectList* keyActions = nullptr;
    EditorActionProperties* keyActionPage = nullptr;

private:
    // The page's action control of that field opens the action; a following part is selected
    // in the dialog it opened.
    void OpenAction(QelEditor& page, int32_t field, const std::vector<TQelObjRef>& path);
};

// The caller owns the view; its navigation handler goes into hooks.navigation. The hooks'
// stored layout and saving are not used.
DockManager* CreateGameWorkspace(const WorkspaceHooks& hooks);
