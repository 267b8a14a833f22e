// The interfaces workspace: its canvas modes as a state machine (at most one of the four mode
// buttons checked, each mode's own tool the only unpinned tool, the graphics mode switching
// the objects tool on, the resolution frame and the playback switch), the button's pages and
// the interface overlay behind the settings picture, the button animation in the animation page,
// and the view's navigation from the interface to a button's action or animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/TTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/properties/EditorButtonProperties.h"
#include "editor/properties/EditorCommandGroup.h"
#include "editor/properties/EditorCommandProperties.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/EditorInterfaceProperties.h"
#include "editor/properties/EditorSprite.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/OverlayHandler.h"
#include "gui/widgets/Bitmap.h"
#include "editor/workspaces/InterfaceCanvasModes.h"
#include "editor/workspaces/InterfacesWorkspace.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Spinner.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

using M = InterfaceCanvasModes;

// One row of the click table: the buttons pressed in order on a fresh state machine, and the
// tools, button states and objects tool expected afterwards.
struct ModeCase {
    const char* name;
    // Each entry toggles its button, so the same index twice checks it and unchecks it again.
    std::vector<int32_t> clicks;
    std::vector<std::string> tools; // after the pinned objects tool, "name:editField"
    const char* checked;            // buttons 0 to 5
    bool objectsActive;
};

// Runs the mode state machine on a bare tool box, without a workspace or toolbar. The box holds
// the pinned objects tool from the start, and the modes put their own tool beside it.
class InterfaceCanvasModesTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        box = Place(new TToolBox);
        objects = CreateTool(u"ObjectsTool", box);
        objects->pinned = true;
        box->AddTool(objects, false, false);
    }
    // The edit field is part of the text because button polygons and the interface border both use
    // a PolygonTool and differ only in the field they edit.
    std::vector<std::string> Tools() const {
        std::vector<std::string> names;
        for (TTool* tool : box->GetTools())
            if (tool != objects)
                names.push_back(WxStringToUtf8(tool->name) + ":" + std::to_string(tool->editFieldId));
        return names;
    }
    // The character at position i stands for button i, so "100010" means that buttons 0 and 4 are
    // checked.
    std::string Checked(const M& modes) const {
        std::string text;
        for (int32_t i = 0; i < 6; ++i)
            text += modes.IsChecked(i) ? '1' : '0';
        return text;
    }

    TToolBox* box = nullptr;
    TTool* objects = nullptr;
};

TEST_F(InterfaceCanvasModesTest, ClickSequencesGiveTheirModes) {
    const std::string polygon = "PolygonTool:" + std::to_string(XmlId::ButtonPolygon);
    const std::string border = "PolygonTool:" + std::to_string(XmlId::InterfaceBorder);
    const std::string text = "RectangleTool:" + std::to_string(XmlId::InterfaceActionTextRect);
    // Mode buttons replace one another, while resolution and playback are checked beside a mode.
    // Order matters for graphics: after polygons, the resolution gives "100010", but graphics
    // clicked after the resolution gives "000100", as it unchecks that toggle.
    const ModeCase cases[] = {
        {"button polygons", {M::kButtonPolygons}, {polygon}, "100000", false},
        {"polygons replace the text area", {M::kActionText, M::kButtonPolygons}, {polygon}, "100000", false},
        {"unchecking leaves no mode tool", {M::kButtonPolygons, M::kButtonPolygons}, {}, "000000", false},
        {"interface border", {M::kInterfaceBorder}, {border}, "010000", false},
        {"graphics", {M::kActionText, M::kGraphics}, {}, "000100", true},
        {"graphics drops the resolution toggle", {M::kResolution, M::kGraphics}, {}, "000100", true},
        {"the resolution keeps the mode", {M::kButtonPolygons, M::kResolution}, {polygon}, "100010", false},
        {"playback keeps the mode", {M::kInterfaceBorder, M::kPlayAnimations}, {border}, "010001", false},
    };
    for (const ModeCase& c : cases) {
        // The box and the objects tool are shared by all the cases, so the tool of the last mode
        // is removed and both flags are cleared. Otherwise an objects tool switched on by an
        // earlier graphics case would show up in the next result.
        box->RemoveTools(true, false);
        objects->active = objects->enabled = false;
        M modes(*box, *objects);
        // The call passes the state the button is about to take, the opposite of its present one.
        // Two clicks on the polygons button therefore send true and then false.
        for (int32_t click : c.clicks)
            modes.ButtonClicked(click, !modes.IsChecked(click));
        EXPECT_EQ(Tools(), c.tools) << c.name;
        EXPECT_EQ(Checked(modes), c.checked) << c.name;
        EXPECT_EQ(objects->active, c.objectsActive) << c.name;
        EXPECT_EQ(box->GetTools().front(), objects) << c.name;
    }
}

