// ScenesWorkspace: the scenes and menus of the project, the selected scene's objects, way
// systems, actions, curves, values and conditions in docked windows around the canvas with
// its tool toolbar, the pages of the selection and the scene value, condition and property
// overlays. Selections flow between the windows through selection contexts; a navigation
// path selects its objects from the scene down.
#pragma once

#include <memory>

#include "editor/objects/SelectionContext.h"
#include "editor/workspaces/SceneToolSelection.h"
#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class Bitmap;
class DlgWaypointsTool;
class EditorActionArea;
class EditorActionProperties;
class EditorCondition;
class EditorGraphicsTool;
class EditorObjectEffects;
class EditorObjectProperties;
class EditorSceneProperties;
class EditorValue;
class ListBox;
class OverlayHandler;
class QelComponentControl;
class QelObjListCtrl;
class QelObjectTree;
class QelEditor;
class TObjectsTool;
class TQelObjDataProvider;
class TToolBox;
class Toolbar;

// The workspace's saved-layout key and default arrangement.
inline constexpr int32_t kScenesWorkspaceKey = 4;
extern const char* const kScenesDefaultLayout;

class ScenesWorkspace : public DockManager {
public:
    explicit ScenesWorkspace(const WorkspaceHooks& hooks);
    ~ScenesWorkspace() override;

    // From the selected object up to its scene.
    void Navigate(const std::vector<TQelObjRef>& path);
    // A file dropped on the objects list.
    void DropPicture(const wxString& path);
    void UniteWayBorder();
    // A sprite the object page just linked starts at the top left of the visible canvas.
    void PlaceNewSprite();

    QelObjListCtrl* scenes = nullptr;
    QelObjListCtrl* objects = nullptr;
    QelObjectTree* ways = nullptr;
    QelObjListCtrl* sceneActions = nullptr;
    QelObjListCtrl* curves = nullptr;
    QelObjListCtrl* sceneValues = nullptr;
    QelObjListCtrl* sceneConditions = nullptr;
    QelObjListCtrl* objectActions = nullptr;
    QelObjListCtrl* objectValues = nullptr;
    QelObjListCtrl* objectConditions = nullptr;
    QelObjListCtrl* objectAnimations = nullptr;
    // The animation chosen in the object animations list.
    QelEditor* objectAnimationPage = nullptr;
    // The animations of the selected scene's objects; the box owns its provider.
    ListBox* animationsBox = nullptr;
    TQelObjDataProvider* animations = nullptr;
    Toolbar* toolbar = nullptr;
    TToolBox* canvas = nullptr;
    TObjectsTool* objectsTool = nullptr;
    // The graphics tool's panel and the toolbar section with its position row.
    EditorGraphicsTool* graphicsPage = nullptr;
    Container* graphicsSection = nullptr;
    // Pushes the right-hand buttons to the right; hidden while the section takes that room.
    Component* spacer = nullptr;
    EditorObjectProperties* objectPage = nullptr;
    EditorObjectEffects* effectsPage = nullptr;
    EditorActionProperties* sceneActionPage = nullptr;
    EditorActionProperties* objectActionPage = nullptr;
    EditorActionArea* areaPage = nullptr;
    DlgWaypointsTool* waypointsPanel = nullptr;
    QelComponentControl* components = nullptr;
    EditorValue* objectValuePage = nullptr;
    EditorCondition* objectConditionPage = nullptr;
    EditorValue* sceneValuePage = nullptr;
    EditorCondition* sceneConditionPage = nullptr;
    EditorSceneProperties* scenePage = nullptr;
    OverlayHandler* sceneValueOverlay = nullptr;
    OverlayHandler* sceneConditionOverlay = nullptr;
    OverlayHandler* scenePropertiesOverlay = nullptr;
    Bitmap* settingsPicture = nullptr;
    std::unique_ptr<SceneToolSelection> tools;
    // Toolbar ids of the play and zoom buttons, in the table's order.
    int32_t playAnimations = -1, playParticles = -1, mute = -1;

private:
    void BuildLists();
    void BuildCentre();
    void BuildPages();
    void BuildOverlays();
    void Register();
    void Link();
    void Wire();
    void Selected(const TQelObjRef& object);
    TQelObjRef SelectedScene() const;
    void SyncToolButtons();
    // A list beside its page, in one panel.
    Container* Panel(QelObjListCtrl* list, Component* page);

    WorkspaceHooks hooks;
    // The canvas's own context.
    SelectionContext* canvasSelection = nullptr;
    class AlignSizer* centreSizer = nullptr;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateScenesWorkspace(const WorkspaceHooks& hooks);
