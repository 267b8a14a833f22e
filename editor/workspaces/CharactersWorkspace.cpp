/*
 * Builds the character editing view in stages and joins its parts in two ways. Selection contexts
 * carry the chosen character to the lists and pages, and from the lists on to their detail pages.
 * Callbacks do the rest: they switch between outfit and animation pages, fill the frame list, show
 * a dialog part's action and report choices through the hooks. Navigate enters from outside and
 * selects from the character downwards, since each lower list depends on the selection above it.
 * The value, condition and dialog overlays exist only if there is a root container during
 * construction.
 */
#include "editor/workspaces/CharactersWorkspace.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/DlgEditAction.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/DialogTreeCommands.h"
#include "editor/components/QelComponentControl.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/controls/QelRectCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/EditorCharacterInterfaces.h"
#include "editor/properties/EditorCharacterProperties.h"
#include "editor/properties/EditorCommentSet.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorDialogArea.h"
#include "editor/properties/EditorDialogPartProperties.h"
#include "editor/properties/EditorDialogProperties.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/EditorOutfitProperties.h"
#include "editor/properties/EditorValue.h"
#include "editor/properties/GraphicsToolSteering.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/FramesDataProvider.h"
#include "editor/workspaces/OutfitTreeDrop.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceObjectList.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ResizerHandle.h"
#include "gui/widgets/ScrollPane.h"

// Names all thirteen windows by the keys given to RegisterWindow, so a key changed in one place
// has to be changed in the other, and in the ShowWindow calls too.
const char* const kCharactersDefaultLayout =
    "180:characters,?outfits,actions,commentsets,dialogs,interfaces,properties,dialog_area,components],"
    "[conditions,values,editorLinkedAction,frames]}";

namespace {

// Takes the name without its extension. At scale 1 "toolbar/delete" becomes "toolbar/delete.png";
// at any other scale, such as 1.25, it becomes "toolbar/delete.svg", so both files are needed for
// each icon used here.
std::string ScaledIcon(const char* name) {
    return GetSkinIconDirectory() + name + (GetUiScale() == 1.0f ? ".png" : ".svg");
}

// Settings for the graphics tool's Init, one "key=value" text per entry. The five SpriteLabel
// entries follow the order of the five Sprite entries. The ToolWindowLabels value is a single
// entry: its adjacent literals are joined, so the "#" that ends one line belongs to the name that
// starts the next.
const std::vector<std::string> kDialogSpritesParameters = {
    "Active=false",
    "Sprite=VCharacterDialogSprite",
    "Sprite=VCharacterDialogInactiveScrollUp",
    "Sprite=VCharacterDialogInactiveScrollDown",
    "Sprite=VCharacterDialogActiveScrollUp",
    "Sprite=VCharacterDialogActiveScrollDown",
    "SpriteLabel=#VCharacterDialogSprite",
    "SpriteLabel=#VCharacterDialogInactiveScrollUp",
    "SpriteLabel=#VCharacterDialogInactiveScrollDown",
    "SpriteLabel=#VCharacterDialogActiveScrollUp",
    "SpriteLabel=#VCharacterDialogActiveScrollDown",
    "HideGeneralToolSettings=true",
    "ToolWindowLabels=#GraphToolDlgAreaSpritesLabel,#GraphToolDlgAreaSpritesLabelAll,#"
    "GraphToolDlgAreaVisibility,"
    "#GraphToolDlgAreaVisibilityAll,#GraphToolDlgAreaSpritesAll,#GraphToolDlgAreaSpritesStd,"
    "#GraphToolDlgAreaSpritesNone,#GraphToolDlgAreaSpritesAllAll,#GraphToolDlgAreaSpritesStdAll,"
    "#GraphToolDlgAreaSpritesNoneAll",
};

// A container without name laid out by a fresh sizer of that direction.
Container* CharactersWorkspacePanel(AlignSizer*& sizer, bool vertical) {
    auto* panel = new Container("");
    // The sizer goes back through the reference so that the caller can go on adding parts, or hand
    // it to another object, after the panel exists.
    sizer = new AlignSizer;
    sizer->vertical = vertical ? 1 : 0;
    panel->SetSizer(sizer);
    return panel;
}

// For panels whose parts are all known at once; they are added in the order given, left to right
// or top to bottom.
Container* CharactersWorkspacePanel(bool vertical, std::initializer_list<Component*> parts) {
    AlignSizer* sizer = nullptr;
    Container* panel = CharactersWorkspacePanel(sizer, vertical);
    for (Component* part : parts)
        sizer->Add(part);
    return panel;
}

AlignSizer* NestedSizer(AlignSizer& parent, bool vertical) {
    auto* nested = new AlignSizer;
    nested->vertical = vertical ? 1 : 0;
    parent.AddSizer(nested);
    return nested;
}

// Returns -2 beyond the end, which lets callers test any depth without checking the length first.
// For a path of two objects, index 2 gives -2, and a comparison with one of the tables handled
// here fails.
int32_t CharactersWorkspaceTableAt(const std::vector<TQelObjRef>& path, size_t index) {
    return index < path.size() ? path[index].GetId().table : -2;
}

// Gives 0 by 0 while no game is open, so callers need no check of their own.
wxPoint GameWindowSize() {
    TQuelvarineGame* game = GetEditorGame();
    return game ? game->GetGameObject().GetPoint(XmlId::GameWindowResolution) : wxPoint(0, 0);
}

} // namespace

