// The scenes workspace built headless over the test game: its windows and default layout,
// navigation paths selecting from the scene down, a scene chosen in the list reaching the
// object list, canvas and savegame-area button, a part chosen in the object action list
// shown in the action page, an object animation shown in the animation page, the condition
// pages and the graphics tool page with its toolbar section, a new action set up by the list,
// the union button on the selected way system, and a layout change saved under the
// workspace's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/actions/EditorActionArea.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/canvas/TObjectsTool.h"
#include "editor/properties/GraphicsToolSteering.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/objects/TQelObjDataProvider.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorGraphicsTool.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "gui/widgets/Label.h"
#include "editor/workspaces/ScenesWorkspace.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "files/TSprite.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/CheckListBox.h"
#include "gui/widgets/Spinner.h"
#include "editor/workspaces/OverlayHandler.h"
#include "gui/widgets/WidgetCallbacks.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "editor/commands/EditorCommandSystem.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Opens a complete scenes workspace under a bare root and acts on it as a user or the editor
// would: through list selections, toolbar clicks and navigation paths. The workspace talks back
// through the hooks, which record selected objects and saved layouts in the fixture. Changes to
// selections and links reach dependent lists and pages by queued notifications, so the tests flush
// these before they act on or check what follows. Objects created in SetUp exist before the
// workspace opens, and a test opening a second workspace has to delete the first itself.
class ScenesWorkspaceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The menu scene differs from the hall by its SceneIsMenu flag, which the savegame-area
        // button depends on.
        menu = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        menu.SetName(TUtf8String("Title"));
        menu.SetBool(XmlId::SceneIsMenu, true, 0);
        doorAction = game.CreateObject(TableId::Actions, door, XmlId::ObjectActions, false);
        doorPart = game.CreateObject(TableId::ActionParts, doorAction, XmlId::ActionActionParts, false);
        hallAction = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        way = game.CreateObject(TableId::WaySystems, hall, XmlId::SceneWaySystems, false);
        doorCondition = game.CreateObject(TableId::Conditions, door, XmlId::ObjectConditions, false);
        hallCondition = game.CreateObject(TableId::Conditions, hall, XmlId::SceneConditions, false);
        root = std::make_unique<BaseContainer>();
        root->SetSize(1600, 1000);
        // Only the variable's address is handed over. The workspace puts its own function there
        // when it is created, so navigation may be called only after Open.
        hooks.navigation = &navigation;
        hooks.objectSelected = [this](const TQelObjRef& object) { selected.push_back(object); };
        hooks.saveLayout = [this](const std::string& text) { saved.push_back(text); };
    }
    void TearDown() override {
        // Tests that delete the view themselves set it to null, which makes this a no-op instead
        // of a second deletion. The view goes before the root that it was placed in.
        delete view;
        root.reset();
        // The factory is set globally, so a maker installed by one test would otherwise still be
        // in place for the next.
        InstallAnimationPageFactory(nullptr);
        ControlTest::TearDown();
    }
    // Creates the workspace from the hooks as they are now, so changes to them such as a stored
    // layout have to come first. The view is linked to the root by hand and laid out at once, at
    // 1600 by 1000 whatever size the root has. The view field is overwritten without deleting an
    // earlier one.
    ScenesWorkspace& Open() {
        view = static_cast<ScenesWorkspace*>(CreateScenesWorkspace(hooks));
        view->SetParent(root.get());
        root->GetChildren().push_back(view);
        view->SetRect({0, 0, 1600, 1000});
        view->Layout();
        return *view;
    }
    // With nothing selected the reference stays as constructed, so callers test for that with
    // IsEmpty.
    static TQelObjRef Selection(QelObjListCtrl* list) {
        TQelObjRef object;
        list->GetSelectedObject(object);
        return object;
    }
    // Names the window whose tab is in front in the container that holds the given window.
    // Comparing the result with the id itself thus checks that the window is the visible tab. A
    // window in no container gives "undocked", and a tab index out of range gives an empty string.
    static std::string Selected(const DockManager& dock, const char* id) {
        DockableContainer* holder = dock.GetWindowContainer(id);
        if (!holder) return "undocked";
        const std::vector<std::string>& ids = holder->GetWindowIds();
        const int32_t tab = holder->GetActiveWindow();
        return tab >= 0 && size_t(tab) < ids.size() ? ids[size_t(tab)] : "";
    }

    std::unique_ptr<BaseContainer> root;
    ScenesWorkspace* view = nullptr;
    WorkspaceHooks hooks;
    WorkspaceNavigation navigation;
    std::vector<TQelObjRef> selected;
    std::vector<std::string> saved;
    TQelObjRef menu, doorAction, doorPart, hallAction, way, doorCondition, hallCondition;
};

