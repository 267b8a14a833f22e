/*
 * Assembles the scene editing workspace from lists, a canvas with its toolbar, property pages and
 * floating overlays, and ties them together. The build steps create the parts, Register() names
 * them as windows, Link() connects their selections so that a selected scene or object fills the
 * lists below it, and Wire() adds the callbacks that those links do not cover. Tool choices go
 * through SceneToolSelection, whose state returns to the toolbar by SyncToolButtons(). Requests
 * from outside enter by Navigate(), which selects from the scene downwards, and selections are
 * reported by Selected() through the objectSelected hook.
 */
#include "editor/workspaces/ScenesWorkspace.h"

#include <algorithm>
#include <cmath>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/EditorActionArea.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/commands/SceneWayCommands.h"
#include "editor/components/QelComponentControl.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/dialogs/DlgWaypointsTool.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjDataProvider.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/EditorObjectEffects.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorSceneProperties.h"
#include "editor/properties/EditorValue.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/CanvasZoomButtons.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/ScenePictureDrop.h"
#include "editor/workspaces/WayBorderUnion.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "files/TSprite.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeItem.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/ResizerHandle.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/Event.h"

// Names such as objects, way and actions_editor are the ids that Register() gives its windows, so
// an id renamed there has to be renamed here too.
const char* const kScenesDefaultLayout =
    "180:[scenes,scene_properties],220:[objects,way,actions,curves],<center,280:[object_settings,object_effects,"
    "object_actions,object_animations,object_conditions,object_values,sp,actions_editor,sp,action_area,"
    "waypoints_tool,editor_preview]},400:[conditions,values,components]}";

namespace {


// The element's table, -1 past the end.
int32_t ScenesWorkspaceTableAt(const std::vector<TQelObjRef>& path, size_t index) {
    // For a path of two elements, index 2 gives -1, so Navigate() can test deeper levels without
    // looking at the length first.
    return index < path.size() ? path[index].GetId().table : -1;
}

// Does nothing when the path ends before the index or the page is not an action page, so callers
// pass a fixed index for the part whether or not the path has one.
void ScenesWorkspaceSelectPart(QelEditor* page, const std::vector<TQelObjRef>& path, size_t index) {
    auto* actions = dynamic_cast<EditorActionProperties*>(page);
    if (actions && index < path.size()) actions->SelectPart(path[index], false);
}

} // namespace

// The order of the steps matters. BuildPages() needs the canvas and the tool choice of
// BuildCentre(), BuildOverlays() needs the lists and the centre's sizer, and Link() and Wire()
// need the lists and pages. The layout is connected after Register() because it refers to windows
// by id, and the title picture comes last because it asks for the container of a registered
// window.
ScenesWorkspace::ScenesWorkspace(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    BuildLists();
    BuildCentre();
    BuildPages();
    BuildOverlays();
    Register();
    Link();
    Wire();
    ConnectWorkspaceLayout(*this, hooks, kScenesDefaultLayout, false);
    BaseContainer* root = GetCurrentRoot();
    DockableContainer* holder = root ? GetWindowContainer("objects") : nullptr;
    if (holder) {
        settingsPicture = new Bitmap(GetSkinIconDirectory() + "small_settings.png", "");
        settingsPicture->SetName("scsettings");
        holder->SetTitleComponent(settingsPicture);
        TRectF rectangle{0, 0, 350, 0};
        // Divided by the interface scale because OverlayHandler multiplies the size by it again.
        // With a root 1000 high and a scale of 2 this is (1000 - 200) / 2 = 400, which becomes 800
        // on screen. The clamp turns a root lower than 200 into height 0 and stops at 750 before
        // scaling.
        const float height = std::floor((root->GetRect().height - 200) / GetUiScale());
        rectangle.height = std::clamp(height, 0.0f, 750.0f);
        auto* pane = new ScrollPane(scenePage);
        // The picture is both the anchor and the button: a click on it places the overlay beside
        // it and toggles it. The centre's sizer ties the overlay's life to the centre panel, since
        // the overlay itself is a layer of the root.
        scenePropertiesOverlay = new OverlayHandler(pane, rectangle, *settingsPicture, *settingsPicture, centreSizer);
        root->ShowPopup(scenePropertiesOverlay);
    } else {
        // Without a container for the title picture no overlay takes the page, and Register() has
        // not given it a window either, so it is deleted here and the pointer cleared.
        delete scenePage;
        scenePage = nullptr;
    }
}