// The order of the stages matters. Panels take the lists and pages made before them, the canvas
// stage needs graphicsPanel from BuildPages, and the dialog area needs the canvas. Link and Wire
// use the widgets of all earlier stages. The layout comes last because it refers to windows that
// must already be registered.
CharactersWorkspace::CharactersWorkspace(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    BuildLists();
    BuildPages();
    BuildPanels();
    BuildCanvas();
    BuildDialogArea();
    BuildFrames();
    Register();
    Link();
    Wire();
    ConnectWorkspaceLayout(*this, hooks, kCharactersDefaultLayout, false);
}

CharactersWorkspace::~CharactersWorkspace() {
    // The panel only borrows the steering object. Members are destroyed before the DockManager
    // base, so the panel has to let go here, ahead of the steering object's end.
    graphicsPanel->SetTool(nullptr);
    // Released by hand so that it goes before the steering object; left to the members' reverse
    // order, it would go after it.
    canvasSelection.reset();
}

// Only the characters list starts from the game object. The other lists start from a character, so
// they depend on the selection that Link passes on to them.
void CharactersWorkspace::BuildLists() {
    outfits = new QelObjectTree;
    outfits->SetModel(u"OutfitAnimations");
    outfits->SetExpandAll(false);
    commentSets = CreateWorkspaceObjectList("\\eCharacters\\VCharacterCommentSets\\eCommentSets", false);
    actions = CreateWorkspaceObjectList("\\eCharacters\\VCharacterActions\\eActions", false);
    UseActionRows(*actions);
    dialogs = CreateWorkspaceObjectList("\\eCharacters\\VCharacterDialogs\\eDialogs", false);
    characters = CreateWorkspaceObjectList("\\eGame\\VGameCharacterLinks\\eCharacters", true);
    values = CreateWorkspaceObjectList("\\eCharacters\\VCharacterValues\\eValues", false);
    conditions = CreateWorkspaceObjectList("\\eCharacters\\VCharacterConditions\\eConditions", false);
    dialogParts = new QelObjectTree;
    dialogParts->SetModel(u"DialogParts");
    components = new QelComponentControl(
        XmlId::CharacterComponents, "CharacterBehaviour", nullptr, [](const TQelObjRef&) {}, true);
}

