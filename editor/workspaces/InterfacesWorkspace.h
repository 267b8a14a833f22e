// InterfacesWorkspace: the game's interfaces and their buttons, values and conditions in
// docked windows around a canvas that shows the selected interface with its buttons and edits
// them in four exclusive modes; the button, command, command group and sprite pages, the button
// actions and animations each with its page, the components of both, the graphics tool page,
// and the value, condition and interface overlays. A navigation path selects from the interface down.
#pragma once

#include <memory>
#include <vector>

#include "editor/objects/SelectionContext.h"
#include "editor/workspaces/InterfaceCanvasModes.h"
#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class Bitmap;
class EditorActionProperties;
class EditorButtonProperties;
class EditorCommandGroup;
class EditorCommandProperties;
class EditorCondition;
class EditorGraphicsTool;
class EditorInterfaceProperties;
class EditorSprite;
class EditorValue;
class OverlayHandler;
class QelEditor;
class QelComponentControl;
class QelObjListCtrl;
class TObjectsTool;
class TToolBox;
class Toolbar;

inline constexpr int32_t kInterfacesWorkspaceKey = 1;
extern const char* const kInterfacesDefaultLayout;

class InterfacesWorkspace : public DockManager {
public:
    explicit InterfacesWorkspace(const WorkspaceHooks& hooks);
    ~InterfacesWorkspace() override;

    // From the selected object up to its interface.
    void Navigate(const std::vector<TQelObjRef>& path);

    QelObjListCtrl* interfaces = nullptr;
    QelObjListCtrl* buttons = nullptr;
    QelObjListCtrl* values = nullptr;
    QelObjListCtrl* conditions = nullptr;
    QelObjListCtrl* buttonActions = nullptr;
    QelObjListCtrl* buttonAnimations = nullptr;
    EditorActionProperties* actionPage = nullptr;
    // The animation chosen in the button animations list.
    QelEditor* animationPage = nullptr;
    EditorValue* valuePage = nullptr;
    EditorCondition* conditionPage = nullptr;
    EditorInterfaceProperties* interfacePage = nullptr;
    EditorButtonProperties* buttonPage = nullptr;
    EditorCommandGroup* commandGroupPage = nullptr;
    EditorCommandProperties* commandPage = nullptr;
    EditorSprite* activeSpritePage = nullptr;
    EditorSprite* inactiveSpritePage = nullptr;
    OverlayHandler* valueOverlay = nullptr;
    OverlayHandler* conditionOverlay = nullptr;
    OverlayHandler* interfaceOverlay = nullptr;
    Bitmap* settingsPicture = nullptr;
    QelComponentControl* interfaceComponents = nullptr;
    QelComponentControl* buttonComponents = nullptr;
    Toolbar* toolbar = nullptr;
    TToolBox* canvas = nullptr;
    TObjectsTool* objectsTool = nullptr;
    // The graphics tool's panel, the objects tool's tool window.
    EditorGraphicsTool* graphicsPage = nullptr;
    std::unique_ptr<InterfaceCanvasModes> modes;

private:
    void BuildCentre();
    void BuildInterfaceOverlay();
    void Link();

    WorkspaceHooks hooks;
    // The canvas's own context.
    SelectionContext* canvasSelection = nullptr;
    // The graphics tool page's position row, in the toolbar.
    Container* graphicsSection = nullptr;
    class AlignSizer* centreSizer = nullptr;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateInterfacesWorkspace(const WorkspaceHooks& hooks);
