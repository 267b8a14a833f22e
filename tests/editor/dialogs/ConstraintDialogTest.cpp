// The constraint dialog: boolean and integer fields only, the value controls following the
// field (at open and on a new choice), a stored value beyond 0-100 kept through OK, OK only
// when complete, and the opener's constraint untouched by Cancel.
#include <gtest/gtest.h>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "editor/dialogs/DlgEditConstraint.h"
#include "editor/objects/PopulateWithFields.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Spinner.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Drives the constraint dialog against the object table of the test game, mostly without showing
// it. A test hands over a constraint if it needs one, then calls SetTable, which fills the field
// list and selects the constraint's field. That choice decides which value control is enabled and
// which value type GetConstraint returns. Only the cancel test opens the dialog modally, to check
// what reaches its opener.
class ConstraintDialog : public EditorCommandTest {
protected:
    // Returns the first field of the given type in the table's own order, or -1 if the table has
    // none, so the tests need no fixed field ids.
    int32_t FieldOfType(int32_t type) {
        for (const FieldDescriptor& field : game.GetDataGroup(TableId::Objects)->GetFields())
            if (field.GetType() == type) return field.GetId();
        return -1;
    }
    ObjFilterConstraint IntConstraint(int32_t value) {
        ObjFilterConstraint constraint;
        constraint.field = FieldOfType(eDataInt);
        constraint.valueType = ObjFilterConstraint::kInt;
        constraint.intValue = value;
        return constraint;
    }
};

TEST_F(ConstraintDialog, AStoredIntegerBeyondAHundredSurvivesOk) {
    DlgEditConstraint dialog;
    // The constraint is set before the table, so its field is already known when the list is
    // filled.
    dialog.SetConstraint(IntConstraint(250));
    dialog.SetTable(TableId::Objects);
    EXPECT_EQ(FieldIdFromData(dialog.GetFieldList().GetClientData(dialog.GetFieldList().GetSelection())),
              FieldOfType(eDataInt));
    EXPECT_FALSE(dialog.GetValueCheck().IsEnabled());
    EXPECT_TRUE(dialog.GetValueNumber().IsEnabled());
    EXPECT_EQ(dialog.GetValueNumber().GetValue(), 250);
    // Read without closing the dialog: a complete choice is enough for GetConstraint to give a
    // result.
    EXPECT_EQ(dialog.GetConstraint().intValue, 250);
    EXPECT_EQ(dialog.GetConstraint().valueType, ObjFilterConstraint::kInt);
}

TEST_F(ConstraintDialog, OnlyBooleanAndIntegerFieldsAreOfferedAndOnlyEquals) {
    DlgEditConstraint dialog;
    dialog.SetTable(TableId::Objects);
    const ComboBox& fields = dialog.GetFieldList();
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_GT(fields.GetCount(), 1);
    for (int32_t i = 0; i < fields.GetCount(); ++i) {
        const int32_t type = GetFieldValueType(FieldIdFromData(fields.GetClientData(i)));
        EXPECT_TRUE(type == eDataBool || type == eDataInt) << fields.GetItem(i).text;
    }
    EXPECT_EQ(fields.FindClientData(FieldIdAsData(FieldOfType(eDataString))), -1);
    ASSERT_EQ(dialog.GetOperatorList().GetCount(), 1);
    EXPECT_EQ(dialog.GetOperatorList().GetItem(0).text, "=");
}

TEST_F(ConstraintDialog, OkWaitsForAFieldAndTheValueControlsFollowTheChoice) {
    DlgEditConstraint dialog;
    dialog.SetTable(TableId::Objects); // a fresh constraint names field 0: nothing selected
    EXPECT_FALSE(dialog.IsComplete());
    EXPECT_FALSE(dialog.GetValueCheck().IsEnabled());
    EXPECT_FALSE(dialog.GetValueNumber().IsEnabled());
    LogRecorder log(LOG_ERROR);
    // Without a field there is no result to build, so the call logs an error and hands back the
    // constraint the dialog started with, still naming field 0.
    const ObjFilterConstraint unchanged = dialog.GetConstraint();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "DlgEditConstraint::GetConstraint Invalid function call. Dialog has not been closed "
                               "with 'OK'."});
    EXPECT_EQ(unchanged.field, 0);

    ComboBox& fields = dialog.GetFieldList();
    // Selecting the field is the only step taken; completeness and the enabled controls must
    // follow from it without another call.
    fields.Select(fields.FindClientData(FieldIdAsData(FieldOfType(eDataBool))));
    EXPECT_TRUE(dialog.IsComplete());
    EXPECT_TRUE(dialog.GetValueCheck().IsEnabled());
    EXPECT_FALSE(dialog.GetValueNumber().IsEnabled());
    dialog.GetValueCheck().SetChecked(true);
    // The value type follows from the chosen field; the test never sets it.
    EXPECT_EQ(dialog.GetConstraint().valueType, ObjFilterConstraint::kBool);
    EXPECT_TRUE(dialog.GetConstraint().boolValue);
}

TEST_F(ConstraintDialog, CancelLeavesTheOpenersConstraint) {
    BaseContainer root;
    root.SetRect({0, 0, 800, 600});
    const ObjFilterConstraint original = IntConstraint(7);
    ObjFilterConstraint kept = original;
    auto* dialog = new DlgEditConstraint;
    dialog->SetConstraint(kept);
    dialog->SetTable(TableId::Objects);
    // Changes the dialog's value only: 99 would reach the opener through GetConstraint alone.
    dialog->GetValueNumber().SetValue(99);
    dialog->ShowModal(&root, [&](int32_t result) {
        // Result 1 stands for OK and is the only one that copies the constraint back. Closing with
        // 0 therefore leaves 7 in place.
        if (result == 1) kept = dialog->GetConstraint();
    });
    dialog->Close(0);
    EXPECT_EQ(kept.intValue, 7);
    EXPECT_EQ(kept.field, original.field);
}

} // namespace