void CharactersWorkspace::BuildPages() {
    dialogPartPage = new EditorDialogPartProperties;
    // The graphics settings live in two places: graphicsPanel sits below the canvas, while this
    // container later goes into the canvas tool bar. The panel receives the container's sizer in
    // its constructor, so the container has to be made first.
    AlignSizer* graphicsSizer = nullptr;
    graphicsContainer = CharactersWorkspacePanel(graphicsSizer, false);
    // A plain page with a single rectangle control. It is bound to CharacterDialogArea, the same
    // field that the canvas rectangle tool edits, so the area can be set by values or by drawing.
    dialogAreaRectPage = new QelEditor;
    auto* rectangleRow = new AlignSizer;
    dialogAreaRectPage->SetSizer(rectangleRow);
    auto* rectangle = new QelRectCtrl(true);
    rectangleRow->Add(rectangle);
    dialogAreaRectPage->BindControl(rectangle, XmlId::CharacterDialogArea);
    animationPage = CreateAnimationPage();
    actionPage = new EditorActionProperties("Character");
    outfitPage = new EditorOutfitProperties;
    commentSetPage = new EditorCommentSet;
    interfacesPage = new EditorCharacterInterfaces;
    characterPage = new EditorCharacterProperties;
    dialogAreaPage = new EditorDialogArea;
    graphicsPanel = new EditorGraphicsTool(graphicsSizer);
    // Set through the QelEditor interface, because CreateAnimationPage may have returned the plain
    // page instead of an animation page.
    for (const char16_t* parameter :
         {u"ShowAnimationCenter", u"ShowAnimationStudio", u"ShowAnimationWalkCycle"})
        animationPage->SetParameter(parameter, u"true");
}

void CharactersWorkspace::BuildPanels() {
    RegisterWindow("characters", GetLanguageText("Characters"), characters);
    outfits->SetPreferredSize(240, 10000);
    outfitsPanel = CharactersWorkspacePanel(outfitsSizer, false);
    outfitsSizer->Add(outfits);
    outfitsSizer->Add(new ResizerHandle(outfits, 0, false));
    outfitsSizer->Add(animationPage);
    // Both pages share one place beside the tree and one of them is hidden at any time. The
    // animation page is shown at first; OutfitTreeSelected and CharacterSelected swap them later.
    outfitsSizer->Add(outfitPage);
    outfitPage->Hide();
    actions->SetPreferredSize(240, 10000);
    actionsPanel = CharactersWorkspacePanel(false, {actions, actionPage});
    commentSets->SetPreferredSize(240, 10000);
    commentSetsPanel = CharactersWorkspacePanel(false, {commentSets, commentSetPage});
    Container* partsPanel = CharactersWorkspacePanel(true, {dialogParts, dialogPartPage});
    AlignSizer* dialogsRow = nullptr;
    dialogsPanel = CharactersWorkspacePanel(dialogsRow, false);
    // The button and the dialogs list form a column of their own to the left of the parts panel.
    // The column is kept in a member because the dialog overlay is attached to it in
    // BuildDialogArea.
    dialogsColumn = NestedSizer(*dialogsRow, true);
    dialogPropertiesButton = new Button(GetLanguageText("#DialogProperties"));
    dialogsColumn->Add(dialogPropertiesButton);
    dialogs->SetPreferredSize(240, 10000);
    dialogsColumn->Add(dialogs);
    dialogsRow->Add(partsPanel);

    // Overlays are layers of the window's root; without a window there is none to float over.
    BaseContainer* root = GetCurrentRoot();
    // Leaves valuePage, conditionPage and their overlays null, which Link checks for. Anything
    // that must exist without a root has to be built above this line.
    if (!root) return;
    valuePage = new EditorValue;
    TRectF valueRect{0, 0, 350, 250};
    valueOverlay = new OverlayHandler(valuePage, valueRect, *values->GetList(), outfitsSizer);
    root->ShowPopup(valueOverlay);
    conditionPage = new EditorCondition(false);
    TRectF conditionRect{0, 0, 350, 440};
    conditionOverlay = new OverlayHandler(conditionPage, conditionRect, *conditions->GetList(), outfitsSizer);
    root->ShowPopup(conditionOverlay);
}

