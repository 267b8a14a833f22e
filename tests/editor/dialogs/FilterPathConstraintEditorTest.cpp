// The filter path dialog with the editor's constraint dialog installed: OK writes the chosen
// constraint into the path, Cancel leaves the path as it was, editing starts from the stored one.
#include <gtest/gtest.h>

#include "editor/dialogs/DlgEditConstraint.h"
#include "editor/dialogs/DlgFilterPath.h"
#include "editor/dialogs/FilterPathConstraintEditor.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Drives two dialogs at once: a DlgFilterPath shown on a root container, and the DlgEditConstraint
// it opens for a constraint. The tests call dialog methods directly, find the opened editor as the
// root's top layer, fill its widgets and end it with Close, where 1 accepts and 0 cancels. The
// path box then shows the outcome. The installed constraint editor belongs to the DlgFilterPath
// class and not to one dialog, so it is set before the dialog is used and emptied after each test.
class FilterPathConstraints : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        root.SetRect({0, 0, 1000, 800});
        InstallFilterPathConstraintEditor();
        dialog = new DlgFilterPath;
        dialog->ShowModal(&root, [](int32_t) {});
        dialog->SetFilter(TQelObjFilter(&game, "\\eObjects"), false);
    }
    void TearDown() override {
        DlgFilterPath::SetConstraintEditor({});
        ControlTest::TearDown();
    }
    std::string Path() const { return dialog->GetPathBox()->GetText(); }
    // Gives null when the top layer is some other dialog, so the tests assert the result after
    // each opening before they use it.
    DlgEditConstraint* OpenedEditor() const { return dynamic_cast<DlgEditConstraint*>(root.GetTopLayer()); }

    BaseContainer root;
    DlgFilterPath* dialog = nullptr;
};

TEST_F(FilterPathConstraints, OkWritesTheConstraintAndCancelNothing) {
    ASSERT_EQ(Path(), "\\eObjects");
    dialog->AddConstraint();
    DlgEditConstraint* editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    editor->GetFieldList().SelectByText("ObjectIsItem");
    // Comes between choosing the field and setting the check box, so that the value controls
    // already follow ObjectIsItem when the value goes in.
    editor->UpdateValueControls();
    editor->GetValueCheck().SetChecked(true);
    editor->Close(0);
    EXPECT_EQ(Path(), "\\eObjects");

    dialog->AddConstraint();
    editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    editor->GetFieldList().SelectByText("ObjectIsItem");
    editor->UpdateValueControls();
    editor->GetValueCheck().SetChecked(true);
    ASSERT_TRUE(editor->IsComplete());
    editor->Close(1);
    EXPECT_EQ(Path(), "\\eObjects(VObjectIsItem=true)");

    // Editing opens on the stored constraint.
    dialog->GetConstraintList()->SetSelection(0);
    dialog->EditConstraint();
    editor = OpenedEditor();
    ASSERT_NE(editor, nullptr);
    // The check box shows the true stored by the accepted step before; the path then changes from
    // true to false in place.
    EXPECT_TRUE(editor->GetValueCheck().IsChecked());
    editor->GetValueCheck().SetChecked(false);
    editor->Close(1);
    EXPECT_EQ(Path(), "\\eObjects(VObjectIsItem=false)");
}

} // namespace
