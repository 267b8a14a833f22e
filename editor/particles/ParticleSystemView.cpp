/*
 * Assembles the particle workspace: the container list, the panels and a canvas with two tools,
 * one for the scene's objects and one that draws and moves the running particle system. Choosing a
 * container runs LoadSelected, which picks its preview scene, loads it into the shared editor
 * state and points the sub particle list at it. The state reports back through callbacks,
 * systemRebuilt to the panels and containerChanged to the list. These callbacks and the tools hold
 * pointers into the view, so it lives on the heap and must stay at one address.
 */
#include "editor/particles/ParticleSystemView.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelEditor.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/particles/DrawParticlePreview.h"
#include "editor/particles/ParticleEditorState.h"
#include "editor/particles/ParticlePanels.h"
#include "editor/particles/TCallbackTool.h"
#include "editor/workspaces/CanvasZoomButtons.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceObjectList.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/ScrollPane.h"

namespace {

const char* const kParticlesDefaultLayout = "180:[particles],300:[emitter,settings,settings2],<center}}";

// The scenes workspace's objects tool parameters, with its tool bar path given twice.
const std::vector<std::string> kObjectsToolParameters = [] {
    std::vector<std::string> parameters = SceneObjectsToolParameters();
    // Needs at least one entry from SceneObjectsToolParameters, since back() of an empty vector is
    // undefined.
    parameters.push_back(parameters.back());
    return parameters;
}();


// The docking manager with the view's state, panels and canvas; the state goes first when the
// tab discards the view, which ends its watch of the container.
struct ParticleView : DockManager {
    explicit ParticleView(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {}

    void BuildCanvas();
    void BuildList();
    void LoadSelected();
    void SceneChosen();

    WorkspaceHooks hooks;
    // Members are destroyed in reverse order, so panels, built on a reference to this state, goes
    // before it, and both go before the DockManager base.
    ParticleEditorState state;
    std::unique_ptr<ParticlePanels> panels;
    QelObjectList* containers = nullptr;
    QelObjComboBox* scenes = nullptr;
    TToolBox* canvas = nullptr;
    TObjectsTool* objectsTool = nullptr;
    TCallbackTool* preview = nullptr;
    Toolbar* toolbar = nullptr;
    // The preview tool calls this slot and refresh without testing them, so both must be filled
    // before a pick can happen.
    std::function<void(int32_t)> writeBack;
    std::function<void()> refresh;
};

void ParticleView::BuildCanvas() {
    auto* centre = new Container("particlecanvas");
    auto* column = new AlignSizer;
    column->vertical = 1;
    centre->SetSizer(column);
    toolbar = new Toolbar(0, "toolbar");
    toolbar->SetPreferredSize(kUnsetSize, 30);
    toolbar->AddComponent(new EmptySpace(10000, 10), 0, 999);
    scenes = new QelObjComboBox;
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjFilter sceneFilter(game, "\\eGame\\VGameSceneLinks\\eScenes");
    scenes->SetFilter(&sceneFilter, 1, game ? game->GetGameObject() : TQelObjRef(), false, false, false, "");
    toolbar->AddComponent(scenes, 1, -1);
    const int32_t play = toolbar->AddButton(Toolbar::kToggle, ControlIconPath("toolbar/play16"), "",
                                            GetLanguageText("GraphToolPlayAnimations"), 2, false);
    canvas = new TToolBox;
    toolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"CursorPositionChanged"), 1, -1);
    AddCanvasZoomButtons(*toolbar, *canvas, false);
    toolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"ZoomChanged"), 1, -1);
    column->Add(toolbar, 0, 0);
    column->Add(canvas, 1, 0);
    SetCenter(centre);

    canvas->SetBackgroundField(XmlId::SceneSprite);
    canvas->RemoveTools(false);
    // The cast is unchecked: the name given to CreateTool must be one that yields a TObjectsTool.
    objectsTool = static_cast<TObjectsTool*>(CreateTool(u"ObjectsTool", canvas));
    objectsTool->name = u"ObjectsTool";
    objectsTool->pinned = true;
    objectsTool->Init(XmlId::SceneObjects, 0, u"GraphicsTool", kObjectsToolParameters);
    objectsTool->SetFilter(TQelObjFilter(game, "\\eScenes"));
    canvas->AddTool(objectsTool, false, true);
    preview = new TCallbackTool(canvas);
    // The tool gets addresses, not values, so it follows each system that the state swaps in later
    // and sees it as null while there is none.
    preview->system = &state.system;
    preview->writeBack = &writeBack;
    preview->refresh = &refresh;
    preview->paintCallback = [this](IPaintBox* box) { DrawParticlePreview(box, state.system); };
    canvas->AddTool(preview, true, false);
    // The button's index is captured by value because the local is gone when the click comes; the
    // tool takes its parameters as text, hence "true" and "false" instead of a bool.
    toolbar->GetButtonCallbacks(play).push_back([this, play] {
        objectsTool->SetParameter(u"PlayAnimations", toolbar->IsButtonChecked(play) ? u"true" : u"false");
    });
    scenes->GetSelectionContext().Connect(&canvas->GetSelectionContext(), false, true);
    scenes->OnSelectionChanged.push_back([this](int32_t) { SceneChosen(); });
}