void CharactersWorkspace::BuildCanvas() {
    canvas = new TToolBox;
    // Stands in for the canvas in the selection chain, so that Link can pass the chosen character
    // to it as it does to the lists and pages.
    canvasSelection = std::make_unique<SelectionContext>(canvas);
    graphicsTool = CreateTool(u"GraphicsTool", canvas);
    graphicsTool->name = u"GraphicsTool";
    graphicsTool->pinned = true;
    graphicsTool->Init(0, 0, u"GraphicsTool", kDialogSpritesParameters);
    graphicsTool->SetFilter(TQelObjFilter(GetEditorGame(), "\\eCharacters"));
    // The cast is unchecked and relies on CreateTool returning a TGraphicsTool for the name
    // "GraphicsTool". The steering object is owned here and refers to the tool, and the panel
    // works on the tool through it.
    steering = std::make_unique<TGraphicsToolSteering>(*static_cast<TGraphicsTool*>(graphicsTool));
    graphicsPanel->SetTool(steering.get());
    // Read once, while the view is built; only the frame drawn by ResolutionClicked reads the
    // game's resolution again later.
    const wxPoint size = GameWindowSize();
    canvas->SetCanvasSize(size.x, size.y);
    canvas->AddTool(graphicsTool, false, true);
    // Neither canvas mode is chosen yet.
    graphicsTool->enabled = false;
    // Made without regard to the root; BuildDialogArea either puts it into an overlay or deletes
    // it.
    dialogPage = new EditorDialogProperties;
}

void CharactersWorkspace::BuildDialogArea() {
    canvasToolbar = new Toolbar(0, "toolbar");
    canvasToolbar->AddButton(Toolbar::kToggle, GetSkinIconDirectory() + "toolbar/tool_dialogarea.png", "",
                             GetLanguageText("#DialogAreaTool"), 0, false);
    canvasToolbar->AddButton(Toolbar::kToggle, ScaledIcon("toolbar/tool_graphics"), "",
                             GetLanguageText("#DialogAreaSpritesTool"), 0, false);
    // These ids come from the CanvasButton enum and not from the return value of AddButton, as
    // does kResolution below. Buttons that are added or moved in this tool bar must keep the enum
    // in step.
    canvasToolbar->GetButtonCallbacks(kDialogArea).push_back([this] { DialogAreaClicked(); });
    canvasToolbar->GetButtonCallbacks(kDialogSprites).push_back([this] { DialogSpritesClicked(); });
    rectangleToolbar = new Toolbar(0, "toolbar");
    rectangleToolbar->AddComponent(dialogAreaRectPage, 0, -1);

    AlignSizer* areaColumn = nullptr;
    dialogAreaPanel = CharactersWorkspacePanel(areaColumn, true);
    // The panel is a column: on top a row with the properties page at the left and the tool bars
    // and canvas at the right, and below it the graphics panel across the full width.
    AlignSizer* areaRow = NestedSizer(*areaColumn, false);
    dialogAreaPage->SetPreferredSize(240, 10000);
    areaRow->Add(dialogAreaPage);
    AlignSizer* canvasColumn = NestedSizer(*areaRow, true);
    canvasColumn->Add(canvasToolbar);
    canvasColumn->Add(rectangleToolbar);
    canvasColumn->Add(canvas);
    graphicsPanel->SetPreferredSize(10000, 300);
    areaColumn->Add(graphicsPanel);

    canvasToolbar->AddComponent(new EmptySpace(10000, 10), 0, 999);
    canvasToolbar->AddButton(Toolbar::kToggle, ScaledIcon("toolbar/tool_objectpolygon"), "",
                             GetLanguageText("ShowResolution"), 1, false);
    canvasToolbar->AddComponent(graphicsContainer, 1, -1);
    canvasToolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"CursorPositionChanged"), 1, -1);
    struct Zoom {
        const char* icon;
        const char* tooltip;
        int32_t step;
    };
    for (const Zoom& zoom :
         {Zoom{"toolbar/zoomin", "ZoomInButton", 1}, Zoom{"toolbar/zoomoriginal", "ZoomOriginalButton", 0},
          Zoom{"toolbar/zoomout", "ZoomOutButton", -1}}) {
        const int32_t id = canvasToolbar->AddButton(Toolbar::kPush, ScaledIcon(zoom.icon), "",
                                                    GetLanguageText(zoom.tooltip), 1, false);
        // The step is copied into the callback because the list of zooms lasts only as long as the
        // loop. The id is the one AddButton returned, so these buttons do not rely on the enum.
        canvasToolbar->GetButtonCallbacks(id).push_back([this, step = zoom.step] { canvas->ZoomStep(step); });
    }
    canvasToolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"ZoomChanged"), 1, -1);
    canvasToolbar->GetButtonCallbacks(kResolution).push_back([this] { ResolutionClicked(); });

    if (BaseContainer* root = GetCurrentRoot()) {
        TRectF dialogRect{0, 0, 500, 250};
        dialogOverlay = new OverlayHandler(dialogPage, dialogRect, *dialogs->GetList(),
                                           *dialogPropertiesButton, dialogsColumn);
        root->ShowPopup(dialogOverlay);
    } else {
        // With no overlay to hold the page nothing else would own it. The null pointer then makes
        // Link leave out the connection from the dialogs list.
        delete dialogPage;
        dialogPage = nullptr;
    }
}