TEST_F(ScenesWorkspaceTest, TheDefaultLayoutDocksTheRegisteredWindows) {
    ScenesWorkspace& scenes = Open();
    for (const char* id : {"scenes", "objects", "way", "actions", "curves", "object_settings", "object_effects",
                           "object_actions", "object_animations", "object_conditions", "object_values",
                           "actions_editor", "action_area", "waypoints_tool", "conditions", "values", "components"})
        EXPECT_NE(scenes.GetWindowContainer(id), nullptr) << id;
    // Scene properties are not a docked window; they live in an overlay among the root's layers,
    // which the lines below check.
    EXPECT_EQ(scenes.GetWindowContainer("scene_properties"), nullptr);
    ASSERT_NE(scenes.settingsPicture, nullptr);
    EXPECT_TRUE(root->HasLayer(scenes.scenePropertiesOverlay));
    EXPECT_EQ(scenes.scenePropertiesOverlay->GetRect().height, 750);
    EXPECT_TRUE(scenes.objectsTool->pinned);
    EXPECT_EQ(scenes.canvas->GetTools().front(), scenes.objectsTool);
}

TEST_F(ScenesWorkspaceTest, TheScenePropertiesOverlayFitsTheWindowHeight) {
    struct Case {
        int32_t rootHeight;
        float overlayHeight;
    };
    // The results fit the window's height less 200 with a cap of 750: 900 gives 700, while 1000
    // would give 800 and is cut to 750, as is 2000.
    for (const Case& c : {Case{1000, 750}, Case{900, 700}, Case{2000, 750}}) {
        // The root gets its size before the workspace opens, because the test reads the overlay's
        // height straight after opening.
        root->SetSize(1600, c.rootHeight);
        ScenesWorkspace& scenes = Open();
        EXPECT_EQ(scenes.scenePropertiesOverlay->GetRect().height, c.overlayHeight) << c.rootHeight;
        EXPECT_EQ(scenes.scenePropertiesOverlay->GetRect().width, 350) << c.rootHeight;
        // Each round opens a new workspace, so the old one goes first; the null keeps TearDown
        // from deleting it again if no other follows.
        delete view;
        view = nullptr;
    }
}

TEST_F(ScenesWorkspaceTest, NavigationPathsSelectFromTheSceneDown) {
    ScenesWorkspace& scenes = Open();
    // A path lists the target first and its owners after it, ending with the scene. With the scene
    // alone, no object gets selected.
    navigation({hall}, nullptr, "");
    EXPECT_EQ(Selection(scenes.scenes), hall);
    EXPECT_TRUE(Selection(scenes.objects).IsEmpty());

    // The path starts at an action part, yet what is checked is each owner on the way: the object,
    // then its action, and the action window brought to the front.
    navigation({doorPart, doorAction, door, hall}, nullptr, "");
    EXPECT_EQ(Selection(scenes.objects), door);
    EXPECT_EQ(Selection(scenes.objectActions), doorAction);
    EXPECT_EQ(Selected(scenes, "object_actions"), "object_actions");

    // A scene's action has no object in its path, so it is selected in the scene's own action list
    // instead of the object's.
    navigation({hallAction, hall}, nullptr, "");
    EXPECT_EQ(Selection(scenes.sceneActions), hallAction);
    EXPECT_EQ(Selected(scenes, "actions"), "actions");

    navigation({way, hall}, nullptr, "");
    EXPECT_EQ(scenes.ways->GetTree()->GetSelectedObject(), way);
    EXPECT_EQ(Selected(scenes, "way"), "way");

    // A path that does not end at a scene selects nothing.
    navigation({doorPart, doorAction, door, hall}, nullptr, "");
    // This path stops at the door, without a scene. The full path just before it set up a
    // selection in three lists, so the checks show that the refused path also clears nothing.
    navigation({doorAction, door}, nullptr, "");
    EXPECT_EQ(Selection(scenes.scenes), hall);
    EXPECT_EQ(Selection(scenes.objects), door);
    EXPECT_EQ(Selection(scenes.objectActions), doorAction);
}