ScenesWorkspace::~ScenesWorkspace() {
    // The tools go with the canvas; the choice holds none of them.
    tools.reset();
}

// Puts a list and the page that edits its selected row side by side in one window, with a resizer
// handle for the framed list between them. The selection link from list to page is not made here
// but in Link().
Container* ScenesWorkspace::Panel(QelObjListCtrl* list, Component* page) {
    Component* framed = FramedList(list);
    framed->SetPreferredSize(200, 10000);
    auto* panel = new Container("");
    auto* row = new AlignSizer;
    panel->SetSizer(row);
    row->Add(framed, -1, 0);
    row->Add(new ResizerHandle(framed, 0, false), -1, 0);
    row->Add(page, -1, 0);
    return panel;
}

void ScenesWorkspace::BuildLists() {
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef gameObject = game ? game->GetGameObject() : TQelObjRef();
    // Creates the list and stores it in the given member. An owned list gets the game object as
    // its owner; the others start with none and follow the selected scene or object through the
    // connections of Link(). Without a game the owner is empty in both cases.
    const auto list = [&](QelObjListCtrl*& target, const char* path, bool owned) {
        target = MakeFramedList(path, owned ? gameObject : TQelObjRef());
    };
    list(objects, "\\eScenes\\VSceneObjects\\eObjects", false);
    ListPanel(objects)->AddSortButton();
    ways = new QelObjectTree;
    ways->SetModel(u"SceneWaySystems");
    list(objectAnimations, "\\eObjects\\VObjectAnimations\\eAnimations", false);
    objectAnimationPage = CreateAnimationPage();
    list(sceneActions, "\\eScenes\\VSceneActions\\eActions", false);
    list(objectActions, "\\eObjects\\VObjectActions\\eActions", false);
    // Scene actions and object actions share the set-up of a new action and the text of a row, so
    // a change here reaches both lists.
    for (QelObjListCtrl* actionList : {sceneActions, objectActions}) {
        actionList->SetOnCreated([](const TQelObjRef& action, int32_t, int32_t) { InitNewAction(action); });
        actionList->SetLabelFunction(GetActionRowLabel);
    }
    list(scenes, "\\eGame\\VGameSceneLinks\\eScenes", true);
    // Templates and labels are paired by position: the first label belongs to the scene with
    // VSceneIsMenu=false, the second to the one with true. A new template needs a label at the
    // same place.
    scenes->SetCreateTemplates({"\\eScenes(VSceneIsMenu=false)", "\\eScenes(VSceneIsMenu=true)"}, {"#Scene", "#Menu"});
    list(curves, "\\eScenes\\VSceneCurves\\eCurves", true);
    // Again paired by position: curve types 0, 1 and 2 with the three labels in this order.
    curves->SetCreateTemplates({"\\eCurves(VCurveType=0)", "\\eCurves(VCurveType=1)", "\\eCurves(VCurveType=2)"},
                               {"#Curve", "#CurveContinuous", "#CurveControlTangents"});
    list(sceneValues, "\\eScenes\\VSceneValues\\eValues", false);
    list(sceneConditions, "\\eScenes\\VSceneConditions\\eConditions", false);
    list(objectValues, "\\eObjects\\VObjectValues\\eValues", false);
    list(objectConditions, "\\eObjects\\VObjectConditions\\eConditions", false);
    animations = new TQelObjDataProvider;
    animations->SetFilter(TQelObjFilter(game, "\\eScenes\\VSceneObjects\\eObjects\\VObjectAnimations\\eAnimations"), 1,
                          TQelObjRef());
    // Without an owner it lists what the path reaches in the whole project, from now on.
    animations->Refresh();
    animationsBox = new ListBox(animations);
}

