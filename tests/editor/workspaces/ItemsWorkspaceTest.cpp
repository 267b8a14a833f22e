// The items workspace over the test game: only objects marked as items are listed, the default
// layout docks its five windows, the sprite and condition pages follow the selection, the
// selected item's default animation shows in the animation page, an item added through the list
// gets its default animation in the same undo step, and navigation selects the item, its action
// and its part.
#include <gtest/gtest.h>

#include "editor/actions/EditorActionProperties.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorSprite.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/ItemsWorkspace.h"
#include "gui/editorwidgets/DockableContainer.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

class ItemsWorkspaceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        lamp = game.CreateObject(TableId::Objects, game.GetGameObject(), XmlId::GameItems, false);
        lamp.SetName(TUtf8String("Lamp"));
        lamp.SetBool(XmlId::ObjectIsItem, true, 0);
        use = game.CreateObject(TableId::Actions, lamp, XmlId::ObjectActions, false);
        part = game.CreateObject(TableId::ActionParts, use, XmlId::ActionActionParts, false);
        lit = game.CreateObject(TableId::Conditions, lamp, XmlId::ObjectConditions, false);
        key = game.CreateObject(TableId::Objects, game.GetGameObject(), XmlId::GameItems, false);
        key.SetName(TUtf8String("Key"));
        key.SetBool(XmlId::ObjectIsItem, true, 0);
        turning = game.CreateObject(TableId::Animations, key, XmlId::ObjectAnimations, false);
        key.StoreLink(XmlId::ObjectAnimation, turning, false, false);
        // The maker the editor installs at start-up.
        InstallAnimationPageFactory([] { return new EditorAnimation; });
        hooks.navigation = &navigation;
        view.reset(static_cast<ItemsWorkspace*>(CreateItemsWorkspace(hooks)));
        view->SetRect({0, 0, 1200, 800});
        view->Layout();
    }
    void TearDown() override {
        view.reset();
        InstallAnimationPageFactory(nullptr);
        ControlTest::TearDown();
    }
    static TQelObjRef Selection(QelObjListCtrl* list) {
        TQelObjRef object;
        list->GetSelectedObject(object);
        return object;
    }

    TQelObjRef lamp, use, part, lit, key, turning;
    WorkspaceHooks hooks;
    WorkspaceNavigation navigation;
    std::unique_ptr<ItemsWorkspace> view;
};

TEST_F(ItemsWorkspaceTest, ItemsAreListedAndTheLayoutDocksTheWindows) {
    EXPECT_GE(view->items->FindRow(lamp.GetId()), 0);
    EXPECT_LT(view->items->FindRow(door.GetId()), 0);
    for (const char* id : {"items", "properties", "action", "conditions", "values"})
        EXPECT_NE(view->GetWindowContainer(id), nullptr) << id;
}

TEST_F(ItemsWorkspaceTest, TheSpriteAndConditionPagesFollowTheSelection) {
    ASSERT_TRUE(view->items->SelectObject(lamp));
    FlushLinkNotifications();
    EXPECT_EQ(view->spritePage->GetObject(), lamp);
    ASSERT_TRUE(view->conditions->SelectObject(lit));
    FlushLinkNotifications();
    EXPECT_EQ(view->conditionPage->GetObject(), lit);
}

TEST_F(ItemsWorkspaceTest, TheSelectedItemsDefaultAnimationShowsInTheAnimationPage) {
    auto* page = dynamic_cast<EditorAnimation*>(view->animationPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetParameters().showCenter);
    ASSERT_TRUE(view->items->SelectObject(key));
    FlushLinkNotifications();
    EXPECT_EQ(page->GetObject(), turning);
    EXPECT_EQ(view->itemPage->GetObject(), key);
    // An item without a default animation empties the page.
    ASSERT_FALSE(lamp.GetLink(XmlId::ObjectAnimation).IsSet());
    ASSERT_TRUE(view->items->SelectObject(lamp));
    FlushLinkNotifications();
    EXPECT_TRUE(page->GetObject().IsEmpty());
    // Navigation to an item binds its animation as a click does.
    navigation({key}, nullptr, "");
    FlushLinkNotifications();
    EXPECT_EQ(page->GetObject(), turning);
}

TEST_F(ItemsWorkspaceTest, AnItemAddedThroughTheListGetsItsAnimationInOneUndoStep) {
    std::vector<TQelObjRef> before;
    game.GetGameObject().GetLinksSorted(XmlId::GameItems, before);
    view->items->AddObject();
    FlushLinkNotifications();
    std::vector<TQelObjRef> after;
    ASSERT_TRUE(game.GetGameObject().GetLinksSorted(XmlId::GameItems, after));
    ASSERT_EQ(after.size(), before.size() + 1);
    TQelObjRef added;
    for (const TQelObjRef& item : after)
        if (std::find(before.begin(), before.end(), item) == before.end()) added = item;
    ASSERT_TRUE(added.IsSet());
    EXPECT_TRUE(added.GetBool(XmlId::ObjectIsItem));
    const TQelObjRef animation = added.GetLink(XmlId::ObjectAnimation);
    ASSERT_TRUE(animation.IsSet());
    std::vector<TQelObjRef> animations;
    ASSERT_TRUE(added.GetLinksSorted(XmlId::ObjectAnimations, animations));
    EXPECT_EQ(animations, std::vector<TQelObjRef>{animation});
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    std::vector<TQelObjRef> undone;
    game.GetGameObject().GetLinksSorted(XmlId::GameItems, undone);
    EXPECT_EQ(undone, before);
}

TEST_F(ItemsWorkspaceTest, NavigationSelectsTheItemItsActionAndPart) {
    navigation({part, use, lamp}, nullptr, "");
    EXPECT_EQ(Selection(view->items), lamp);
    FlushLinkNotifications();
    EXPECT_EQ(Selection(view->actions), use);
    DockableContainer* holder = view->GetWindowContainer("action");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetWindowIds()[size_t(holder->GetActiveWindow())], "action");
    // A scene object is no item: no row of it is selected.
    navigation({door}, nullptr, "");
    EXPECT_EQ(Selection(view->items), lamp);
    // Not an object at the head: nothing.
    navigation({hall}, nullptr, "");
}

} // namespace