void CharactersWorkspace::BuildFrames() {
    // Provider and list refer to each other: the list needs its provider when it is constructed,
    // so the provider learns of its list only afterwards.
    frames = new FramesDataProvider;
    frameList = new ListBox(frames);
    frames->ownerList = frameList;
    framesToolbar = new Toolbar(0, "toolbar");
    const int32_t remove = framesToolbar->AddButton(Toolbar::kPush, ScaledIcon("toolbar/delete"), "",
                                                    GetLanguageText("Delete"), 0, false);
    framesToolbar->GetButtonCallbacks(remove).push_back([this] { frames->DeleteSelectedFrames(); });
    framesPanel = CharactersWorkspacePanel(true, {framesToolbar, new ScrollPane(frameList)});
}

// Registers twelve windows; "characters" was already registered in BuildPanels.
void CharactersWorkspace::Register() {
    RegisterWindow("outfits", GetLanguageText("#CharacterOutfits"), outfitsPanel);
    RegisterWindow("actions", GetLanguageText("#CharacterActions"), actionsPanel);
    RegisterWindow("commentsets", GetLanguageText("#CharacterCommentSets"), commentSetsPanel);
    RegisterWindow("dialogs", GetLanguageText("#CharacterDialogs"), dialogsPanel);
    RegisterWindow("interfaces", GetLanguageText("#CharacterInterfaces"), interfacesPage);
    RegisterWindow("properties", GetLanguageText("#CharacterProperties"), characterPage);
    RegisterWindow("dialog_area", GetLanguageText("#CharacterDialogArea"), dialogAreaPanel);
    RegisterWindow("components", GetLanguageText("#Components"), components);
    RegisterWindow("values", GetLanguageText("#CharacterValues"), values);
    RegisterWindow("conditions", GetLanguageText("#CharacterConditions"), conditions);
    // Has no selection context link, unlike the other action page; DialogPartSelected hands it its
    // object.
    linkedActionPage = new EditorActionProperties("CharacterDialog");
    RegisterWindow("editorLinkedAction", GetLanguageText("Action"), linkedActionPage);
    RegisterWindow("frames", GetLanguageText("#AnimationFrames"), framesPanel);
}

