/*
 * Builds the editor for game interfaces out of lists, property pages, a canvas with a toolbar, and
 * floating overlays. Selection contexts carry the data: an interface feeds the lists of its parts,
 * a button feeds its pages and its own action and animation lists, and those feed their pages. The
 * constructor's order matters: pages and lists come first, then the centre, the windows, the
 * layout, the links and last the settings overlay. Navigate walks the same hierarchy from the
 * outside in, so that each selection fills the list needed for the next.
 */
#include "editor/workspaces/InterfacesWorkspace.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/components/QelComponentControl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/EditorButtonProperties.h"
#include "editor/properties/EditorCommandGroup.h"
#include "editor/properties/EditorCommandProperties.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/EditorInterfaceProperties.h"
#include "editor/properties/EditorSprite.h"
#include "editor/properties/EditorValue.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/EmptySpace.h"

// Apart from center, which stands for the component given to SetCenter, each name here is the id
// of a window registered in the constructor; renaming one side means renaming the other.
const char* const kInterfacesDefaultLayout =
    "180:interfaces,300:[buttons,conditions,values,comps],<center,[button_properties,active_sprite,"
    "inactive_sprite,command_properties,button_actions,button_animations,command_group,bcomps,preview]}}";

namespace {

// With byScale unset the name must already carry its extension. Otherwise the scale picks it: at
// exactly 1.0 toolbar/zoomin becomes toolbar/zoomin.png, at 1.5 toolbar/zoomin.svg.
std::string InterfaceIconPath(const char* name, bool byScale) {
    return GetSkinIconDirectory() + name + (!byScale ? "" : GetUiScale() == 1.0f ? ".png" : ".svg");
}

// Key and value pairs for the canvas's objects tool. Sprite and SpriteLabel each appear twice,
// both times with the inactive entry before the active one, so the two sequences must be kept in
// the same order.
const std::vector<std::string> kButtonsToolParameters = {
    "Active=false",
    "Condition=VButtonCondition",
    "ConditionNegate=VButtonConditionNegate",
    "DefaultAnimation=VButtonAnimation",
    "Sprite=VButtonInactiveSprite",
    "Sprite=VButtonActiveSprite",
    "SpriteLabel=#InterfaceButtonInactiveSprite",
    "SpriteLabel=#InterfaceButtonActiveSprite",
    "Animations=VButtonAnimations",
    "ToolWindowLabels=#GraphToolBtnSpritesLabel,#GraphToolBtnSpritesLabelAll,#GraphToolBtnVisibility,"
    "#GraphToolBtnVisibilityAll,#GraphToolBtnSpritesAll,#GraphToolBtnSpritesStd,#GraphToolBtnSpritesNone,"
    "#GraphToolBtnSpritesAllAll,#GraphToolBtnSpritesStdAll,#GraphToolBtnSpritesNoneAll",
    "ViewToolBarLabels=#GraphToolPlayAnimations,#GraphToolStopAnimations",
    "ViewToolBarPath=InterfaceViewToolBar",
};

// Puts a list's frame to the left of the page that shows its selected object.
Container* InterfacePanel(QelObjListCtrl* list, Component* page) {
    auto* panel = new Container("");
    auto* row = new AlignSizer;
    panel->SetSizer(row);
    row->Add(FramedList(list), -1, 0);
    row->Add(page, -1, 0);
    return panel;
}

} // namespace

