// CharactersWorkspace: the game's characters with what they own in thirteen docked windows:
// outfits and their animations with the animation's frame list, actions, comment sets,
// dialogs and their parts, values, conditions, components, the interfaces and properties
// pages, and the dialog area: a canvas of the game window's size on which the dialog area
// rectangle or the dialog sprites are edited. Value, condition and dialog pages float in
// overlays. A navigation path selects its objects from the character down.
#pragma once

#include <memory>
#include <vector>

#include "editor/objects/SelectionContext.h"
#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class AlignSizer;
class Button;
class EditorActionProperties;
class EditorCharacterInterfaces;
class EditorCharacterProperties;
class EditorCommentSet;
class EditorCondition;
class EditorDialogArea;
class EditorDialogPartProperties;
class EditorDialogProperties;
class EditorGraphicsTool;
class EditorOutfitProperties;
class EditorValue;
class FramesDataProvider;
class GraphicsToolSteering;
class ListBox;
class OverlayHandler;
class QelComponentControl;
class QelEditor;
class QelObjectList;
class QelObjectTree;
class TTool;
class TToolBox;
class Toolbar;

inline constexpr int32_t kCharactersWorkspaceKey = 0;
extern const char* const kCharactersDefaultLayout;

class CharactersWorkspace : public DockManager {
public:
    // The canvas toolbar's button ids.
    enum CanvasButton : int32_t {
        kDialogArea,
        kDialogSprites,
        kResolution,
        kZoomIn,
        kZoomOriginal,
        kZoomOut
    };

    explicit CharactersWorkspace(const WorkspaceHooks& hooks);
    ~CharactersWorkspace() override;

    // From the selected object up to its character.
    void Navigate(const std::vector<TQelObjRef>& path);
    // The canvas toolbar's buttons after the toolbar has set the button's checked state.
    void DialogAreaClicked();
    void DialogSpritesClicked();
    void ResolutionClicked();

    QelObjectList* characters = nullptr;
    QelObjectTree* outfits = nullptr;
    QelObjectList* commentSets = nullptr;
    QelObjectList* actions = nullptr;
    QelObjectList* dialogs = nullptr;
    QelObjectList* values = nullptr;
    QelObjectList* conditions = nullptr;
    QelObjectTree* dialogParts = nullptr;
    QelComponentControl* components = nullptr;
    EditorDialogPartProperties* dialogPartPage = nullptr;
    QelEditor* dialogAreaRectPage = nullptr;
    QelEditor* animationPage = nullptr;
    EditorActionProperties* actionPage = nullptr;
    EditorOutfitProperties* outfitPage = nullptr;
    EditorCommentSet* commentSetPage = nullptr;
    EditorCharacterInterfaces* interfacesPage = nullptr;
    EditorCharacterProperties* characterPage = nullptr;
    EditorDialogArea* dialogAreaPage = nullptr;
    EditorGraphicsTool* graphicsPanel = nullptr;
    EditorValue* valuePage = nullptr;
    EditorCondition* conditionPage = nullptr;
    EditorDialogProperties* dialogPage = nullptr;
    EditorActionProperties* linkedActionPage = nullptr;
    Button* dialogPropertiesButton = nullptr;
    TToolBox* canvas = nullptr;
    TTool* graphicsTool = nullptr;
    Toolbar* canvasToolbar = nullptr;
    Toolbar* rectangleToolbar = nullptr;
    Toolbar* framesToolbar = nullptr;
    ListBox* frameList = nullptr;
    FramesDataProvider* frames = nullptr;
    Container* outfitsPanel = nullptr;
    OverlayHandler* valueOverlay = nullptr;
    OverlayHandler* conditionOverlay = nullptr;
    OverlayHandler* dialogOverlay = nullptr;

private:
    void BuildLists();
    void BuildPages();
    void BuildPanels();
    void BuildCanvas();
    void BuildDialogArea();
    void BuildFrames();
    void Register();
    void Link();
    void Wire();
    void CharacterSelected();
    void SelectFirstDialog();
    void OutfitTreeSelected();
    void DialogPartSelected();
    void Activated(const TQelObjRef& object);
    void NavigateDialog(const std::vector<TQelObjRef>& path);

    WorkspaceHooks hooks;
    std::unique_ptr<SelectionContext> canvasSelection;
    std::unique_ptr<GraphicsToolSteering> steering;
    Container* graphicsContainer = nullptr;
    AlignSizer* outfitsSizer = nullptr;
    AlignSizer* dialogsColumn = nullptr;
    Container* actionsPanel = nullptr;
    Container* commentSetsPanel = nullptr;
    Container* dialogsPanel = nullptr;
    Container* dialogAreaPanel = nullptr;
    Container* framesPanel = nullptr;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateCharactersWorkspace(const WorkspaceHooks& hooks);