// Runs both when the user picks a scene and at the end of LoadSelected. The id comparison keeps a
// mere reload from writing to the project: a container already linked to the scene shown is left
// alone.
void ParticleView::SceneChosen() {
    const TQelObjRef scene = scenes->GetSelectedObject();
    if (scene.IsEmpty()) return;
    // The chooser's selection reaches the canvas, which then shows the scene with its objects.
    scenes->GetSelectionContext().Select(scene);
    const TQelObjRef& container = state.GetContainer();
    if (!container.IsEmpty() && container.GetLink(XmlId::ParticleContainerPreviewScene).GetId() != scene.GetId())
        container.StoreLink(XmlId::ParticleContainerPreviewScene, scene, false, true);
}

void ParticleView::LoadSelected() {
    TQelObjRef container;
    // With no row selected, the state, the panels and the scene stay as they were.
    if (!containers->GetList()->GetSelectedObject(container)) return;
    const TQelObjRef previewScene = container.GetLink(XmlId::ParticleContainerPreviewScene);
    if (!previewScene.IsEmpty()) scenes->SelectObject(previewScene);
    // A new system starts in the middle of the scene the canvas shows.
    std::optional<std::pair<int32_t, int32_t>> middle;
    // A canvas of 800 by 600 gives (400, 300). Without a size there is no middle, and Load gets an
    // empty optional instead of the point (0, 0).
    if (canvas->GetCanvasWidth() > 0 && canvas->GetCanvasHeight() > 0)
        middle = std::make_pair(canvas->GetCanvasWidth() / 2, canvas->GetCanvasHeight() / 2);
    state.Load(container, middle);
    // A container that has no preview scene yet is linked here to the one the chooser shows, if
    // there is one.
    SceneChosen();
    panels->subParticles->SetObject(container, XmlId::ParticleContainerSubParticles);
}

void ParticleView::BuildList() {
    containers = CreateWorkspaceObjectList("\\eGame\\VGameParticleContainerLinks\\eParticleContainers", true);
    QelObjListCtrl* list = containers->GetList();
    list->rowSelectedCallbacks.push_back([this](int32_t) { LoadSelected(); });
    // Clearing the selection is not reported to the workspace, and a workspace without this hook
    // is fine.
    list->objectSelectedCallbacks.push_back([this](const TQelObjRef& object) {
        if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
    });
    // Replays a row selection so that whatever listens to the list reloads too. The loop runs over
    // a copy, so a callback may change the list's own vector; LoadSelected ignores the row number,
    // so 0 will do for it.
    state.containerChanged = [this] {
        for (const auto& callback : std::vector(containers->GetList()->rowSelectedCallbacks)) callback(0);
    };
    // The slot belongs to the workspace and may be null; the handler stored in it uses this view
    // and must not be called after the view is gone.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            // Just the last object of the path counts; a path that ends in another table leaves
            // the selection alone.
            if (!path.empty() && path.back().GetId().table == TableId::ParticleContainers)
                containers->GetList()->SelectObject(path.back());
        };
}

} // namespace

// The order of the steps matters. The panels come first because later callbacks reach into them,
// systemRebuilt is set before the first Rebuild so that the panels show its result, and BuildList
// follows BuildCanvas because LoadSelected uses the scene chooser and the canvas.
DockManager* CreateParticleSystemView(const WorkspaceHooks& hooks) {
    auto* view = new ParticleView(hooks);
    view->panels = std::make_unique<ParticlePanels>(view->state);
    ParticlePanels& panels = *view->panels;
    view->writeBack = [view](int32_t) { view->state.WriteSettings(); };
    view->refresh = [view] { view->panels->RefreshEmitterPanel(); };
    view->state.systemRebuilt = [view] { view->panels->ShowRebuiltSystem(); };
    view->BuildCanvas();
    // One click starts picking and the next ends it; the icon's pressed look is copied from
    // pickMode, so the two cannot drift apart.
    panels.pick->clickCallbacks.push_back([view] {
        view->preview->pickMode = !view->preview->pickMode;
        view->panels->pick->down = view->preview->pickMode;
    });
    // Every control shows the default system before a container is chosen.
    view->state.Rebuild();
    view->BuildList();
    view->RegisterWindow("particles", GetLanguageText("#Particles"), view->containers);
    view->RegisterWindow("emitter", GetLanguageText("#ParticleEmitter"), panels.emitterPanel);
    view->RegisterWindow("settings", GetLanguageText("#ParticleEmission"), new ScrollPane(panels.emissionPanel));
    view->RegisterWindow("settings2", GetLanguageText("#Particle"), new ScrollPane(panels.particlePanel));
    // Comes after the windows are registered, because the default layout refers to them by those
    // names.
    ConnectWorkspaceLayout(*view, hooks, kParticlesDefaultLayout, false);
    return view;
}