InterfacesWorkspace::InterfacesWorkspace(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    TQuelvarineGame* game = GetEditorGame();
    buttonPage = new EditorButtonProperties;
    commandGroupPage = new EditorCommandGroup;
    commandPage = new EditorCommandProperties;
    actionPage = new EditorActionProperties("Interface");
    animationPage = CreateAnimationPage();
    valuePage = new EditorValue;
    conditionPage = new EditorCondition(false);
    interfacePage = new EditorInterfaceProperties;
    // Only a list marked as owned starts with the game as its object, and only if a game is open.
    // The others start empty and get their object through the connections made in Link.
    const auto list = [&](QelObjListCtrl*& target, const char* path, bool owned) {
        target = MakeFramedList(path, owned && game ? game->GetGameObject() : TQelObjRef());
    };
    list(interfaces, "\\eGame\\VGameInterfaces\\eInterfaces", true);
    list(buttons, "\\eInterfaces\\VInterfaceButtons\\eButtons", false);
    list(values, "\\eInterfaces\\VInterfaceValues\\eValues", false);
    list(conditions, "\\eInterfaces\\VInterfaceConditions\\eConditions", false);
    list(buttonActions, "\\eButtons\\VButtonActions\\eActions", false);
    list(buttonAnimations, "\\eButtons\\VButtonAnimations\\eAnimations", false);
    // A newly created action is initialised at once, before the user starts editing it.
    buttonActions->SetOnCreated([](const TQelObjRef& created, int32_t, int32_t) { InitNewAction(created); });
    buttonActions->SetLabelFunction(GetActionRowLabel);
    FramedList(buttonActions)->SetPreferredSize(200, 10000);
    FramedList(buttonAnimations)->SetPreferredSize(200, 10000);
    Container* actionsPanel = InterfacePanel(buttonActions, actionPage);
    // Put together by hand instead of through InterfacePanel, because the overlays below need the
    // row sizer itself.
    auto* animationsPanel = new Container("");
    auto* animationsRow = new AlignSizer;
    animationsPanel->SetSizer(animationsRow);
    animationsRow->Add(FramedList(buttonAnimations), -1, 0);
    animationsRow->Add(animationPage, -1, 0);
    // Overlays are layers of the window's root; without a window there is none to float over.
    if (BaseContainer* root = GetCurrentRoot()) {
        TRectF valueRectangle{0, 0, 350, 250};
        valueOverlay = new OverlayHandler(valuePage, valueRectangle, *values, animationsRow);
        root->ShowPopup(valueOverlay);
        TRectF conditionRectangle{0, 0, 350, 440};
        conditionOverlay = new OverlayHandler(conditionPage, conditionRectangle, *conditions, animationsRow);
        root->ShowPopup(conditionOverlay);
    } else {
        // Nothing else has taken these pages over yet, so they are deleted here. The null pointers
        // tell Link to leave out their connections.
        delete valuePage;
        valuePage = nullptr;
        delete conditionPage;
        conditionPage = nullptr;
    }
    graphicsSection = new Container("");
    auto* sectionRow = new AlignSizer;
    graphicsSection->SetSizer(sectionRow);
    // The graphics page receives the sizer of the toolbar section, so the section has to be built
    // first; BuildCentre later places that section in the toolbar.
    graphicsPage = new EditorGraphicsTool(sectionRow);

    auto* interfacesPanel = new Container("scenes");
    auto* column = new AlignSizer;
    column->vertical = 1;
    interfacesPanel->SetSizer(column);
    column->Add(FramedList(interfaces));
    // Must run before the button components are created, which take the canvas, and before Link,
    // which uses the canvas's selection context. It in turn needs the graphics page from above.
    BuildCentre();
    interfaceComponents = new QelComponentControl(XmlId::InterfaceComponents, "InterfaceBehaviour", nullptr,
                                                  [](const TQelObjRef&) {}, true);
    buttonComponents = new QelComponentControl(XmlId::ButtonComponents, "ButtonBehaviour", canvas,
                                               [](const TQelObjRef&) {}, true);
    RegisterWindow("interfaces", GetLanguageText("#Interfaces"), interfacesPanel);
    RegisterWindow("values", GetLanguageText("#Values"), FramedList(values));
    RegisterWindow("conditions", GetLanguageText("#Conditions"), FramedList(conditions));
    RegisterWindow("buttons", GetLanguageText("#Buttons"), FramedList(buttons));
    RegisterWindow("comps", GetLanguageText("#Components"), interfaceComponents);
    RegisterWindow("bcomps", GetLanguageText("#Components"), buttonComponents);
    activeSpritePage = new EditorSprite(XmlId::ButtonActiveSprite);
    inactiveSpritePage = new EditorSprite(XmlId::ButtonInactiveSprite);
    RegisterWindow("button_properties", GetLanguageText("#ButtonProperties"), buttonPage);
    RegisterWindow("active_sprite", GetLanguageText("#VButtonActiveSprite"), activeSpritePage);
    RegisterWindow("inactive_sprite", GetLanguageText("#VButtonInactiveSprite"), inactiveSpritePage);
    RegisterWindow("command_group", GetLanguageText("#CommandGroup"), commandGroupPage);
    RegisterWindow("command_properties", GetLanguageText("#CommandProperties"), commandPage);
    RegisterWindow("button_actions", GetLanguageText("#ButtonActions"), actionsPanel);
    RegisterWindow("button_animations", GetLanguageText("#Animations"), animationsPanel);
    RegisterWindow("preview", GetLanguageText("#GraphToolTitle"), graphicsPage);
    // All windows are registered by now, so the layout can find each name it mentions.
    ConnectWorkspaceLayout(*this, hooks, kInterfacesDefaultLayout, false);
    // Connects contexts of pages and lists that all have to exist at this point.
    Link();

    // One handler shared by the six lists and the action page; empty objects are held back so that
    // the hook receives real ones.
    const auto activated = [this](const TQelObjRef& object) {
        if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
    };
    for (QelObjListCtrl* selecting : {interfaces, buttons, values, conditions, buttonActions, buttonAnimations})
        selecting->objectSelectedCallbacks.push_back(activated);
    actionPage->partSelectedListeners.push_back(activated);
    // The handler is stored through the pointer in the hooks and captures this, so it must not be
    // called after the workspace has been destroyed.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
    // Comes after the layout, since it looks up the container that holds the buttons window.
    BuildInterfaceOverlay();
}

