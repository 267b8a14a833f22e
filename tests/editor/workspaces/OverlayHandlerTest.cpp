// Floating overlays: placed right of an anchor up to window x 900 and left of it beyond;
// closed (hidden) by the icon's hover zone or by releasing Escape; shown beside a list while it
// has one selected object and hidden when its selection is cleared; removed from the root's
// layers and deleted after the event when their panel goes.
#include <gtest/gtest.h>

#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/workspaces/OverlayHandler.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Builds overlays over a bare root container and drives them by calling their methods or handing
// them events directly, so no window or input loop is needed. An overlay enters the root's layers
// through ShowPopup, which does not make it visible; Show, a list selection or a button click does
// that. The placement tests take the overlay out of the layers before deleting it, while the tests
// of bound overlays leave it to the root or to the panel whose sizer they pass in.
class OverlayHandlerTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        root = std::make_unique<BaseContainer>();
        root->SetSize(1600, 1000);
    }
    void TearDown() override {
        root.reset();
        ControlTest::TearDown();
    }
    // The anchor is linked both ways by hand, parent pointer and child list. Its fixed width of
    // 100 is part of every expected position: right of it means x + 100 + 20. Each call adds
    // another label to the root.
    Component* AnchorAt(int32_t x, int32_t y) {
        auto* anchor = new Label("anchor");
        anchor->SetParent(root.get());
        root->GetChildren().push_back(anchor);
        anchor->SetRect({float(x), float(y), 100, 40});
        return anchor;
    }
    // The event goes straight to the target's handler, so neither hit testing nor focus decides
    // who receives it.
    static void Send(Component& target, uint32_t type, float x = 0, float y = 0, uint32_t key = 0) {
        Event event(type);
        event.x = x, event.y = y;
        event.key = key;
        target.HandleEvent(&event);
    }

    std::unique_ptr<BaseContainer> root;
};

TEST_F(OverlayHandlerTest, AnOverlayGoesRightOfAnAnchorUpTo900AndLeftBeyond) {
    TRectF rectangle{0, 0, 350, 250};
    auto* overlay = new OverlayHandler(new Label("page"), rectangle, nullptr);
    root->ShowPopup(overlay);
    EXPECT_FALSE(overlay->IsVisible());
    EXPECT_EQ(overlay->GetRect().width, 350);
    struct Case {
        int32_t anchorX;
        float overlayX;
    };
    // At 900 the overlay would span 1020 to 1370 and at 901 it would span 1021 to 1371. Both fit
    // into 1600, so the change of side comes from the limit on the anchor's x and not from the
    // window's edge.
    for (const Case& c : {Case{900, 900 + 100 + 20}, Case{901, 901 - 350 - 20}, Case{0, 120}}) {
        overlay->PlaceBeside(*AnchorAt(c.anchorX, 70));
        EXPECT_EQ(overlay->GetRect().x, c.overlayX) << c.anchorX;
        EXPECT_EQ(overlay->GetRect().y, 70) << c.anchorX;
    }
    // The overlay leaves the layers before it is deleted, so the root holds no pointer to it when
    // the fixture resets the root.
    root->ClosePopup(overlay);
    delete overlay;
}

TEST_F(OverlayHandlerTest, InANarrowWindowAnOverlayThatWouldLeaveItGoesLeft) {
    // With 1280 the window's edge decides before the 900 limit does: an anchor at 880 would need
    // 880 + 100 + 20 + 350 = 1350, so the overlay goes left to 510.
    root->SetSize(1280, 900);
    TRectF rectangle{0, 0, 350, 250};
    auto* overlay = new OverlayHandler(new Label("page"), rectangle, nullptr);
    root->ShowPopup(overlay);
    struct Case {
        int32_t anchorX;
        float overlayX;
    };
    // 810 still fits on the right (810 + 100 + 20 + 350 = 1280); an anchor at 10 has no room left.
    for (const Case& c : {Case{880, 880 - 350 - 20}, Case{810, 930}, Case{10, 130}}) {
        overlay->PlaceBeside(*AnchorAt(c.anchorX, 70));
        EXPECT_EQ(overlay->GetRect().x, c.overlayX) << c.anchorX;
    }
    root->SetSize(600, 900);
    // Right would end at 200 + 100 + 20 + 350 = 670, beyond 600, and left would start at 200 - 350
    // - 20 = -170.
    overlay->PlaceBeside(*AnchorAt(200, 70));
    EXPECT_EQ(overlay->GetRect().x, 320) << "no room on either side keeps the right";
    root->ClosePopup(overlay);
    delete overlay;
}