TEST_F(ScenesWorkspaceTest, ASceneReachesTheListsCanvasAndSavegameButton) {
    ScenesWorkspace& scenes = Open();
    // The menu comes first so that the button is seen both ways: visible for a menu scene, then
    // hidden again for an ordinary one.
    ASSERT_TRUE(scenes.scenes->SelectObject(menu));
    FlushLinkNotifications();
    EXPECT_TRUE(scenes.toolbar->GetButtonBitmap(SceneToolSelection::kSavegameAreas)->IsVisible());
    ASSERT_TRUE(scenes.scenes->SelectObject(hall));
    FlushLinkNotifications();
    EXPECT_FALSE(scenes.toolbar->GetButtonBitmap(SceneToolSelection::kSavegameAreas)->IsVisible());
    EXPECT_EQ(scenes.canvas->GetCurrentObject(), hall);
    EXPECT_GE(scenes.objects->FindRow(door.GetId()), 0);
    EXPECT_NE(std::find(selected.begin(), selected.end(), hall), selected.end());
    // The animations window lists the animations of the scenes' objects.
    std::vector<TQelObjRef> doorAnimations;
    // The second half guards the use of element 0 below; GetLinksSorted could succeed with an
    // empty list.
    ASSERT_TRUE(door.GetLinksSorted(XmlId::ObjectAnimations, doorAnimations) && !doorAnimations.empty());
    // No object has been selected yet, so the rows cannot stem from an object selection.
    const std::vector<TQelObjRef>& listed = scenes.animations->GetRows();
    EXPECT_NE(std::find(listed.begin(), listed.end(), doorAnimations[0]), listed.end());
    // A part chosen in the object action list shows in the object action page.
    ASSERT_TRUE(scenes.objects->SelectObject(door));
    ASSERT_TRUE(scenes.objectActions->SelectObject(doorAction));
    FlushLinkNotifications();
    EXPECT_EQ(scenes.objectActionPage->GetObject(), doorAction);
}

TEST_F(ScenesWorkspaceTest, AnObjectAnimationChosenInItsListOrByNavigationShowsInTheAnimationPage) {
    // The maker the editor installs at start-up.
    InstallAnimationPageFactory([] { return new EditorAnimation; });
    // The factory is installed before opening because the workspace makes its animation page while
    // it is being built; the cast below fails if another kind of page was made.
    ScenesWorkspace& scenes = Open();
    auto* page = dynamic_cast<EditorAnimation*>(scenes.objectAnimationPage);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetParameters().showCenter);
    std::vector<TQelObjRef> doorAnimations;
    ASSERT_TRUE(door.GetLinksSorted(XmlId::ObjectAnimations, doorAnimations) && !doorAnimations.empty());
    // A second animation is needed so that navigation has to move the page away from the first.
    const TQelObjRef opening = game.CreateObject(TableId::Animations, door, XmlId::ObjectAnimations, false);
    // Each list is filled from the selection in the one before it, scene to object to animation,
    // so every choice is flushed before the next is made.
    ASSERT_TRUE(scenes.scenes->SelectObject(hall));
    FlushLinkNotifications();
    ASSERT_TRUE(scenes.objects->SelectObject(door));
    FlushLinkNotifications();
    ASSERT_TRUE(scenes.objectAnimations->SelectObject(doorAnimations[0]));
    FlushLinkNotifications();
    EXPECT_EQ(page->GetObject(), doorAnimations[0]);
    // The choice is also reported to the editor through the objectSelected hook, not just shown in
    // the page.
    EXPECT_NE(std::find(selected.begin(), selected.end(), doorAnimations[0]), selected.end());

    // Scene and object stay the same here; only the animation at the head of the path differs from
    // the current selection.
    navigation({opening, door, hall}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(Selection(scenes.objectAnimations), opening);
    EXPECT_EQ(page->GetObject(), opening);
    EXPECT_EQ(Selected(scenes, "object_animations"), "object_animations");
    // The object's own pages keep the object.
    EXPECT_EQ(scenes.objectPage->GetObject(), door);
}

