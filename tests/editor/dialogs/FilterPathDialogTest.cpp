// The filter path dialog: sequences of operations and the path text after each, the locked
// mode, and Cancel in every dialog it opens leaving the path as it was.
#include "editor/controls/QelObjListCtrl.h"
#include "editor/dialogs/DlgChooseQelObj.h"
#include "editor/dialogs/DlgFilterPath.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Exercises DlgFilterPath through the methods behind its controls and reads the path text after
// each step. A lambda stands in for the constraint editor: it records what it was asked and
// replies with the constraint in answer, so no second dialog opens for constraints. Small helpers
// pick rows by their text and then call the matching dialog method, as a user would select first
// and press after. The recorded values and the dialog's result live in the fixture, which the
// lambdas capture by pointer.
class FilterPath : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        root.SetRect({0, 0, 1000, 800});
        // The constraint editor answers with the prepared constraint, or not at all (Cancel).
        DlgFilterPath::SetConstraintEditor([this](BaseContainer*, int32_t table, const ObjFilterConstraint* current,
                                                  std::function<void(const ObjFilterConstraint&)> accepted) {
            askedTable = table;
            // A new constraint comes with no current one and is recorded as -1, while editing
            // records the stored value. The starting -5 differs from both, so it shows that the
            // editor was not asked.
            askedWith = current ? current->intValue : -1;
            // The reply is given before the editor call returns, so a test can check the path
            // right after AddConstraint or EditConstraint. With an empty answer the callback is
            // not called, which is how Cancel looks to the dialog.
            if (answer) accepted(*answer);
        });
        dialog = new DlgFilterPath;
        dialog->ShowModal(&root, [this](int32_t result) { closedWith = result; });
    }
    void TearDown() override {
        // The installed lambda holds a pointer to this fixture and must not outlive it.
        DlgFilterPath::SetConstraintEditor({});
        ControlTest::TearDown();
    }
    std::string Path() const { return dialog->GetPathBox()->GetText(); }
    // Selects the first row with exactly this text. Without a match it returns false and leaves
    // the selection as it was.
    static bool SelectRow(ListBox& list, const std::string& text) {
        DataProvider* rows = list.GetDataProvider();
        for (uint64_t row = 0; row < rows->GetCount(false); ++row)
            if (rows->GetText(row) == text) {
                list.SetSelection(int64_t(row));
                return true;
            }
        return false;
    }
    // Row 0 of the box stands for table -1, so each table sits one row further down: Table(-1)
    // selects row 0 and gives \eGame.
    void Table(int32_t table) { dialog->GetTableBox()->Select(table + 1); }
    void Down(const std::string& field) {
        // A failed assertion leaves just this helper and skips the link; the test itself runs on,
        // and the field name in the message tells which step failed.
        ASSERT_TRUE(SelectRow(*dialog->GetDownstreamList(), field)) << field;
        dialog->AddDownstreamLink();
    }
    void Up(int32_t parentTable, const std::string& field) {
        // The parent table is chosen first because the field is then looked up in the upstream
        // list as it stands after that choice.
        dialog->GetParentTableBox()->Select(parentTable + 1);
        ASSERT_TRUE(SelectRow(*dialog->GetUpstreamList(), field)) << field;
        dialog->AddUpstreamLink();
    }
    static ObjFilterConstraint IntConstraint(int32_t field, int32_t value) {
        ObjFilterConstraint constraint;
        constraint.field = field;
        constraint.valueType = ObjFilterConstraint::kInt;
        constraint.intValue = value;
        return constraint;
    }

    BaseContainer root;
    DlgFilterPath* dialog = nullptr;
    std::optional<ObjFilterConstraint> answer;
    int32_t askedTable = -5, askedWith = -5, closedWith = -1;
};

