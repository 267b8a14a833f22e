// The dialogs the action editors open: the chooser from the part page and from the action
// page's add (chosen and cancelled), the position dialog with the scene a link gives and
// the picked point written as one step, and the action dialog over the page's action.
#include "ActionTestGame.h"
#include "editor/actions/ActionCommandSelector.h"
#include "editor/actions/DlgEditAction.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/canvas/TSelectPosTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/dialogs/DlgPosSelection.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"

namespace {

using namespace action_fixture;

// Tests dialogs that the pages open themselves. As a page does not hand out its chooser, the tests
// find it through the window's focus and then check the stored objects and the undo queue.
class PartDialogs : public ActionTest {
protected:
    // The chooser whose search field has the window's focus.
    ActionCommandSelector* FocusedChooser() {
        Component* focused = root.GetFocusedComponent();
        // The focus sits on the search field, whose parent is the chooser. With no focus, or with
        // the focus in some other component, the result is null, so callers assert before using
        // it.
        return focused ? dynamic_cast<ActionCommandSelector*>(focused->GetParent()) : nullptr;
    }
    void Search(ActionCommandSelector& chooser, const std::string& text) {
        chooser.GetSearchBox().SetText(text);
        chooser.UpdateFilter();
    }
    // Reads the parts from the action's links rather than from the page, so a part that exists
    // only on screen would not count.
    std::vector<int32_t> Commands() {
        std::vector<TQelObjRef> parts;
        action.GetLinks(XmlId::ActionActionParts, 1, parts);
        std::vector<int32_t> commands;
        for (const TQelObjRef& part : parts)
            commands.push_back(part.GetInt(XmlId::ActionPartCommand));
        return commands;
    }
};

TEST_F(PartDialogs, ThePartPagesChooserSetsTheCommandOrLeavesItOnEscape) {
    auto* page = new EditorActionPartProperties;
    Adopt(root, page);
    TQelObjRef part = NewPart(kPause);
    page->SetObject(part);
    page->ShowCommandChooser();
    ActionCommandSelector* chooser = FocusedChooser();
    ASSERT_NE(chooser, nullptr);
    SendKey(chooser->GetSearchBox(), kKeyEscape);
    EXPECT_EQ(part.GetInt(XmlId::ActionPartCommand), kPause);
    EXPECT_EQ(Queue().Count(), 0);

    page->ShowCommandChooser();
    chooser = FocusedChooser();
    ASSERT_NE(chooser, nullptr);
    // Among the fixture's texts just "Pick an option" contains this word, so Enter has a single
    // result to take.
    Search(*chooser, "option");
    SendKey(chooser->GetSearchBox(), kKeyReturn);
    EXPECT_EQ(part.GetInt(XmlId::ActionPartCommand), kRadios);
    // A mark of 1 opens a group in the undo queue and 2 closes it, so the change is undone as one
    // step.
    EXPECT_EQ(Marks().front(), 1);
    EXPECT_EQ(Marks().back(), 2);
    Event move(kEventMouseMove);
    root.HandleEvent(&move); // the closed dialogs are deleted now
}

TEST_F(PartDialogs, AddingWithTheChooserCreatesThePartOnlyWhenOneIsChosen) {
    auto* page = new EditorActionProperties("Object");
    Adopt(root, page);
    page->SetObject(action);
    // The call returns while the chooser is still open, hence the empty reference; the part is
    // created later, when a command is chosen.
    EXPECT_TRUE(page->AddActionPart(false).IsEmpty());
    ActionCommandSelector* chooser = FocusedChooser();
    ASSERT_NE(chooser, nullptr);
    // Command 0 stands for a cancel, and no part may be left behind.
    chooser->Choose(0);
    EXPECT_TRUE(Commands().empty());

    page->AddActionPart(false);
    chooser = FocusedChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->Choose(kChoice);
    // The page follows the new link through queued notifications, so they are delivered before its
    // state is read.
    FlushLinkNotifications();
    EXPECT_EQ(Commands(), std::vector<int32_t>{kChoice});
    EXPECT_EQ(page->GetPartPage().GetObject().GetInt(XmlId::ActionPartCommand), kChoice);
    // A single undo has to remove the part together with its command.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PartDialogs, APickedPointIsOneStepOnTheSceneTheLinkGives) {
    auto* page = new EditorActionPartProperties;
    Adopt(root, page);
    TQelObjRef part = NewPart(kPoint);
    // The link is set before the part is shown, because the dialog derives its scene from it: the
    // door leads to the hall.
    part.StoreLink(XmlId::ActionPartLink, door, false, false);
    page->SetObject(part);
    EXPECT_EQ(page->GetPositionDialogFlags(), 1);
    DlgPosSelection* dialog = page->PickPosition();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetCanvas().GetCurrentObject() == hall);
    EXPECT_FALSE(dialog->GetSceneChoice().IsVisible()); // the link decided the scene
    Event press(kEventLeftDown);
    press.x = 40, press.y = 30, press.left = true;
    // The press goes straight to the tool. The canvas may map 40, 30 to other scene coordinates,
    // so the expected values are read from the dialog instead of being written out.
    dialog->GetCanvas().FindTool(u"SelectPosTool")->HandleEvent(&press);
    int32_t x = -1, y = -1;
    ASSERT_TRUE(dialog->GetPosition(&x, &y));
    dialog->Close(1);
    EXPECT_EQ(part.GetInt(XmlId::ActionPartInt), x);
    EXPECT_EQ(part.GetInt(XmlId::ActionPartAltInt), y);
    // Both coordinates are written inside one group, from the opening 1 to the closing 2, so one
    // undo takes back x and y together.
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 0, 2}));

    page->PickPosition()->Close(0);
    // Closing with 0 adds nothing, so the three entries of the first pick remain.
    EXPECT_EQ(Queue().Count(), 3);
}

TEST_F(PartDialogs, TheActionDialogShowsTheOwnersActionAndCannotOpenItself) {
    auto* page = new EditorActionProperties("Object");
    Adopt(root, page);
    NewPart(kPause);
    page->SetObject(action);
    EXPECT_TRUE(page->GetPartPage().GetActionIcon().IsVisible());
    DlgEditAction* dialog = page->GetPartPage().OpenActionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->page->GetObject(), action);
    // The page inside the dialog hides the icon that opened it, which prevents a dialog within a
    // dialog on the same action.
    EXPECT_FALSE(dialog->page->GetPartPage().GetActionIcon().IsVisible());
    EXPECT_FLOAT_EQ(dialog->GetRect().width, 900);
    dialog->Close(1);
}

} // namespace