// Builds the toolbar and canvas together because they need each other: the position and zoom
// labels listen to the canvas's paint box, so they are added after the canvas exists, while the
// tool buttons come before it. The tool choice is created last, over the finished canvas and
// objects tool.
void ScenesWorkspace::BuildCentre() {
    auto* centre = new Container("");
    centreSizer = new AlignSizer;
    centreSizer->vertical = 1;
    centre->SetSizer(centreSizer);
    toolbar = new Toolbar(0, "toolbar");
    spacer = new EmptySpace(10000, 10);
    // Takes up free width while the graphics section is hidden; SyncToolButtons() hides it when
    // the section appears.
    toolbar->AddComponent(spacer, 0, 999);
    struct ToolButton {
        const char* icon;
        const char* tooltip;
        int32_t kind;
    };
    // The order is fixed: the callbacks below address these buttons as 0 to 5, and
    // SceneToolSelection::Button uses the same numbers for the first five. A button put in between
    // would shift the ones after it to the wrong tool.
    const ToolButton buttons[] = {
        {"toolbar/tool_objectpolygon", "#ObjectPolygonTool", Toolbar::kToggle},
        {"toolbar/tool_graphics", "#GraphicsTool", Toolbar::kToggle},
        {"toolbar/tool_savegamearea", "#SavegameAreaTool", Toolbar::kToggle},
        {"toolbar/tool_snoopanimations", "#SnoopAnimationsTool", Toolbar::kToggle},
        {"toolbar/tool_placement", "#PlacementTool", Toolbar::kToggle},
        {"toolbar/tool_union", "#UnionTool", Toolbar::kPush},
    };
    for (const ToolButton& button : buttons)
        toolbar->AddButton(button.kind, ControlIconPath(button.icon), "", GetLanguageText(button.tooltip), 0, false);
    graphicsSection = new Container("");
    auto* sectionSizer = new AlignSizer;
    graphicsSection->SetSizer(sectionSizer);
    // The page gets the sizer of the toolbar section, while the page itself becomes the
    // editor_preview window in Register() and the tool window of the objects tool below.
    graphicsPage = new EditorGraphicsTool(sectionSizer);
    graphicsSection->Show(false);
    toolbar->AddComponent(graphicsSection, 1, -1);
    centreSizer->Add(toolbar, 0, 0);
    canvas = new TToolBox;
    // Points into the canvas, so it is valid as long as the canvas lives; Link() uses it as the
    // canvas end of its connections.
    canvasSelection = &canvas->GetSelectionContext();
    centreSizer->Add(canvas, 1, 0);
    SetCenter(centre);

    toolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"PositionChanged"), 1, -1);
    // The ids of this button and the next two are kept because their callbacks, added at the end,
    // need them to read the checked state.
    playAnimations = toolbar->AddButton(Toolbar::kToggle, ControlIconPath("toolbar/play16"), "",
                                        GetLanguageText("GraphToolPlayAnimations"), 1, false);
    playParticles = toolbar->AddButton(Toolbar::kToggle, ControlIconPath("toolbar/play16"), "",
                                       GetLanguageText("GraphToolPlayParticles"), 1, false);
    mute = toolbar->AddButton(Toolbar::kToggle, ControlIconPath("toolbar/mute"), "", GetLanguageText("Mute"), 1, false);
    toolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"CursorPositionChanged"), 1, -1);
    AddCanvasZoomButtons(*toolbar, *canvas, true);
    toolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"ZoomChanged"), 1, -1);

    objectsTool = static_cast<TObjectsTool*>(CreateTool(u"ObjectsTool", canvas));
    objectsTool->name = u"ObjectsTool";
    objectsTool->pinned = true;
    objectsTool->Init(XmlId::SceneObjects, 0, u"GraphicsTool", SceneObjectsToolParameters());
    objectsTool->SetFilter(TQelObjFilter(GetEditorGame(), "\\eScenes"));
    canvas->SetBackgroundField(XmlId::SceneSprite);
    // Added inactive; the graphics click at the end of this method is what turns it on.
    canvas->AddTool(objectsTool, false, true);
    objectsTool->SetToolWindow(graphicsPage);
    tools = std::make_unique<SceneToolSelection>(*canvas, *objectsTool);
    // These three callbacks have to be set before the first ButtonClicked() below, which ends in
    // toolbarChanged and so brings the toolbar in line with the starting tool.
    tools->selectedScene = [this] { return SelectedScene(); };
    tools->showWindow = [this](const std::string& id) { ShowWindow(id); };
    tools->toolbarChanged = [this] { SyncToolButtons(); };
    // Stops before 5, since the union button is a push button with no state to pass on. The
    // toolbar has toggled the button by the time the callback runs, so IsButtonChecked() gives the
    // new state.
    for (int32_t button = 0; button < 5; ++button)
        toolbar->GetButtonCallbacks(button).push_back(
            [this, button] { tools->ButtonClicked(button, toolbar->IsButtonChecked(button)); });
    toolbar->GetButtonCallbacks(5).push_back([this] { UniteWayBorder(); });
    // The canvas opens with its objects in hand: a click picks an object, a drag moves it.
    tools->ButtonClicked(SceneToolSelection::kGraphics, true);
    // The captures with an initialiser copy id and parameter into each callback: a structured
    // binding cannot be captured by plain name in C++17, and a reference would outlive the loop.
    // The copied parameter is a pointer to a string literal, which stays valid.
    for (const auto& [id, parameter] : {std::pair{playAnimations, u"PlayAnimations"},
                                        std::pair{playParticles, u"PlayParticles"}, std::pair{mute, u"Mute"}})
        toolbar->GetButtonCallbacks(id).push_back([this, id = id, parameter = parameter] {
            // The tool takes its parameters as text, so the checked state is sent as the word true
            // or false.
            objectsTool->SetParameter(parameter, toolbar->IsButtonChecked(id) ? u"true" : u"false");
        });
}