InterfacesWorkspace::~InterfacesWorkspace() {
    // The modes object holds references to the canvas and the objects tool, so it goes before the
    // base class is torn down.
    modes.reset();
}

// Hangs a settings picture in the title of the container around the buttons window and ties the
// interface page to it as an overlay. This needs both a root and that container; without either
// one the page is deleted.
void InterfacesWorkspace::BuildInterfaceOverlay() {
    BaseContainer* root = GetCurrentRoot();
    DockableContainer* holder = root ? GetWindowContainer("buttons") : nullptr;
    if (!holder) {
        // No place for the settings picture: the page has no way to be shown.
        delete interfacePage;
        interfacePage = nullptr;
        return;
    }
    settingsPicture = new Bitmap(GetSkinIconDirectory() + "small_settings.png", "");
    settingsPicture->SetName("scsettings");
    holder->SetTitleComponent(settingsPicture);
    TRectF rectangle{0, 0, 450, 370};
    interfaceOverlay = new OverlayHandler(interfacePage, rectangle, *interfaces, *settingsPicture, centreSizer);
    root->ShowPopup(interfaceOverlay);
    // Connected here and not in Link, because the interface page survives only when its overlay
    // could be made.
    interfaces->GetSelectionContext()->Connect(interfacePage->GetSelectionContext(0), false, true);
}