TEST_F(ScenesWorkspaceTest, ConditionPagesAndTheGraphicsToolPageFollowTheirListsAndButton) {
    ScenesWorkspace& scenes = Open();
    EXPECT_NE(scenes.GetWindowContainer("editor_preview"), nullptr);
    EXPECT_TRUE(root->HasLayer(scenes.sceneConditionOverlay));
    EXPECT_NE(ListPanel(scenes.objects)->GetSortButton(), 0);
    ASSERT_TRUE(scenes.scenes->SelectObject(hall));
    FlushLinkNotifications();
    // Choosing a scene condition does two things: it loads the condition into its page and shows
    // the overlay that holds the page.
    ASSERT_TRUE(scenes.sceneConditions->SelectObject(hallCondition));
    FlushLinkNotifications();
    EXPECT_EQ(scenes.sceneConditionPage->GetObject(), hallCondition);
    EXPECT_TRUE(scenes.sceneConditionOverlay->IsVisible());
    ASSERT_TRUE(scenes.objects->SelectObject(door));
    FlushLinkNotifications();
    ASSERT_TRUE(scenes.objectConditions->SelectObject(doorCondition));
    FlushLinkNotifications();
    EXPECT_EQ(scenes.objectConditionPage->GetObject(), doorCondition);
    // The object's condition page is checked to hide its title.
    EXPECT_FALSE(scenes.objectConditionPage->GetTitle()->IsVisible());

    // The page steers the graphics sub-tool the objects tool made for the scene.
    ASSERT_TRUE(door.GetLink(XmlId::ObjectSprite).IsSet() ||
                game.CreateObject(TableId::Sprites, door, XmlId::ObjectSprite, false).IsSet());
    // The canvas takes the scene again after the door is sure to have a sprite, so that the
    // graphics tool has an item to show.
    scenes.canvas->SetObject(hall);
    auto* graphics = dynamic_cast<TGraphicsTool*>(scenes.objectsTool->GetSubTool());
    ASSERT_NE(graphics, nullptr);
    // The sub-tool links itself to the page when it takes it as its tool window.
    ASSERT_NE(scenes.graphicsPage->GetTool(), nullptr);
    // Joins the sprite flags of all items into one string, so that a search for a single digit
    // tells whether any flag is on or off.
    const auto spritesShown = [&] {
        std::string flags;
        for (const TGraphicsItem* item : graphics->GetItems())
            for (bool shown : item->spriteFlags)
                flags += shown ? '1' : '0';
        return flags;
    };
    // An empty string contains neither digit, and both searches below would pass without proving
    // anything.
    ASSERT_FALSE(spritesShown().empty());
    // Mode 2 switches every sprite flag off and mode 0 switches every one on, which shows that the
    // page's tool really reaches the sub-tool on the canvas.
    scenes.graphicsPage->GetTool()->SetSpriteMode(2);
    EXPECT_EQ(spritesShown().find('1'), std::string::npos);
    scenes.graphicsPage->GetTool()->SetSpriteMode(0);
    EXPECT_EQ(spritesShown().find('0'), std::string::npos);

    // The section with the page's position row shows exactly while the graphics tool is chosen,
    // as it is when the workspace opens.
    const auto click = [&](int32_t id) { scenes.toolbar->OnButtonClicked(scenes.toolbar->GetButtonBitmap(id)); };
    EXPECT_TRUE(scenes.graphicsSection->IsVisible());
    click(SceneToolSelection::kObjectPolygons);
    EXPECT_FALSE(scenes.graphicsSection->IsVisible());
    click(SceneToolSelection::kGraphics);
    EXPECT_TRUE(scenes.graphicsSection->IsVisible());
}