// Copies the tool choice to the toolbar. After a click on placement while graphics was on, for
// example, button 1 is unchecked, button 4 stays checked and the graphics section gives its place
// back to the spacer.
void ScenesWorkspace::SyncToolButtons() {
    for (int32_t button = 0; button < 5; ++button)
        toolbar->SetButtonChecked(button, tools->IsChecked(button));
    const bool shown = tools->IsGraphicsSectionShown();
    // The layout is redone just when the section's visibility really changes, not on each tool
    // click.
    if (graphicsSection->IsVisible() != shown) {
        graphicsSection->Show(shown);
        // The section takes the free width itself: beside the spacer it got only half of it.
        spacer->Show(!shown);
        toolbar->Layout();
    }
}

// Creates the pages that edit a selected object, most of them still without a window. It runs
// after BuildCentre() because the component page takes the canvas and the waypoints panel is
// handed to the tool choice.
void ScenesWorkspace::BuildPages() {
    objectPage = new EditorObjectProperties(false);
    sceneActionPage = new EditorActionProperties("Scenes");
    effectsPage = new EditorObjectEffects;
    // The callback selects an object in the objects list, from where the connections of Link()
    // carry it to the canvas and the other pages.
    components = new QelComponentControl(XmlId::ObjectComponents, "ObjectBehaviour", canvas,
                                         [this](const TQelObjRef& object) { objects->SelectObject(object); }, true);
    objectActionPage = new EditorActionProperties("Object");
    objectValuePage = new EditorValue;
    objectValuePage->GetHeading()->Hide();
    objectConditionPage = new EditorCondition(true);
    objectConditionPage->GetTitle()->Hide();
    // The area page wraps an action page of its own, which Navigate() reaches through
    // GetAreaActionPage().
    areaPage = new EditorActionArea(new EditorActionProperties("ActionArea"));
    waypointsPanel = new DlgWaypointsTool;
    // The tool choice attaches this panel to the waypoints tool it makes when a points node is
    // selected in the tree.
    tools->waypointsPanel = waypointsPanel;
    // Gets no window in Register(); the constructor puts it in the overlay that opens from the
    // picture in the title of the objects window.
    scenePage = new EditorSceneProperties;
}