TEST_F(FilterPath, EachOperationShowsThePathText) {
    EXPECT_EQ(dialog->GetTableBox()->GetSelection(), -1);
    EXPECT_EQ(dialog->GetDownstreamList()->GetDataProvider()->GetCount(false), 0u);
    Table(-1);
    EXPECT_EQ(Path(), "\\eGame");
    // One downstream step adds two parts to the text: the link field with V and the table it leads
    // to with e, here \VGameInterfaces\eInterfaces.
    Down("GameInterfaces");
    EXPECT_EQ(Path(), "\\eGame\\VGameInterfaces\\eInterfaces");
    Down("InterfaceButtons");
    EXPECT_EQ(Path(), "\\eGame\\VGameInterfaces\\eInterfaces\\VInterfaceButtons\\eButtons");
    answer = IntConstraint(XmlId::ButtonType, 3);
    dialog->AddConstraint();
    EXPECT_EQ(askedTable, TableId::Buttons);
    EXPECT_EQ(Path(), "\\eGame\\VGameInterfaces\\eInterfaces\\VInterfaceButtons\\eButtons(VButtonType=3)");
    EXPECT_EQ(dialog->GetConstraintList()->GetDataProvider()->GetText(0), std::string("VButtonType=3"));

    // Editing the selected constraint starts from it; deleting the only one drops the brackets.
    dialog->GetConstraintList()->SetSelection(0);
    answer = IntConstraint(XmlId::ButtonType, 4);
    dialog->EditConstraint();
    // The editor was given the stored 3, not the 4 that waits in answer; the 4 reaches the path
    // only through the accepted callback.
    EXPECT_EQ(askedWith, 3);
    EXPECT_EQ(Path(), "\\eGame\\VGameInterfaces\\eInterfaces\\VInterfaceButtons\\eButtons(VButtonType=4)");
    dialog->GetConstraintList()->SetSelection(0);
    dialog->DeleteConstraint();
    EXPECT_EQ(Path(), "\\eGame\\VGameInterfaces\\eInterfaces\\VInterfaceButtons\\eButtons");

    // Stepping back disables the link buttons; the cut drops the segment and all after it.
    SelectRow(*dialog->GetDownstreamList(), "ButtonActions");
    // Moves the current segment from Buttons back to Interfaces. A row is then selected on
    // purpose, so that a missing selection can't be the reason why CanAddDownstream says no.
    dialog->Previous();
    EXPECT_EQ(dialog->GetCurrentSegment()->GetSegmentTableID(), TableId::Interfaces);
    SelectRow(*dialog->GetDownstreamList(), "InterfaceButtons");
    EXPECT_FALSE(dialog->CanAddDownstream());
    // Interfaces is the current segment, so it goes together with Buttons and \eGame remains. That
    // first segment can't be cut, hence the false below.
    dialog->DeleteToEnd();
    EXPECT_EQ(Path(), "\\eGame");
    EXPECT_FALSE(dialog->CanDeleteToEnd());

    // A single link leads to table 0; upstream steps go to the parent table.
    Down("GameFirstScene");
    EXPECT_EQ(Path(), "\\eGame\\VGameFirstScene\\eCharacters");
    // On a later segment, choosing a table replaces that segment's table alone: the link
    // \VGameFirstScene stays and eCharacters becomes eScenes.
    Table(TableId::Scenes);
    EXPECT_EQ(Path(), "\\eGame\\VGameFirstScene\\eScenes");
    dialog->Previous();
    Table(TableId::Objects);
    EXPECT_EQ(Path(), "\\eObjects");
    Up(TableId::Scenes, "SceneObjects");
    EXPECT_EQ(Path(), "\\eObjects\\..VSceneObjects\\eScenes");
    // Calls the check box's registered callback directly, as a change of the box would. The flag
    // shows as a dot in front of the whole path.
    dialog->GetLinkOwnerBox()->changeCallbacks[0](true);
    EXPECT_EQ(Path(), ".\\eObjects\\..VSceneObjects\\eScenes");
    // Choosing the first segment's table starts a new path and clears the link-owner flag.
    dialog->Previous();
    Table(TableId::Characters);
    EXPECT_EQ(Path(), "\\eCharacters");
    EXPECT_FALSE(dialog->GetLinkOwnerBox()->IsChecked());
}

TEST_F(FilterPath, ALockedPathKeepsItsShape) {
    dialog->SetFilter(TQelObjFilter(&game, "\\eScenes\\VSceneObjects\\eObjects"), true);
    EXPECT_FALSE(dialog->CanChangeTable());
    // The choice is made although CanChangeTable is false: the path must hold even when the
    // operation is called regardless. DeleteToEnd and AddDownstreamLink below are tried in the
    // same way.
    Table(TableId::Characters);
    EXPECT_EQ(Path(), "\\eScenes\\VSceneObjects\\eObjects");
    EXPECT_FALSE(dialog->CanDeleteToEnd());
    dialog->DeleteToEnd();
    dialog->Next();
    SelectRow(*dialog->GetDownstreamList(), "ObjectAnimations");
    // After Next the last segment is current and a row is selected, so the lock is what refuses
    // the link here.
    EXPECT_FALSE(dialog->CanAddDownstream());
    dialog->AddDownstreamLink();
    EXPECT_EQ(Path(), "\\eScenes\\VSceneObjects\\eObjects");
    // Constraints and the flag still change.
    answer = IntConstraint(XmlId::ObjectIsItem, 1);
    dialog->AddConstraint();
    dialog->SetLinkOwner(true);
    EXPECT_EQ(Path(), ".\\eScenes\\VSceneObjects\\eObjects(VObjectIsItem=1)");
    dialog->Close(1);
    EXPECT_EQ(closedWith, 1);
}

TEST_F(FilterPath, CancelInTheOpenedDialogsChangesNothing) {
    dialog->SetFilter(TQelObjFilter(&game, "\\eScenes(VSceneObjects!=empty)"), false);
    // Taken from the dialog instead of the literal, so the comparison rests on the text as the
    // dialog itself writes it.
    const std::string before = Path();
    answer.reset();
    dialog->AddConstraint();
    EXPECT_EQ(Path(), before);
    dialog->GetConstraintList()->SetSelection(0);
    dialog->EditConstraint();
    EXPECT_EQ(Path(), before);

    dialog->SetFilter(TQelObjFilter(&game, "\\eScenes"), false);
    dialog->ChooseOwner();
    auto* chooser = dynamic_cast<DlgChooseQelObj*>(root.GetTopLayer());
    ASSERT_NE(chooser, nullptr);
    chooser->GetList()->SelectObject(hall);
    // Hall is already selected in the chooser, so this shows that result 0 drops a selection that
    // was made.
    chooser->Close(0);
    EXPECT_TRUE(dialog->GetOwner().IsEmpty());
    EXPECT_EQ(dialog->GetOwnerBox()->GetText(), "");
    dialog->ChooseOwner();
    chooser = dynamic_cast<DlgChooseQelObj*>(root.GetTopLayer());
    ASSERT_NE(chooser, nullptr);
    chooser->GetList()->SelectObject(hall);
    chooser->Close(1);
    EXPECT_EQ(dialog->GetOwner(), hall);
    EXPECT_EQ(dialog->GetOwnerBox()->GetText(), "Hall");
    dialog->ClearOwner();
    EXPECT_TRUE(dialog->GetOwner().IsEmpty());
    // The owner is kept apart from the path text: choosing and clearing it leave \eScenes as it
    // was.
    EXPECT_EQ(Path(), "\\eScenes");
}

} // namespace
