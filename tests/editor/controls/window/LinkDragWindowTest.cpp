// The link control in a window under the private X server with skin 0 on the OpenGL device,
// bound to a new action part of the demo's hall whose rule allows the hall's objects: a line
// dragged by pushed input from its link button over a list of the hall's objects and a list of
// the scenes, green over an allowed row and red over a refused one, against golden pictures
// (QEL_UPDATE_GOLDEN=1 writes them instead: look at them before checking in). Only the drop
// on the allowed row writes the link, and Ctrl+Z takes it back.

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/SkinFolders.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/widgets/Bitmap.h"
#include "platform/PathFunctions.h"
#include "tests/editor/DemoWindowTestSupport.h"

namespace {

class LinkDragWindow : public DemoWindowTest {
protected:
    void SetUp() override {
        DemoWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game.FindObjectByName(u"Hall", TableId::Scenes, hall));
        const TQelObjRef action = game.CreateObject(TableId::Actions, hall, XmlId::SceneActions, false);
        part = game.CreateObject(TableId::ActionParts, action, XmlId::ActionActionParts, false);
        part.SetInt(XmlId::ActionPartCommand, 23, 0);
        // Parts of command 23 may link the objects of a scene, nothing else.
        ClearValidLinkRules();
        ValidLinkRule rule;
        rule.ownerFilter = TQelObjFilter(&game, "\\eActionParts(VActionPartCommand=23)");
        rule.targetFilters.push_back(TQelObjFilter(&game, "\\eScenes\\VSceneObjects\\eObjects"));
        GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).push_back(rule);

        objects = Place(new QelObjListCtrl, {20, 20, 240, 260});
        const TQelObjFilter hallObjects(&game, "\\eScenes\\VSceneObjects\\eObjects");
        ASSERT_TRUE(objects->SetFilter(&hallObjects, 1, hall));
        ASSERT_GT(objects->GetCount(false), 1u);
        scenes = Place(new QelObjListCtrl, {20, 300, 240, 260});
        const TQelObjFilter allScenes(&game, "\\eScenes");
        ASSERT_TRUE(scenes->SetFilterWithoutOwner(&allScenes, 1));
        control = Place(new QelLinkCtrl, {420, 40, 340, 26});
        control->SetFlags(AutoRefresh);
        control->SetObject(part, XmlId::ActionPartLink);
        control->Layout();
        Run();
    }
    void TearDown() override {
        ClearValidLinkRules();
        DemoWindowTest::TearDown();
    }
    // The window position of a row's middle.
    static std::pair<int32_t, int32_t> RowPoint(QelObjListCtrl& list, int64_t row) {
        int32_t left = 0, top = 0;
        list.LocalToGlobal(left, top);
        return {left + 60, top + list.GetRowOffset(row) + list.GetRowHeight() / 2};
    }
    void PressLinkButton() {
        int32_t x = 0, y = 0;
        Bitmap* button = control->GetLinkButton();
        button->LocalToGlobal(x, y);
        x += int32_t(button->GetRect().width / 2);
        y += int32_t(button->GetRect().height / 2);
        clickTime += 2000;
        PushMove(x, y);
        PushButton(true, x, y, SDL_BUTTON_LEFT, clickTime);
        Run();
    }
    static void PushDrag(std::pair<int32_t, int32_t> to) {
        SDL_Event drag{};
        drag.type = SDL_MOUSEMOTION;
        drag.motion.x = to.first;
        drag.motion.y = to.second;
        drag.motion.state = SDL_BUTTON_LMASK;
        Push(drag);
    }
    void Release(std::pair<int32_t, int32_t> at) {
        PushButton(false, at.first, at.second, SDL_BUTTON_LEFT, clickTime);
        Run();
    }

    TQelObjRef hall, part;
    QelObjListCtrl* objects = nullptr;
    QelObjListCtrl* scenes = nullptr;
    QelLinkCtrl* control = nullptr;
};

TEST_F(LinkDragWindow, TheLineIsGreenOverAnAllowedRowRedOverARefusedOneAndOnlyTheAllowedDropLinks) {
    const TQelObjRef target = objects->GetRowObject(1);
    ASSERT_TRUE(control->AcceptsDrop(target));
    ASSERT_FALSE(control->AcceptsDrop(scenes->GetRowObject(1)));

    PressLinkButton();
    ASSERT_TRUE(control->GetLinkButton()->HasMouseCapture());
    PushDrag(RowPoint(*objects, 1));
    Run();
    Compare("linkdrag-allowed.png");
    PushDrag(RowPoint(*scenes, 1));
    Run();
    Compare("linkdrag-refused.png");
    Release(RowPoint(*scenes, 1));
    EXPECT_FALSE(control->GetLinkButton()->HasMouseCapture());
    EXPECT_TRUE(part.GetLink(XmlId::ActionPartLink).IsEmpty());
    // The line is gone with the release.
    Compare("linkdrag-none.png");

    PressLinkButton();
    PushDrag(RowPoint(*objects, 1));
    Release(RowPoint(*objects, 1));
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), target);
    PushControlZ();
    EXPECT_TRUE(part.GetLink(XmlId::ActionPartLink).IsEmpty());
}

} // namespace