void ScenesWorkspace::BuildOverlays() {
    // Overlays are layers of the window's root; without a window there is none to float over.
    BaseContainer* root = GetCurrentRoot();
    if (!root) return;
    sceneValuePage = new EditorValue;
    TRectF valueRectangle{0, 0, 350, 250};
    // Given the list, the overlay shows itself beside it while a value is selected, so no callback
    // for that is needed in Wire().
    sceneValueOverlay = new OverlayHandler(sceneValuePage, valueRectangle, *sceneValues, centreSizer);
    root->ShowPopup(sceneValueOverlay);
    sceneConditionPage = new EditorCondition(false);
    // A rectangle of its own, because the overlay scales the one it gets in place. At a scale of
    // 1.5 the value rectangle has become 525 by 375 by now, and using it again would scale it
    // twice.
    TRectF conditionRectangle{0, 0, 350, 440};
    sceneConditionOverlay = new OverlayHandler(sceneConditionPage, conditionRectangle, *sceneConditions, centreSizer);
    root->ShowPopup(sceneConditionOverlay);
}

// Gives each part the id by which layouts, tabs and ShowWindow() find it. The scene page and the
// two overlay pages are absent because they float over the workspace instead of docking in it.
void ScenesWorkspace::Register() {
    auto* scenesBox = new Container("scenes");
    auto* column = new AlignSizer;
    column->vertical = 1;
    scenesBox->SetSizer(column);
    column->Add(FramedList(scenes));
    // Each row holds an id, the key of its title and the component. Several ids are used elsewhere
    // as plain text: objects and way in the tab listener, waypoints_tool and action_area in
    // SceneToolSelection, and others in Navigate(). Changing one here means changing it there.
    const std::pair<const char*, std::pair<const char*, Component*>> windows[] = {
        {"components", {"#Components", components}},
        {"values", {"#Values", FramedList(sceneValues)}},
        {"conditions", {"#Conditions", FramedList(sceneConditions)}},
        {"animations", {"#Animations", new ScrollPane(animationsBox)}},
        {"scenes", {"#Scenes", scenesBox}},
        {"objects", {"#Objects", FramedList(objects)}},
        {"way", {"#WaySystems", ways}},
        {"actions", {"#Actions", FramedList(sceneActions)}},
        {"curves", {"#Curves", FramedList(curves)}},
        {"object_settings", {"#ObjectProperties", new ScrollPane(objectPage)}},
        {"object_effects", {"#ObjectEffects", effectsPage}},
        {"object_actions", {"#ObjectActions", Panel(objectActions, objectActionPage)}},
        {"object_values", {"#ObjectValues", Panel(objectValues, objectValuePage)}},
        {"object_conditions", {"#ObjectConditions", Panel(objectConditions, objectConditionPage)}},
        {"object_animations", {"#ObjectAnimations", Panel(objectAnimations, objectAnimationPage)}},
        {"actions_editor", {"#Action", sceneActionPage}},
        {"action_area", {"#ActionAreas", areaPage}},
        {"waypoints_tool", {"#WaypointsToolTitle", waypointsPanel}},
        {"editor_preview", {"#GraphToolTitle", graphicsPage}},
    };
    for (const auto& [id, window] : windows)
        RegisterWindow(id, GetLanguageText(window.first), window.second);
}