// A narrow canvas: the graphics tool's position row keeps the width it asks for while the
// toolbar has it to spare, instead of halving the free width with the spacer.
TEST_F(ScenesWorkspaceTest, TheToolbarGivesThePositionRowItsWidthBeforeTheSpacer) {
    ScenesWorkspace& scenes = Open();
    ASSERT_TRUE(scenes.graphicsSection->IsVisible());
    Toolbar& toolbar = *scenes.toolbar;
    // The toolbar is narrowed directly, without resizing the workspace around it, and is then laid
    // out by hand.
    toolbar.SetRect({0, 0, 560, 35});
    toolbar.Layout();
    // Fit comes before the preferred size is read, so that the width compared below is the one the
    // row's current content asks for.
    scenes.graphicsSection->Fit();
    const float wanted = scenes.graphicsSection->GetPreferredSize().first;
    // Adds up the widths of the visible children apart from the row itself and the spacer, which
    // is the space the row cannot have.
    float used = 0;
    for (Component* child : toolbar.GetChildren())
        // What the fixed items take; the spacer asks for no particular width.
        if (child->IsVisible() && child != scenes.graphicsSection && child->GetPreferredSize().first != kUnsetSize)
            used += child->GetRect().width;
    // A precondition of the test: if the row and the fixed items did not fit into 560 together,
    // the row could not be expected to get its full width.
    ASSERT_LE(wanted + used, 560.0f) << wanted;
    EXPECT_GE(scenes.graphicsSection->GetRect().width, wanted);
    // Another tool hides the row, and the spacer keeps the right-hand buttons at the right.
    scenes.toolbar->OnButtonClicked(scenes.toolbar->GetButtonBitmap(SceneToolSelection::kObjectPolygons));
    // Hiding the row does not by itself prove new positions, so the toolbar is laid out again
    // before the last child is measured. Its right edge has to lie within one pixel of 560.
    toolbar.Layout();
    const Component* last = toolbar.GetChildren().back();
    EXPECT_NEAR(last->GetRect().x + last->GetRect().width, 560.0f, 1.0f);
}

TEST_F(ScenesWorkspaceTest, AnActionAddedThroughTheListIsSetUpAndLabelled) {
    ScenesWorkspace& scenes = Open();
    ASSERT_TRUE(scenes.scenes->SelectObject(hall));
    FlushLinkNotifications();
    // The list's own add command is used, and not game.CreateObject, because the set-up under test
    // belongs to the list.
    scenes.sceneActions->AddObject();
    FlushLinkNotifications();
    std::vector<TQelObjRef> actions;
    ASSERT_TRUE(hall.GetLinksSorted(XmlId::SceneActions, actions));
    // One action is the hallAction made in SetUp, the other is the new one.
    ASSERT_EQ(actions.size(), 2u);
    // The new action is found by exclusion, so the test does not depend on where the sort order
    // puts it.
    const TQelObjRef added = actions[0] == hallAction ? actions[1] : actions[0];
    // Without an action template the execution type is -1, which no new object has by itself.
    EXPECT_EQ(added.GetInt(XmlId::ActionExecutionType), -1);
    // The stored name must equal the label computed for the row, so the name was written to the
    // object and not just displayed.
    EXPECT_EQ(added.GetName().ToWxString(), GetActionRowLabel(added));
}