TEST_F(OverlayHandlerTest, OnlyEscapesReleaseAndTheIconCloseIt) {
    TRectF rectangle{0, 0, 300, 200};
    auto* overlay = new OverlayHandler(new Label("page"), rectangle, nullptr);
    int closed = 0;
    overlay->closeCallbacks.push_back([&] { ++closed; });
    overlay->Show();
    // The press alone must leave the overlay open; the counter below proves that the press and
    // release together close it once.
    Send(*overlay, kEventKeyDown, 0, 0, kKeyEscape);
    EXPECT_TRUE(overlay->IsVisible());
    Send(*overlay, kEventKeyUp, 0, 0, kKeyEscape);
    EXPECT_FALSE(overlay->IsVisible());
    EXPECT_EQ(closed, 1);
    // Without a loaded icon the zone is the 5-pixel overhang beyond the top-right corner.
    overlay->Show();
    Send(*overlay, kEventMouseMove, 305, -5);
    EXPECT_TRUE(overlay->IsCloseHovered());
    Send(*overlay, kEventMouseMove, 306, -5);
    EXPECT_FALSE(overlay->IsCloseHovered());
    // The move to 306 ended the hover, so the pointer has to return to the zone before the
    // button's release can close the overlay.
    Send(*overlay, kEventMouseMove, 305, -5);
    Send(*overlay, kEventLeftUp, 305, -5);
    EXPECT_FALSE(overlay->IsVisible());
    EXPECT_EQ(closed, 2);
    delete overlay;
}

TEST_F(OverlayHandlerTest, AListBoundOverlayFollowsTheListsSelection) {
    auto* list = Place(new QelObjListCtrl);
    TQelObjFilter filter(&game, "\\eScenes\\VSceneObjects\\eObjects");
    list->SetFilter(&filter, 1, hall);
    list->SetRect({0, 0, 200, 400});
    auto* panel = new Container("");
    auto* owner = new AlignSizer;
    panel->SetSizer(owner);
    TRectF rectangle{0, 0, 350, 250};
    auto* overlay = new OverlayHandler(new Label("page"), rectangle, *list, owner);
    root->ShowPopup(overlay);
    ASSERT_TRUE(list->SelectObject(door));
    EXPECT_TRUE(overlay->IsVisible());
    EXPECT_EQ(overlay->GetRect().x, 220);
    // Toggling the selected row takes it out of the selection, which leaves the list with none.
    list->ToggleSelection(list->GetSelection(), true);
    EXPECT_FALSE(overlay->IsVisible());
    // With keepOpen set, the same clearing of the selection no longer hides the overlay.
    overlay->keepOpen = true;
    ASSERT_TRUE(list->SelectObject(key));
    list->ToggleSelection(list->GetSelection(), true);
    EXPECT_TRUE(overlay->IsVisible());
    overlay->keepOpen = false;
    overlay->Show();
    Send(*list, kEventFocusLost);
    EXPECT_FALSE(overlay->IsVisible());
    // The panel owns the sizer given to the overlay, so its deletion must also take the overlay
    // out of the root's layers.
    delete panel;
    EXPECT_FALSE(root->HasLayer(overlay));
}

// A menu or a dialog opened from the overlay's page takes the focus and leaves the overlay
// open; the focus going to the window below hides it.
TEST_F(OverlayHandlerTest, AListBoundOverlayStaysOpenUnderALayerOpenedFromIt) {
    auto* list = new QelObjListCtrl;
    list->SetParent(root.get());
    root->GetChildren().push_back(list);
    TQelObjFilter filter(&game, "\\eScenes\\VSceneObjects\\eObjects");
    list->SetFilter(&filter, 1, hall);
    TRectF rectangle{0, 0, 350, 250};
    auto* overlay = new OverlayHandler(new Label("page"), rectangle, *list, nullptr);
    root->ShowPopup(overlay);
    ASSERT_TRUE(list->SelectObject(door));
    overlay->SetFocus();
    auto* menu = new Label("menu");
    root->ShowPopup(menu);
    menu->SetFocus();
    EXPECT_TRUE(overlay->IsVisible());
    overlay->SetFocus();
    Component* below = AnchorAt(0, 500);
    below->SetFocus();
    EXPECT_FALSE(overlay->IsVisible());
}

TEST_F(OverlayHandlerTest, APanelGoingTakesItsOverlayFromTheRootAfterTheEvent) {
    auto* panel = new Container("");
    auto* sizer = new AlignSizer;
    panel->SetSizer(sizer);
    TRectF rectangle{0, 0, 100, 100};
    auto* button = new Button("settings");
    sizer->Add(button);
    bool destroyed = false;
    auto* overlay = new OverlayHandler(new Label("page"), rectangle, *AnchorAt(0, 0), *button, sizer);
    overlay->onDestroy = [&] { destroyed = true; };
    root->ShowPopup(overlay);
    // The button's callbacks are called directly; they show the overlay, which was built with this
    // button as its opener and a separate label as its anchor.
    for (const auto& click : button->clickCallbacks)
        click();
    EXPECT_TRUE(overlay->IsVisible());
    // Closing the overlay's page from its own close callback.
    overlay->closeCallbacks.push_back([&] { delete panel; });
    // The panel is deleted while the overlay is still inside its own event handler. The overlay
    // must therefore leave the layers at once but stay alive until the handler has returned.
    Send(*overlay, kEventKeyUp, 0, 0, kKeyEscape);
    EXPECT_FALSE(root->HasLayer(overlay));
    EXPECT_FALSE(destroyed);
    // The next event through the root is what carries out the postponed deletion; its type and
    // position do not matter to the test.
    Send(*root, kEventMouseMove, 1, 1);
    EXPECT_TRUE(destroyed);
}

} // namespace