// Connects the selections in a chain: a scene feeds the objects list, the selected object feeds
// its actions list, and the selected action feeds the action page. Selecting another scene thus
// reaches the pages at the end without code for each step.
void ScenesWorkspace::Link() {
    QelObjTreeCtrl* tree = ways->GetTree();
    struct Connection {
        // Has to be set in each row, since the loop tests just b for null.
        SelectionContext* a;
        SelectionContext* b;
        bool fromB, toB;
    };
    // The rows with both flags true work in both directions: objects with canvas, curves with
    // canvas, and objects with components. An object picked on the canvas is therefore selected in
    // the list too, and from there reaches its pages. The other rows pass the selection from a to
    // b alone.
    const Connection links[] = {
        {objectActions->GetSelectionContext(), objectActionPage->GetSelectionContext(0), false, true},
        {sceneActions->GetSelectionContext(), sceneActionPage->GetSelectionContext(0), false, true},
        {scenes->GetSelectionContext(), canvasSelection, false, true},
        {scenes->GetSelectionContext(), sceneValues->GetSelectionContext(), false, true},
        {scenes->GetSelectionContext(), sceneConditions->GetSelectionContext(), false, true},
        {scenes->GetSelectionContext(), &tree->GetPrimarySelection(), false, true},
        {scenes->GetSelectionContext(), objects->GetSelectionContext(), false, true},
        {scenes->GetSelectionContext(), scenePage ? scenePage->GetSelectionContext(0) : nullptr, false, true},
        {objects->GetSelectionContext(), canvasSelection, true, true},
        {objects->GetSelectionContext(), objectAnimations->GetSelectionContext(), false, true},
        {objects->GetSelectionContext(), objectActions->GetSelectionContext(), false, true},
        {objects->GetSelectionContext(), effectsPage->GetSelectionContext(0), false, true},
        {objects->GetSelectionContext(), objectPage->GetSelectionContext(0), false, true},
        {objects->GetSelectionContext(), objectValues->GetSelectionContext(), false, true},
        {objects->GetSelectionContext(), objectConditions->GetSelectionContext(), false, true},
        {objectConditions->GetSelectionContext(), objectConditionPage->GetSelectionContext(0), false, true},
        {objectValues->GetSelectionContext(), objectValuePage->GetSelectionContext(0), false, true},
        {curves->GetSelectionContext(), canvasSelection, true, true},
        {scenes->GetSelectionContext(), sceneActions->GetSelectionContext(), false, true},
        {scenes->GetSelectionContext(), curves->GetSelectionContext(), false, true},
        {&tree->GetPrimarySelection(), canvasSelection, false, true},
        {&tree->GetPrimarySelection(), areaPage->GetSelectionContext(0), false, true},
        {sceneConditions->GetSelectionContext(),
         sceneConditionPage ? sceneConditionPage->GetSelectionContext(0) : nullptr, false, true},
        {sceneValues->GetSelectionContext(), sceneValuePage ? sceneValuePage->GetSelectionContext(0) : nullptr,
         false, true},
        {objectAnimations->GetSelectionContext(), objectAnimationPage->GetSelectionContext(0), false, true},
        {objects->GetSelectionContext(), components->GetSelectionContext(0), true, true},
    };
    // The overlays' pages exist only under a root.
    for (const Connection& link : links)
        if (link.b) link.a->Connect(link.b, link.fromB, link.toB);
}

