// The constraint dialog: field, operator and value columns above OK and Cancel. The value box
// takes the whole integer range (a stored value never changes by being shown), the value
// controls follow the chosen field, and OK waits until field and operator are chosen.
#include "editor/dialogs/DlgEditConstraint.h"

#include <limits>

#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PopulateWithFields.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "platform/MessageLog.h"

namespace {

// Handed to PopulateWithFields to choose the fields it lists, matching the two value controls: the
// check box for booleans and the spinner for integers.
constexpr uint32_t kBoolAndIntFields = 3;

// Puts the label in slot 0 of a new vertical column and returns the column, so the caller can add
// its control or a nested sizer in slot 1.
AlignSizer* LabelledColumn(AlignSizer& row, int32_t order, const char* label) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    row.AddSizer(column, order);
    column->Add(new Label(label), 0);
    return column;
}

} // namespace

DlgEditConstraint::DlgEditConstraint()
    : Dialog(""), fieldList(new ComboBox), operatorList(new ComboBox), valueCheck(new CheckBox),
      valueNumber(new Spinner(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0)),
      okButton(new Button("&OK")) {
    auto* content = new AlignSizer;
    content->vertical = 1;
    SetContentSizer(content);
    auto* columns = new AlignSizer;
    content->AddSizer(columns, 0);
    LabelledColumn(*columns, 0, "Data field")->Add(fieldList, 1);
    LabelledColumn(*columns, 1, "Operator")->Add(operatorList, 1);
    auto* valueRow = new AlignSizer;
    LabelledColumn(*columns, 2, "Value")->AddSizer(valueRow, 1);
    valueRow->Add(valueCheck, 0);
    valueRow->Add(valueNumber, 1);
    auto* buttons = new AlignSizer;
    content->AddSizer(buttons);
    auto* cancel = new Button("&Cancel");
    buttons->Add(okButton, 0);
    buttons->Add(cancel, 1);

    // A constraint stores its operator as the index in this list, so "=" is op 0 and the order of
    // the entries must stay stable.
    operatorList->Append("=");
    operatorList->SetSelection(0);
    okButton->enableCondition.inUse = true;
    okButton->enableCondition.callback = [this] { return IsComplete(); };
    // The enable condition and the click ask the same question, so a click that arrives while a
    // list has no selection cannot close the dialog with result 1.
    okButton->clickCallbacks.push_back([this] {
        if (IsComplete()) Close(1);
    });
    cancel->clickCallbacks.push_back([this] { Close(0); });
    fieldList->OnSelectionChanged.push_back([this](int32_t) { UpdateValueControls(); });
}

// Refilling the list drops its selection, and UpdateControls then restores it from the constraint,
// which is why the constraint has to be set first. Without a project the list stays empty and OK
// stays disabled.
void DlgEditConstraint::SetTable(int32_t tableId) {
    fieldList->Clear();
    if (const TQuelvarine* project = GetEditorGame())
        PopulateWithFields(*project, *fieldList, tableId, kBoolAndIntFields);
    UpdateControls();
}

void DlgEditConstraint::SetConstraint(const ObjFilterConstraint& given) {
    constraint = given;
    UpdateControls();
}

// Returns -1 when no field is chosen; the callers compare with the boolean and integer codes, so
// neither value control is then used.
int32_t DlgEditConstraint::SelectedFieldType() const {
    const int32_t selected = fieldList->GetSelection();
    if (selected < 0 || selected >= fieldList->GetCount()) return -1;
    return GetFieldValueType(FieldIdFromData(fieldList->GetClientData(selected)));
}

void DlgEditConstraint::UpdateControls() {
    // An operator index outside the list selects nothing instead of a wrong entry: with "=" as the
    // one entry, op 0 selects it and op 1 gives -1, which keeps OK disabled.
    operatorList->SetSelection(constraint.op >= 0 && constraint.op < operatorList->GetCount() ? constraint.op : -1);
    // The field has to be selected before the values are loaded, because SelectedFieldType reads
    // the list's current selection.
    fieldList->SetSelection(fieldList->FindClientData(FieldIdAsData(constraint.field)));
    if (SelectedFieldType() == eDataBool) valueCheck->SetChecked(constraint.boolValue);
    if (SelectedFieldType() == eDataInt) valueNumber->SetValue(constraint.intValue);
    UpdateValueControls();
}

void DlgEditConstraint::UpdateValueControls() {
    const int32_t type = SelectedFieldType();
    valueCheck->SetEnabled(type == eDataBool);
    valueNumber->SetEnabled(type == eDataInt);
}

bool DlgEditConstraint::IsComplete() const {
    return fieldList->GetSelection() >= 0 && operatorList->GetSelection() >= 0;
}

// Writes into the dialog's own copy only when both lists have a selection. Just the value member
// that fits the field's type is overwritten; the other keeps its earlier content.
bool DlgEditConstraint::StoreControls() {
    if (!IsComplete()) return false;
    constraint.field = FieldIdFromData(fieldList->GetClientData(fieldList->GetSelection()));
    constraint.op = operatorList->GetSelection();
    const int32_t type = SelectedFieldType();
    if (type == eDataBool) {
        constraint.valueType = ObjFilterConstraint::kBool;
        constraint.boolValue = valueCheck->IsChecked();
    } else if (type == eDataInt) {
        constraint.valueType = ObjFilterConstraint::kInt;
        constraint.intValue = valueNumber->GetValue();
    }
    return true;
}

// Reads the controls anew on every call, so the result follows edits made since the last one. The
// reference points into the dialog and is valid only while the dialog lives.
const ObjFilterConstraint& DlgEditConstraint::GetConstraint() {
    if (!StoreControls())
        LogPrintf(LOG_ERROR, u"%s %s", u"DlgEditConstraint::GetConstraint",
                  u"Invalid function call. Dialog has not been closed with 'OK'.");
    return constraint;
}