// Builds the toolbar and the canvas below it, adds the pinned objects tool and then the modes that
// steer both. The toolbar buttons get their mode callbacks last, once the modes object exists.
void InterfacesWorkspace::BuildCentre() {
    auto* centre = new Container("");
    auto* column = new AlignSizer;
    column->vertical = 1;
    // Kept because the settings overlay needs this sizer later on.
    centreSizer = column;
    centre->SetSizer(column);
    toolbar = new Toolbar(0, "toolbar");
    toolbar->SetPreferredSize(10000, 30);
    toolbar->AddComponent(new EmptySpace(10000, 10), 0, 999);
    canvas = new TToolBox;
    // A borrowed pointer to the context inside the canvas, valid as long as the canvas is.
    canvasSelection = &canvas->GetSelectionContext();
    struct ModeButton {
        int32_t kind;
        const char* icon;
        bool byScale;
        const char* tooltip;
        int32_t flags;
    };
    // The row order is a contract: the first six match InterfaceCanvasModes::Button, and the last
    // three are the zoom buttons with ids 6, 7 and 8. A row added in between would shift the
    // meaning of all that follow.
    const ModeButton buttonsTable[] = {
        {Toolbar::kToggle, "toolbar/tool_objectpolygon", true, "#ObjectPolygonTool", 0},
        {Toolbar::kToggle, "toolbar/tool_interfacepolygon.png", false, "#InterfacePolygonTool", 0},
        {Toolbar::kToggle, "toolbar/tool_actiontext", true, "#ActionTextAreaTool", 0},
        {Toolbar::kToggle, "toolbar/tool_graphics", true, "#GraphicsTool", 0},
        {Toolbar::kToggle, "toolbar/tool_objectpolygon", true, "ShowResolution", 1},
        {Toolbar::kToggle, "toolbar/play16", true, "GraphToolPlayAnimations", 1},
        {Toolbar::kPush, "toolbar/zoomin", true, "ZoomInButton", 1},
        {Toolbar::kPush, "toolbar/zoomoriginal", true, "ZoomOriginalButton", 1},
        {Toolbar::kPush, "toolbar/zoomout", true, "ZoomOutButton", 1},
    };
    for (const ModeButton& button : buttonsTable) {
        const int32_t id = toolbar->AddButton(button.kind, InterfaceIconPath(button.icon, button.byScale), "",
                                              GetLanguageText(button.tooltip), button.flags, false);
        // Extra components go in right behind their button: the graphics section after the
        // graphics button, the cursor position label after the playback button.
        if (id == InterfaceCanvasModes::kGraphics) toolbar->AddComponent(graphicsSection, 1, -1);
        if (id == InterfaceCanvasModes::kPlayAnimations)
            toolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"CursorPositionChanged"), 1, -1);
    }
    toolbar->AddComponent(new EventLabelCtrl(canvas->GetPaintBox(), u"ZoomChanged"), 1, -1);
    // Pairs each zoom button with its step: 6 zooms in with 1, 7 restores the original size with
    // 0, and 8 zooms out with -1.
    for (const auto& [id, mode] : {std::pair{6, 1}, std::pair{7, 0}, std::pair{8, -1}})
        toolbar->GetButtonCallbacks(id).push_back([this, mode = mode] { canvas->ZoomStep(mode); });
    column->Add(toolbar, 0, 0);
    column->Add(canvas, 1, 0);
    SetCenter(centre);

    // The cast is unchecked, so CreateTool has to return a TObjectsTool for this name.
    objectsTool = static_cast<TObjectsTool*>(CreateTool(u"ObjectsTool", canvas));
    objectsTool->name = u"ObjectsTool";
    objectsTool->pinned = true;
    objectsTool->Init(XmlId::InterfaceButtons, 0, u"GraphicsTool", kButtonsToolParameters);
    objectsTool->SetFilter(TQelObjFilter(GetEditorGame(), "\\eInterfaces"));
    canvas->SetBackgroundField(XmlId::InterfaceSprite);
    canvas->AddTool(objectsTool, false, true);
    // Gives the tool the graphics page as its window; the page therefore has to be made before the
    // centre.
    objectsTool->SetToolWindow(graphicsPage);
    canvas->SetObject(TQelObjRef());
    // Takes references, so the canvas and the tool must both be ready.
    modes = std::make_unique<InterfaceCanvasModes>(*canvas, *objectsTool);
    // Copies the recorded states back to the toolbar, because a click on one mode can clear
    // others. It is set before the opening ButtonClicked call below, which does not come from the
    // toolbar and shows its button through this callback.
    modes->toolbarChanged = [this] {
        for (int32_t button = 0; button <= InterfaceCanvasModes::kPlayAnimations; ++button)
            toolbar->SetButtonChecked(button, modes->IsChecked(button));
    };
    // The toolbar has toggled the button before the callback runs, so the state read here is the
    // new one. The zoom buttons are left out, as they have no checked state to record.
    for (int32_t button = 0; button <= InterfaceCanvasModes::kPlayAnimations; ++button)
        toolbar->GetButtonCallbacks(button).push_back(
            [this, button] { modes->ButtonClicked(button, toolbar->IsButtonChecked(button)); });
    // As in the scenes workspace, the canvas opens with the buttons in hand: a chosen button shows
    // its frame, a click picks one and a drag moves its picture.
    modes->ButtonClicked(InterfaceCanvasModes::kGraphics, true);
}