TEST_F(InterfaceCanvasModesTest, TheBorderToolTakesInterfacesOnly) {
    M modes(*box, *objects);
    modes.ButtonClicked(M::kInterfaceBorder, true);
    // The two tools are the pinned one and the border tool, which was added last and is therefore
    // at the back.
    ASSERT_EQ(box->GetTools().size(), 2u);
    EXPECT_EQ(box->GetTools().back()->tableId, TableId::Interfaces);
}

// Builds an interface with one button that owns an action with a part and two animations, then
// opens the workspace on it. Tests reach it in two ways: by selecting rows in its lists, or by
// calling the navigation function that the workspace fills in through the hooks.
class InterfacesWorkspaceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        panel = game.CreateObject(TableId::Interfaces, game.GetGameObject(), XmlId::GameInterfaces, false);
        panel.SetName(TUtf8String("Inventory"));
        button = game.CreateObject(TableId::Buttons, panel, XmlId::InterfaceButtons, false);
        button.SetName(TUtf8String("Close"));
        action = game.CreateObject(TableId::Actions, button, XmlId::ButtonActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        pressed = game.CreateObject(TableId::Animations, button, XmlId::ButtonAnimations, false);
        hover = game.CreateObject(TableId::Animations, button, XmlId::ButtonAnimations, false);
        // The maker the editor installs at start-up.
        InstallAnimationPageFactory([] { return new EditorAnimation; });
        // The view needs a container above it, because its overlays are layers of the root and not
        // of the view itself.
        root = std::make_unique<BaseContainer>();
        root->SetSize(1600, 1000);
        // The hook has to point at the function object before the workspace is created, since the
        // tests call whatever was stored there during creation.
        hooks.navigation = &navigation;
        view = static_cast<InterfacesWorkspace*>(CreateInterfacesWorkspace(hooks));
        view->SetParent(root.get());
        root->GetChildren().push_back(view);
        view->SetRect({0, 0, 1600, 1000});
        view->Layout();
    }
    void TearDown() override {
        // The widgets go first, while the page maker and the game they work with are still there.
        root.reset();
        InstallAnimationPageFactory(nullptr);
        ControlTest::TearDown();
    }
    // Turns the list's out-parameter into a return value, so that a selection can be compared in a
    // single expectation.
    static TQelObjRef Selection(QelObjListCtrl* list) {
        TQelObjRef object;
        list->GetSelectedObject(object);
        return object;
    }
    // Gives the id of the window in front in the container that holds the given window. The window
    // itself is in front exactly when its own id comes back; when it hides behind another tab, the
    // id of that tab is returned.
    std::string Shown(const char* id) const {
        DockableContainer* holder = view->GetWindowContainer(id);
        return holder ? holder->GetWindowIds()[size_t(holder->GetActiveWindow())] : "undocked";
    }

    TQelObjRef panel, button, action, part, pressed, hover;
    std::unique_ptr<BaseContainer> root;
    InterfacesWorkspace* view = nullptr;
    WorkspaceHooks hooks;
    WorkspaceNavigation navigation;
};