// Builds the selection chain in two steps: first from the character to everything that hangs
// directly on it, then from each list to its detail page. Dialogs go deepest: character, dialogs
// list, dialog parts tree, dialog part page. The outfit and animation pages are left out because
// one tree feeds both, and OutfitTreeSelected chooses between them by the table of the object.
void CharactersWorkspace::Link() {
    SelectionContext* character = characters->GetSelectionContext(0);
    SelectionContext* const targets[] = {
        dialogAreaRectPage->GetSelectionContext(0),
        values->GetSelectionContext(0),
        conditions->GetSelectionContext(0),
        commentSets->GetSelectionContext(0),
        outfits->GetSelectionContext(0),
        actions->GetSelectionContext(0),
        dialogs->GetSelectionContext(0),
        interfacesPage->GetSelectionContext(0),
        characterPage->GetSelectionContext(0),
        dialogAreaPage->GetSelectionContext(0),
        canvasSelection.get(),
        components->GetSelectionContext(0),
    };
    for (SelectionContext* target : targets)
        character->Connect(target, false, true);
    const std::pair<SelectionContext*, SelectionContext*> links[] = {
        {values->GetSelectionContext(0), valuePage ? valuePage->GetSelectionContext(0) : nullptr},
        {conditions->GetSelectionContext(0), conditionPage ? conditionPage->GetSelectionContext(0) : nullptr},
        {commentSets->GetSelectionContext(0), commentSetPage->GetSelectionContext(0)},
        {actions->GetSelectionContext(0), actionPage->GetSelectionContext(0)},
        {dialogs->GetSelectionContext(0), dialogPage ? dialogPage->GetSelectionContext(0) : nullptr},
        {dialogs->GetSelectionContext(0), dialogParts->GetSelectionContext(0)},
        {dialogParts->GetSelectionContext(0), dialogPartPage->GetSelectionContext(0)},
    };
    // The overlays' pages exist only under a root.
    for (const auto& [from, to] : links)
        if (to) from->Connect(to, false, true);
}

void CharactersWorkspace::Wire() {
    // Registered before the general reporting callback further down, which is appended to the same
    // list.
    characters->GetList()->objectSelectedCallbacks.push_back(
        [this](const TQelObjRef&) { CharacterSelected(); });
    QelObjTreeCtrl* outfitTree = outfits->GetTree();
    outfitTree->TreeView::OnSelectionChanged.push_back([this] { OutfitTreeSelected(); });
    QelObjTreeCtrl* partTree = dialogParts->GetTree();
    partTree->TreeView::OnSelectionChanged.push_back([this] { DialogPartSelected(); });
    // The tree's edits keep follow-up dialogs and the numbered part names in step.
    partTree->createHandler = [](const TQelObjRef& object, int32_t, QelObjTreeLink*) {
        AddDialogPart(object);
    };
    partTree->deleteHandler = DeleteDialogPart;
    partTree->pasteHandler = [](const TQelObjRef& object, TreeItem*) { PasteDialogParts(object); };
    partTree->renameHandler = RenameDialogPart;
    partTree->changeOrderHandler = MoveDialogPart;
    InstallOutfitTreeDrop(*outfitTree);

    // One reporting callback is shared by the six lists and the parts of the action page. The two
    // trees need a wrapper of their own, since their event carries no object and the selected one
    // has to be fetched from the tree.
    const auto activated = [this](const TQelObjRef& object) { Activated(object); };
    actionPage->partSelectedListeners.push_back(activated);
    for (QelObjectList* list : {commentSets, actions, characters, values, dialogs, conditions})
        list->GetList()->objectSelectedCallbacks.push_back(activated);
    for (QelObjectTree* tree : {outfits, dialogParts})
        tree->GetTree()->TreeView::OnSelectionChanged.push_back(
            [this, tree] { Activated(tree->GetTree()->GetSelectedObject()); });
    // Ignores the search text, because this view has no text search; only the path is followed.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
}

// Clears both canvas modes first and then sets up this one only if its button is checked. Pressing
// a checked button again therefore leaves neither mode on. The other button is unchecked so that
// the two toggles exclude each other.
void CharactersWorkspace::DialogAreaClicked() {
    graphicsTool->enabled = graphicsTool->active = false;
    graphicsTool->justActivated = true;
    canvas->RemoveTools(true, false);
    if (!canvasToolbar->IsButtonChecked(kDialogArea)) return;
    canvasToolbar->SetButtonChecked(kDialogSprites, false);
    // A new rectangle tool is made each time the mode is entered, since RemoveTools clears the
    // canvas on every click. It is bound to the same field as dialogAreaRectPage.
    TTool* rectangle = CreateTool(u"RectangleTool", canvas);
    rectangle->name = u"RectangleTool";
    rectangle->Init(0, XmlId::CharacterDialogArea, u"PolygonTool", {});
    rectangle->SetFilter(TQelObjFilter(GetEditorGame(), "\\eCharacters"));
    canvas->AddTool(rectangle, true, true);
}