// Adds what a plain selection link cannot do: reporting selections, changing tools, bringing
// windows to the front, placing new sprites, taking dropped pictures and following navigation
// requests.
void ScenesWorkspace::Wire() {
    for (QelObjListCtrl* list : {scenes, sceneValues, objects, sceneConditions, objectActions, sceneActions,
                                 objectAnimations})
        list->objectSelectedCallbacks.push_back([this](const TQelObjRef& object) { Selected(object); });
    // An action page reports the part selected inside it, which is a different object from the
    // action selected in the list.
    for (EditorActionProperties* page : {objectActionPage, sceneActionPage})
        page->partSelectedListeners.push_back([this](const TQelObjRef& part) { Selected(part); });
    QelObjTreeCtrl* tree = ways->GetTree();
    // A scene's first way system becomes its current one in the same undo step.
    tree->createHandler = [](const TQelObjRef& scene, int32_t table, QelObjTreeLink*) { AddSceneWayItem(scene, table); };
    // Without a selected node the kind is -1, which the tool choice ignores, so clearing the tree
    // keeps the tools. The icon index serves as the node kind and has to match
    // SceneToolSelection::NodeKind.
    tree->TreeView::OnSelectionChanged.push_back([this, tree] {
        const TQelObjRef item = tree->GetSelectedObject();
        if (!item.IsEmpty()) Selected(item);
        const TreeItem* node = tree->GetSelection();
        tools->TreeSelectionChanged(node ? node->imageIndex : -1, item);
    });
    // The tab in front says what the canvas edits: the objects list the objects, the way-systems
    // tree its selected node (whose tool the objects list had put away).
    tabListeners.push_back([this, tree](const std::string& id) {
        // Going from the tree to the objects tab checks graphics if no toggle was on; coming back,
        // graphics gives way to the node's own tool. With another toggle checked, such as
        // placement, neither tab changes the tool.
        const TreeItem* node = tree->GetSelection();
        if (id == "objects")
            tools->ObjectsShown();
        else if (id == "way" && node && tools->IsChecked(SceneToolSelection::kGraphics))
            tools->TreeSelectionChanged(node->imageIndex, tree->GetSelectedObject());
    });
    // Selecting a row brings the action page to the front, as it is a window apart from the list.
    sceneActions->rowSelectedCallbacks.push_back([this](int32_t) { ShowWindow("actions_editor"); });
    curves->rowSelectedCallbacks.push_back([this](int32_t) {
        TQelObjRef curve;
        if (curves->GetSelectedObject(curve)) tools->CurveSelected(curve);
    });
    // The callback is a plain function with a data pointer, so the lambda captures nothing and
    // gets the workspace through that pointer.
    if (QelPathCtrl* sprite = objectPage->GetSprite())
        sprite->SetSpriteChangedCallback([](void* data) { static_cast<ScenesWorkspace*>(data)->PlaceNewSprite(); },
                                         this);
    objects->Bind(kEventDrop, [this](Event* event) {
        // A drop without text is ignored, yet the event still counts as handled.
        if (event->text) DropPicture(event->text);
        return true;
    });
    // Puts this workspace's function in place of what the hook held. Just the path is used; the
    // tree item and the text are ignored.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
}

// Moves a sprite that was just given a picture into the visible part of the canvas, so that it
// does not end up out of sight when the view is scrolled away from the origin.
void ScenesWorkspace::PlaceNewSprite() {
    const TQelObjRef spriteObject = objectPage->GetSprite()->GetObject().GetLink(XmlId::ObjectSprite);
    if (spriteObject.IsEmpty()) return;
    int32_t x = 0, y = 0;
    float zoom = 1;
    canvas->GetView(&x, &y, &zoom);
    TSprite sprite = spriteObject.GetSprite(XmlId::SpriteSprite);
    // A position other than (0, 0) means that the sprite has been placed already and is left
    // alone. The test on zoom is written this way round so that it also rejects NaN before the
    // division below. With a view at x 300, y -50 and a zoom of 2 the sprite goes to (150, 0).
    if (sprite.GetPosition() != wxPoint(0, 0) || !(zoom > 0)) return;
    // The scene point at the top left of the visible canvas.
    sprite.SetPosition({int32_t(std::max(float(x) / zoom, 0.0f)), int32_t(std::max(float(y) / zoom, 0.0f))});
    spriteObject.SetSprite(XmlId::SpriteSprite, sprite, 0);
}

// Turns the list's out parameter and success flag into one reference that is empty when nothing is
// selected, as the tool choice and DropPicture() expect.
TQelObjRef ScenesWorkspace::SelectedScene() const {
    TQelObjRef scene;
    return scenes->GetSelectedObject(scene) ? scene : TQelObjRef();
}