// The way-systems tree's add button on a scene without one: the new way system is the scene's
// current one, which the player walks on, and one undo step takes both back.
TEST_F(ScenesWorkspaceTest, TheFirstWaySystemAddedInTheTreeBecomesTheScenesCurrentOne) {
    // The hall already has a way system from SetUp, so a scene without one is created, before the
    // workspace opens and lists the scenes.
    const TQelObjRef yard = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    ScenesWorkspace& scenes = Open();
    ASSERT_TRUE(scenes.scenes->SelectObject(yard));
    FlushLinkNotifications();
    QelObjTreeCtrl& tree = *scenes.ways->GetTree();
    ASSERT_FALSE(tree.GetRootItem()->children.empty());
    // The add button works on the tree's selection, so the first item under the root is selected
    // before it is pressed.
    tree.SelectItem(tree.GetRootItem()->children.front());
    FlushLinkNotifications();
    // Taken just before the click. After one undo the index has to be back at this value, which
    // fails if the new way system and the link to it were recorded as two steps.
    const int32_t step = GetCommandQueue()->GetCurrentIndex();
    // Runs the callbacks stored for the add button, without a mouse event.
    RunClickCallbacks(scenes.ways->GetToolbar()->GetButtonCallbacks(scenes.ways->GetAddButton()));
    FlushLinkNotifications();
    std::vector<TQelObjRef> systems;
    yard.GetLinksSorted(XmlId::SceneWaySystems, systems);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(yard.GetLink(XmlId::SceneCurrentWaySystem), systems[0]);
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(yard.GetListCount(XmlId::SceneWaySystems), 0);
    EXPECT_EQ(GetCommandQueue()->GetCurrentIndex(), step);
    // Undo has to clear the link as well as remove the object; otherwise the scene would still
    // refer to a way system it no longer has.
    EXPECT_TRUE(yard.GetLink(XmlId::SceneCurrentWaySystem).IsEmpty());
}

TEST_F(ScenesWorkspaceTest, TheToolButtonsAndUnionActOnTheScene) {
    ScenesWorkspace& scenes = Open();
    ASSERT_TRUE(scenes.scenes->SelectObject(hall));
    FlushLinkNotifications();
    const auto click = [&](int32_t id) {
        scenes.toolbar->OnButtonClicked(scenes.toolbar->GetButtonBitmap(id));
    };
    click(SceneToolSelection::kPlacement);
    EXPECT_TRUE(scenes.toolbar->IsButtonChecked(SceneToolSelection::kPlacement));
    // The four are the pinned objects tool, the two way-system tools, which appear because the
    // hall has a way system, and the positions tool.
    EXPECT_EQ(scenes.canvas->GetTools().size(), 4u);
    // Checking one tool button has to uncheck the other.
    click(SceneToolSelection::kObjectPolygons);
    EXPECT_FALSE(scenes.toolbar->IsButtonChecked(SceneToolSelection::kPlacement));
    EXPECT_TRUE(scenes.toolbar->IsButtonChecked(SceneToolSelection::kObjectPolygons));

    // The border holds two overlapping triangles with a (-10000, -10000) entry between them. The
    // point (8, 6), for example, lies in both, so their union is a single outline and the entry
    // has no place in it.
    way.SetPointList(XmlId::WaySystemBorder, {{0, 0}, {10, 0}, {10, 10}, {-10000, -10000}, {5, 5}, {15, 5}, {15, 15}}, 0);
    // Counted after the border is written, so that only steps caused by the union button show up.
    const int32_t steps = Queue().Count();
    // Nothing is written while no way system is selected.
    click(5);
    EXPECT_EQ(Queue().Count(), steps);
    // Navigation selects the way system in the tree, which is what the union button acts on.
    navigation({way, hall}, nullptr, "");
    click(5);
    // The whole union has to be a single undo step.
    EXPECT_EQ(Queue().Count(), steps + 1);
    TPointList border;
    way.GetPointList(XmlId::WaySystemBorder, border);
    EXPECT_EQ(std::count(border.begin(), border.end(), wxPoint(-10000, -10000)), 0);
}

