// The action link control: the view button creates the field's action once and opens it, the
// delete button asks first and deletes the action (the link follows), and the text shows the
// description or the empty-link text as the field stands at each draw.
#include "ControlTestGame.h"
#include "data/model/TTable.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/TextBox.h"

namespace {

// The fixture binds one control to the game object's right click action field inside a root
// container and swaps the dialog opener for a recorder, so a view adds to opened and titles
// instead of showing a window. The tests call ViewAction and DeleteAction directly, answer the
// question through the root's top layer, and flush the link notifications before they look at the
// field again. The opener is set on the class and outlives the control, so TearDown has to take it
// back.
class ActionLinkControl : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        root.SetRect({0, 0, 800, 600});
        QelActionLinkCtrl::SetActionDialogOpener(
            [this](BaseContainer* over, const TQelObjRef& action, const std::string& title) {
                EXPECT_EQ(over, &root);
                opened.push_back(action);
                titles.push_back(title);
            });
        control = new QelActionLinkCtrl;
        Adopt(root, control);
        control->SetRect({10, 10, 300, 24});
        control->SetObject(game.GetGameObject(), XmlId::GameRightClickAction);
        control->Layout();
    }
    void TearDown() override {
        // The recorder captures this fixture, so leaving it installed would give the next test a
        // callback into a destroyed object.
        QelActionLinkCtrl::SetActionDialogOpener({});
        ClearLanguageTexts();
        ControlTest::TearDown();
    }
    TQelObjRef Linked() const { return game.GetGameObject().GetLink(XmlId::GameRightClickAction); }
    int32_t ActionCount() const { return game.GetTable(TableId::Actions)->GetObjectCount(); }
    // Null when the top layer is missing or is no MessageDialog, which the tests read as "nothing
    // was asked".
    MessageDialog* Question() const { return dynamic_cast<MessageDialog*>(root.GetTopLayer()); }

    BaseContainer root;
    QelActionLinkCtrl* control = nullptr;
    std::vector<TQelObjRef> opened;
    std::vector<std::string> titles;
};

TEST_F(ActionLinkControl, ViewCreatesTheActionOnceAndOpensItTheTextFollowsTheField) {
    SetLanguageText("EmptyLink", "(none)");
    control->description = "Right click";
    control->UpdateText();
    EXPECT_EQ(control->GetTextBox().GetText(), "(none)");
    EXPECT_FALSE(control->CanDelete());
    // Counted relative to the start, because the game may already hold actions.
    const int32_t before = ActionCount();

    control->ViewAction();
    FlushLinkNotifications();
    const TQelObjRef action = Linked();
    ASSERT_FALSE(action.IsEmpty());
    EXPECT_EQ(ActionCount(), before + 1);
    // Creating the action and linking it share one history entry, so a single undo would take back
    // both.
    EXPECT_EQ(History().size(), 1u);
    control->ViewAction();
    EXPECT_EQ(ActionCount(), before + 1) << "a linked action is opened, not made again";
    EXPECT_EQ(opened, (std::vector<TQelObjRef>{action, action}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Right click", "Right click"}));
    control->UpdateText();
    EXPECT_EQ(control->GetTextBox().GetText(), "Right click");
    EXPECT_TRUE(control->CanDelete());
    // Without a description a linked action shows no text.
    control->description.clear();
    control->UpdateText();
    EXPECT_EQ(control->GetTextBox().GetText(), "");
}

TEST_F(ActionLinkControl, DeleteAsksFirstAndOneUndoBringsTheActionBack) {
    control->DeleteAction();
    EXPECT_EQ(Question(), nullptr) << "no action, no question";
    control->ViewAction();
    FlushLinkNotifications();
    const TQelObjRef action = Linked();
    ASSERT_FALSE(action.IsEmpty());

    control->DeleteAction();
    ASSERT_NE(Question(), nullptr);
    // Closing with 0 cancels and leaves the link alone; closing with 1 further down confirms the
    // deletion.
    Question()->Close(0);
    FlushLinkNotifications();
    EXPECT_EQ(Linked(), action) << "cancelled";
    control->DeleteAction();
    ASSERT_NE(Question(), nullptr);
    Question()->Close(1);
    FlushLinkNotifications();
    EXPECT_TRUE(Linked().IsEmpty());
    EXPECT_FALSE(control->CanDelete());
    // One entry for the creation and one for the confirmed deletion; the cancelled question added
    // none.
    EXPECT_EQ(History().size(), 2u);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_FALSE(Linked().IsEmpty());
}

} // namespace