// The common end of the list, tree and action page callbacks. A scene also changes the toolbar,
// the tools and the component page before the hook hears of it; other objects go straight to the
// hook.
void ScenesWorkspace::Selected(const TQelObjRef& object) {
    if (object.IsEmpty()) return;
    if (object.GetId().table == TableId::Scenes) {
        // The savegame areas button is shown for menu scenes and hidden for the others.
        toolbar->ShowButton(SceneToolSelection::kSavegameAreas, object.GetBool(XmlId::SceneIsMenu));
        tools->SceneSelected();
        // Without a selected object the component page shows the whole scene's components.
        components->SetScene(object);
    }
    if (hooks.objectSelected) hooks.objectSelected(object);
}

void ScenesWorkspace::Navigate(const std::vector<TQelObjRef>& fromObject) {
    // The path arrives innermost first and is turned round: action, object, scene becomes scene at
    // 0, object at 1 and action at 2. A path that does not lead from a scene is ignored.
    std::vector<TQelObjRef> path(fromObject.rbegin(), fromObject.rend());
    if (ScenesWorkspaceTableAt(path, 0) != TableId::Scenes) return;
    // The scene has to come first, because the lists used below get their content from the
    // selected scene through Link().
    scenes->SelectObject(path[0]);
    switch (ScenesWorkspaceTableAt(path, 1)) {
    case TableId::Objects:
        ShowWindow("objects");
        objects->SelectObject(path[1]);
        if (ScenesWorkspaceTableAt(path, 2) == TableId::Actions) {
            objectActions->SelectObject(path[2]);
            ShowWindow("object_actions");
            // Under an object the action stands at 2 and its part at 3; an action directly under
            // the scene stands at 1, so its part is at 2.
            ScenesWorkspaceSelectPart(objectActionPage, path, 3);
        } else if (ScenesWorkspaceTableAt(path, 2) == TableId::Animations) {
            objectAnimations->SelectObject(path[2]);
            ShowWindow("object_animations");
        } else if (ScenesWorkspaceTableAt(path, 2) == TableId::Components) {
            ShowWindow("components");
        }
        break;
    case TableId::Actions:
        ShowWindow("actions");
        sceneActions->SelectObject(path[1]);
        ScenesWorkspaceSelectPart(sceneActionPage, path, 2);
        break;
    case TableId::Conditions:
        ShowWindow("conditions");
        sceneConditions->SelectObject(path[1]);
        break;
    case TableId::Values:
        ShowWindow("values");
        sceneValues->SelectObject(path[1]);
        break;
    case TableId::WaySystems:
    case TableId::ActionAreas:
        ShowWindow("way");
        // Way systems and action areas share one tree, so both are selected the same way.
        // Selecting the node also chooses its canvas tool through the callback set in Wire().
        ways->GetTree()->SelectObject(path[1]);
        // The tree selection comes before this because it is what fills the area page; the element
        // at 2 is then selected in that page's list and its part at 3 in the area's action page.
        if (path.size() > 2) areaPage->GetList().SelectObject(path[2]);
        ScenesWorkspaceSelectPart(&areaPage->GetAreaActionPage(), path, 3);
        break;
    // A path that holds just the scene gives -1 above and ends here, with the scene selected and
    // no window brought forward.
    default:
        break;
    }
}

void ScenesWorkspace::DropPicture(const wxString& path) {
    // The workspace is passed as the component over whose window a refused path is reported. The
    // returned object is not used, so the new object is not selected here.
    DropPictureOnScene(SelectedScene(), path, this);
}

void ScenesWorkspace::UniteWayBorder() {
    // Works once on the object of the selected tree node and leaves the chosen tool and the
    // toggles as they are.
    UnionWayBorder(ways->GetTree()->GetSelectedObject());
}

DockManager* CreateScenesWorkspace(const WorkspaceHooks& hooks) {
    // The caller gets a new workspace, fully built and connected, through its dock manager base.
    return new ScenesWorkspace(hooks);
}