void CharactersWorkspace::DialogSpritesClicked() {
    graphicsTool->enabled = false;
    // The graphics tool has to survive this call, because it is made once in BuildCanvas and is
    // merely enabled again below.
    canvas->RemoveTools(true, false);
    if (!canvasToolbar->IsButtonChecked(kDialogSprites)) return;
    canvasToolbar->SetButtonChecked(kDialogArea, false);
    graphicsTool->enabled = true;
}

void CharactersWorkspace::ResolutionClicked() {
    // Unchecked, the frame gets size 0 by 0. Checked, a game with a 1920 by 1080 window gets a
    // frame of 1920 by 1080; the size is read at each click, so a changed resolution shows at the
    // next one.
    const wxPoint size = canvasToolbar->IsButtonChecked(kResolution) ? GameWindowSize() : wxPoint(0, 0);
    canvas->SetFrame(size.x, size.y, -1);
}

void CharactersWorkspace::CharacterSelected() {
    // Neither page follows the character through a selection context, so both are emptied by hand;
    // otherwise they would still hold an outfit or animation of the previous character. The panel
    // is laid out again because the visible page may have changed.
    outfitPage->SetObject(TQelObjRef());
    animationPage->SetObject(TQelObjRef());
    outfitPage->Hide();
    animationPage->Show();
    outfitsPanel->Layout();
    SelectFirstDialog();
}

void CharactersWorkspace::SelectFirstDialog() {
    QelObjListCtrl* dialogList = dialogs->GetList();
    // An empty list has no row 0, so the selection is left as it is for a character without
    // dialogs.
    if (dialogList->GetCount(false) > 0) dialogList->SelectObject(dialogList->GetRowObject(0));
}

// The tree mixes outfits and animations, and the table of the selected object decides which page
// is shown. An empty selection or any other table leaves the pages alone. Only an animation
// reaches the frame list; choosing an outfit does not change it.
void CharactersWorkspace::OutfitTreeSelected() {
    const TQelObjRef object = outfits->GetTree()->GetSelectedObject();
    if (object.IsEmpty()) return;
    const int32_t table = object.GetId().table;
    if (table == TableId::Animations) {
        outfitPage->Hide();
        animationPage->Show();
        outfitsPanel->Layout();
        animationPage->SetObject(object);
        frames->SetAnimation(object);
    } else if (table == TableId::Outfits) {
        outfitPage->Show();
        animationPage->Hide();
        outfitsPanel->Layout();
        outfitPage->SetObject(object);
    }
}

void CharactersWorkspace::DialogPartSelected() {
    const TQelObjRef part = dialogParts->GetTree()->GetSelectedObject();
    if (part.IsEmpty() || part.GetId().table != TableId::DialogParts) return;
    const TQelObjRef action = part.GetLink(XmlId::DialogPartAction);
    // The part's own action comes before a linked one. If both links are empty, the page receives
    // an empty object and does not keep the action of the part selected before.
    linkedActionPage->SetObject(action.IsEmpty() ? part.GetLink(XmlId::DialogPartLinkedAction) : action);
}

// The single way out to the hook. Trees may report a change with nothing selected, and the hook
// itself may be unset, so both are checked here.
void CharactersWorkspace::Activated(const TQelObjRef& object) {
    if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
}