// Describes the selection network as a table and connects it in one loop. Chains form across rows:
// interfaces to buttons, buttons to buttonActions, buttonActions to actionPage.
void InterfacesWorkspace::Link() {
    struct Connection {
        SelectionContext* a;
        SelectionContext* b;
        // Handed to Connect as its second argument; of the rows below only the one between the
        // buttons and the canvas sets it.
        bool fromB;
    };
    // The canvas appears twice, once under the interfaces and once under the buttons, since it
    // shows the one and lets the user pick the other.
    const Connection links[] = {
        {interfaces->GetSelectionContext(), canvasSelection, false},
        {interfaces->GetSelectionContext(), values->GetSelectionContext(), false},
        {interfaces->GetSelectionContext(), conditions->GetSelectionContext(), false},
        {interfaces->GetSelectionContext(), buttons->GetSelectionContext(), false},
        {interfaces->GetSelectionContext(), interfaceComponents->GetSelectionContext(0), false},
        {values->GetSelectionContext(), valuePage ? valuePage->GetSelectionContext(0) : nullptr, false},
        {conditions->GetSelectionContext(), conditionPage ? conditionPage->GetSelectionContext(0) : nullptr, false},
        {buttons->GetSelectionContext(), canvasSelection, true},
        {buttons->GetSelectionContext(), buttonPage->GetSelectionContext(0), false},
        {buttons->GetSelectionContext(), commandGroupPage->GetSelectionContext(0), false},
        {buttons->GetSelectionContext(), commandPage->GetSelectionContext(0), false},
        {buttons->GetSelectionContext(), buttonActions->GetSelectionContext(), false},
        {buttons->GetSelectionContext(), buttonAnimations->GetSelectionContext(), false},
        {buttons->GetSelectionContext(), inactiveSpritePage->GetSelectionContext(0), false},
        {buttons->GetSelectionContext(), activeSpritePage->GetSelectionContext(0), false},
        {buttons->GetSelectionContext(), buttonComponents->GetSelectionContext(0), false},
        {buttonActions->GetSelectionContext(), actionPage->GetSelectionContext(0), false},
        {buttonAnimations->GetSelectionContext(), animationPage->GetSelectionContext(0), false},
    };
    // A null target stands for a value or condition page that was deleted for want of a root
    // window; its row is skipped.
    for (const Connection& link : links)
        if (link.b) link.a->Connect(link.b, link.fromB, true);
}

void InterfacesWorkspace::Navigate(const std::vector<TQelObjRef>& fromObject) {
    // The incoming path starts at the innermost object. Reversed, an action in a button reads
    // interface, button, action, so index 0 must be an interface.
    const std::vector<TQelObjRef> path(fromObject.rbegin(), fromObject.rend());
    if (path.empty() || path[0].GetId().table != TableId::Interfaces) return;
    // Has to come first: the lists for buttons, conditions and values get their contents from the
    // selected interface.
    interfaces->SelectObject(path[0]);
    // A path to the interface alone is finished here, and no window is brought forward.
    if (path.size() < 2) return;
    switch (path[1].GetId().table) {
    case TableId::Buttons:
        ShowWindow("buttons");
        buttons->SelectObject(path[1]);
        // The button was selected just above, so its action and animation lists now belong to it
        // and can find the third entry.
        if (path.size() > 2 && path[2].GetId().table == TableId::Actions) {
            buttonActions->SelectObject(path[2]);
            ShowWindow("button_actions");
            // A fourth entry is a part within the action, and the page can select it only after
            // the action itself has been chosen.
            if (path.size() > 3) actionPage->SelectPart(path[3], false);
        } else if (path.size() > 2 && path[2].GetId().table == TableId::Animations) {
            buttonAnimations->SelectObject(path[2]);
            ShowWindow("button_animations");
        }
        break;
    case TableId::Conditions:
        ShowWindow("conditions");
        conditions->SelectObject(path[1]);
        break;
    case TableId::Values:
        ShowWindow("values");
        values->SelectObject(path[1]);
        break;
    // Other tables inside an interface leave the selection at the interface.
    default:
        break;
    }
}

// The workspace comes from new and is returned as its base type, so whoever receives the pointer
// has to see to its deletion.
DockManager* CreateInterfacesWorkspace(const WorkspaceHooks& hooks) {
    return new InterfacesWorkspace(hooks);
}