// The workspace opens with the graphics tool chosen, its panel's position row shown and its
// objects tool taking the canvas input; choosing an object fills the panel; the button
// unchecked leaves the objects tool drawing only.
TEST_F(ScenesWorkspaceTest, TheGraphicsPanelFollowsTheEditedObject) {
    ScenesWorkspace& scenes = Open();
    EXPECT_NE(scenes.GetWindowContainer("editor_preview"), nullptr);
    ASSERT_TRUE(scenes.scenes->SelectObject(hall));
    FlushLinkNotifications();
    EXPECT_TRUE(scenes.toolbar->IsButtonChecked(SceneToolSelection::kGraphics));
    EXPECT_TRUE(scenes.graphicsSection->IsVisible());
    // Active and enabled are separate flags of the tool, and taking canvas input is checked here
    // as both being set.
    EXPECT_TRUE(scenes.objectsTool->active && scenes.objectsTool->enabled);
    ASSERT_NE(scenes.graphicsPage->GetLinkedTool(), nullptr);
    ASSERT_TRUE(scenes.objects->SelectObject(door));
    FlushLinkNotifications();
    CheckListBox* elements = scenes.graphicsPage->GetElements();
    // The count is asserted before the text of element 0 is read.
    ASSERT_EQ(elements->GetCount(false), 1u);
    EXPECT_EQ(elements->GetItemText(0), "Swing");
    EXPECT_TRUE(scenes.graphicsPage->GetItemVisibility()->IsEnabled());
    // The button is checked from the start, so this click unchecks it and no other tool takes its
    // place.
    scenes.toolbar->OnButtonClicked(scenes.toolbar->GetButtonBitmap(SceneToolSelection::kGraphics));
    EXPECT_FALSE(scenes.graphicsSection->IsVisible());
    // The or makes the check fail if even one of the two flags stays set.
    EXPECT_FALSE(scenes.objectsTool->active || scenes.objectsTool->enabled);
}

TEST_F(ScenesWorkspaceTest, ANewSpriteStartsAtTheTopLeftOfTheVisibleCanvas) {
    ScenesWorkspace& scenes = Open();
    ASSERT_TRUE(scenes.scenes->SelectObject(hall));
    ASSERT_TRUE(scenes.objects->SelectObject(door));
    FlushLinkNotifications();
    const TQelObjRef sprite = game.CreateObject(TableId::Sprites, door, XmlId::ObjectSprite, false);
    // The value gets a path but no position, which is the state of a sprite that was just given
    // its picture.
    TSprite value;
    value.SetPath(TUtf8String(u"pictures\\door.png"));
    sprite.SetSprite(XmlId::SpriteSprite, value, 0);
    scenes.canvas->SetView(300, 120, 2.0f);
    int32_t x = 0, y = 0;
    float zoom = 0;
    // The view is read back because the canvas may not keep the requested numbers as they are. If
    // it does, a view at 300, 120 with zoom 2 gives the sprite position 150, 60.
    scenes.canvas->GetView(&x, &y, &zoom);
    // With x at 0 the expected position could not be told from that of a sprite that was never
    // moved.
    ASSERT_GT(x, 0);
    scenes.PlaceNewSprite();
    // The view's corner is in zoomed units, so it is divided by the zoom and cut to whole numbers,
    // not rounded.
    EXPECT_EQ(sprite.GetSprite(XmlId::SpriteSprite).GetPosition(), wxPoint(int32_t(float(x) / zoom), int32_t(float(y) / zoom)));
    // A sprite already placed keeps its position.
    value.SetPosition({7, 9});
    sprite.SetSprite(XmlId::SpriteSprite, value, 0);
    scenes.PlaceNewSprite();
    EXPECT_EQ(sprite.GetSprite(XmlId::SpriteSprite).GetPosition(), wxPoint(7, 9));
}

TEST_F(ScenesWorkspaceTest, ALayoutChangeIsSavedAndComesBack) {
    ScenesWorkspace& scenes = Open();
    // Writing the field directly notifies nobody, so the layout listeners are run by hand on the
    // next line.
    scenes.GetWindowContainer("objects")->prefSize = 260;
    scenes.RunLayoutListeners();
    // Exactly one save is expected: opening the workspace must not have written a layout of its
    // own.
    ASSERT_EQ(saved.size(), 1u);
    // The first workspace is gone before the second opens, so the width can only come from the
    // stored text. The scenes reference is not used after this point.
    delete view;
    view = nullptr;
    // The stored layout is handed over through the hooks and therefore has to be set before Open.
    hooks.storedLayout = saved[0];
    ScenesWorkspace& again = Open();
    EXPECT_EQ(again.GetWindowContainer("objects")->prefSize, 260);
}

} // namespace