void CharactersWorkspace::Navigate(const std::vector<TQelObjRef>& fromObject) {
    // Callers pass the path from the object upwards; reversed, index 0 is the character and each
    // owner comes before what it owns. An action part arrives as part, action, character and is
    // handled as character, action, part. A path that is empty or does not end at a character
    // changes nothing.
    const std::vector<TQelObjRef> path(fromObject.rbegin(), fromObject.rend());
    if (CharactersWorkspaceTableAt(path, 0) != TableId::Characters) return;
    // A selection made here reaches the dialogs list only after the list's own callbacks ran.
    if (characters->GetList()->SelectObject(path[0])) SelectFirstDialog();
    // A matching case proves that path[1] exists, so the cases index it directly. Objects at depth
    // 2 are checked again because the path may end sooner. A path with the character alone ends in
    // the default case.
    switch (CharactersWorkspaceTableAt(path, 1)) {
    case TableId::Actions:
        ShowWindow("actions");
        actions->GetList()->SelectObject(path[1]);
        if (CharactersWorkspaceTableAt(path, 2) == TableId::ActionParts)
            actionPage->SelectPart(path[2], false);
        break;
    case TableId::Conditions:
        ShowWindow("conditions");
        conditions->GetList()->SelectObject(path[1]);
        break;
    case TableId::Dialogs:
        NavigateDialog(path);
        break;
    case TableId::CommentSets:
        ShowWindow("commentsets");
        commentSets->GetList()->SelectObject(path[1]);
        break;
    case TableId::Outfits:
        ShowWindow("outfits");
        outfits->GetTree()->SelectObject(path[1]);
        // The outfit is selected first and the animation after it, so when the path goes that deep
        // the animation is what stays selected.
        if (CharactersWorkspaceTableAt(path, 2) == TableId::Animations)
            outfits->GetTree()->SelectObject(path[2]);
        break;
    case TableId::Values:
        ShowWindow("values");
        values->GetList()->SelectObject(path[1]);
        break;
    default:
        break;
    }
}

// Expects path[1] to be a dialog, which the switch in Navigate ensures. Only this outermost dialog
// is chosen in the list; deeper parts are looked up in the parts tree.
void CharactersWorkspace::NavigateDialog(const std::vector<TQelObjRef>& path) {
    ShowWindow("dialogs");
    dialogs->GetList()->SelectObject(path[1]);
    // Nested dialogs: each dialog part may open a dialog of its own.
    size_t stop = 1;
    // Steps over pairs of dialog and part. For character, dialog, part, dialog, part, action, stop
    // goes from 1 to 3 to 5: path[4] is the deepest part and path[5] its action. For character and
    // dialog alone stop remains 1, path[0] is no part, and no part is selected.
    while (CharactersWorkspaceTableAt(path, stop) == TableId::Dialogs &&
           CharactersWorkspaceTableAt(path, stop + 1) == TableId::DialogParts)
        stop += 2;
    if (CharactersWorkspaceTableAt(path, stop - 1) == TableId::DialogParts)
        dialogParts->GetTree()->SelectObject(path[stop - 1]);
    if (CharactersWorkspaceTableAt(path, stop) != TableId::Actions) return;
    // A part page can bind several action controls, so the one whose link leads to the wanted
    // action is searched for. This relies on the page already showing the part selected above.
    // Controls without an object are passed over before their link is read.
    for (QelControl* control : dialogPartPage->GetBoundControls()) {
        auto* link = dynamic_cast<QelActionLinkCtrl*>(control);
        if (!link || link->GetObject().IsEmpty() || link->GetObject().GetLink(link->GetField()) != path[stop])
            continue;
        link->ViewAction();
        BaseContainer* root = GetRoot();
        // ViewAction is expected to leave its dialog as the top layer. If there is no root or
        // another layer is on top, the action part is simply not selected.
        auto* dialog = root ? dynamic_cast<DlgEditAction*>(root->GetTopLayer()) : nullptr;
        // The element after the action, if the path has one, is the action part to select in the
        // opened dialog.
        if (dialog && stop + 1 < path.size()) dialog->page->SelectPart(path[stop + 1], false);
        // Stops at the first match, so an action linked by two controls is opened once.
        return;
    }
}

DockManager* CreateCharactersWorkspace(const WorkspaceHooks& hooks) {
    return new CharactersWorkspace(hooks);
}