TEST_F(InterfacesWorkspaceTest, TheButtonsPagesFollowItAndTheSettingsPictureShowsTheInterfacePage) {
    for (const char* id : {"button_properties", "active_sprite", "inactive_sprite", "command_group",
                           "command_properties", "preview"})
        EXPECT_NE(view->GetWindowContainer(id), nullptr) << id;
    EXPECT_TRUE(root->HasLayer(view->conditionOverlay));
    // The interface is chosen and its notifications are delivered before the button is, because
    // the button list shows the buttons of the chosen interface.
    ASSERT_TRUE(view->interfaces->SelectObject(panel));
    FlushLinkNotifications();
    ASSERT_TRUE(view->buttons->SelectObject(button));
    FlushLinkNotifications();
    // All five pages edit the button itself, while the interface page keeps the panel when a
    // button is chosen.
    for (QelEditor* page : std::initializer_list<QelEditor*>{view->buttonPage, view->commandGroupPage,
                                                              view->commandPage, view->activeSpritePage,
                                                              view->inactiveSpritePage})
        EXPECT_EQ(page->GetObject(), button);
    EXPECT_EQ(view->interfacePage->GetObject(), panel);
    ASSERT_NE(view->settingsPicture, nullptr);
    EXPECT_EQ(view->GetWindowContainer("buttons"), view->settingsPicture->GetParent());
    EXPECT_FALSE(view->interfaceOverlay->IsVisible());
    // The callbacks are run directly in place of a mouse click. The first round opens the overlay
    // and the second closes it again, so the picture works as a toggle.
    for (int round = 0; round < 2; ++round) {
        for (const auto& click : view->settingsPicture->clickCallbacks)
            click();
        EXPECT_EQ(view->interfaceOverlay->IsVisible(), round == 0) << round;
    }
}

TEST_F(InterfacesWorkspaceTest, NavigationSelectsTheInterfaceButtonActionAndPart) {
    for (const char* id : {"interfaces", "buttons", "values", "conditions", "comps", "bcomps", "button_actions",
                           "button_animations"})
        EXPECT_NE(view->GetWindowContainer(id), nullptr) << id;
    // The path runs from the innermost object outwards and ends with the interface.
    navigation({part, action, button, panel}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(Selection(view->interfaces), panel);
    EXPECT_EQ(Selection(view->buttons), button);
    EXPECT_EQ(Selection(view->buttonActions), action);
    // The canvas stays on the whole interface even when the path leads to something inside a
    // button.
    EXPECT_EQ(view->canvas->GetCurrentObject(), panel);
    DockableContainer* holder = view->GetWindowContainer("button_actions");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetWindowIds()[size_t(holder->GetActiveWindow())], "button_actions");
    // A head that is no interface changes nothing.
    navigation({door, hall}, nullptr, "");
    EXPECT_EQ(Selection(view->interfaces), panel);
}

// The graphics tool panel is docked and linked to the buttons' graphics tool, which fills it
// with the chosen button.
TEST_F(InterfacesWorkspaceTest, TheGraphicsPanelFollowsTheChosenButton) {
    EXPECT_NE(view->GetWindowContainer("preview"), nullptr);
    // The workspace opens with the graphics tool chosen, so that a chosen button gets its frame.
    EXPECT_TRUE(view->toolbar->IsButtonChecked(InterfaceCanvasModes::kGraphics));
    // A checked button alone would not do: the objects tool must be both active and enabled.
    EXPECT_TRUE(view->objectsTool->active && view->objectsTool->enabled);
    // A path may stop at the button, without an action or animation.
    navigation({button, panel}, nullptr, "");
    FlushLinkNotifications();
    ASSERT_NE(view->graphicsPage->GetLinkedTool(), nullptr);
    EXPECT_TRUE(view->graphicsPage->GetItemVisibility()->IsEnabled());
}

TEST_F(InterfacesWorkspaceTest, TheButtonAnimationChosenInItsListOrByNavigationShowsInTheAnimationPage) {
    // The workspace gets this page from the installed maker, so the cast succeeds only if that
    // maker was in place when the view was created.
    auto* page = dynamic_cast<EditorAnimation*>(view->animationPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetObject().IsEmpty());
    ASSERT_TRUE(view->interfaces->SelectObject(panel));
    FlushLinkNotifications();
    ASSERT_TRUE(view->buttons->SelectObject(button));
    FlushLinkNotifications();
    // FindRow gives a negative number for an object without a row. Both animations belong to the
    // button, so hover is listed although pressed is the one selected next.
    EXPECT_GE(view->buttonAnimations->FindRow(hover.GetId()), 0);
    ASSERT_TRUE(view->buttonAnimations->SelectObject(pressed));
    FlushLinkNotifications();
    EXPECT_EQ(page->GetObject(), pressed);

    // The page shows pressed at this point, so hover can only get there through the navigation.
    navigation({hover, button, panel}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(Selection(view->buttonAnimations), hover);
    EXPECT_EQ(page->GetObject(), hover);
    EXPECT_EQ(Shown("button_animations"), "button_animations");
    // The button's pages do not take the animation.
    EXPECT_EQ(view->buttonPage->GetObject(), button);
}

} // namespace
