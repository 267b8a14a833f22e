// DlgEditConstraint: edits one constraint of an object-path filter: a boolean or integer data
// field of a table, the operator ("=") and the value. The opener reads the constraint after
// OK; Cancel leaves the opener's constraint as it was, since the dialog edits its own copy.
#pragma once

#include <cstdint>

#include "editor/objects/TQelObjFilter.h"
#include "gui/widgets/Dialog.h"

class Button;
class CheckBox;
class ComboBox;
class Spinner;

class DlgEditConstraint : public Dialog {
public:
    DlgEditConstraint();

    // Callers set the constraint first, then the table.
    void SetTable(int32_t tableId);
    void SetConstraint(const ObjFilterConstraint& constraint);
    // Unchanged, with an error line, while a list has no selection.
    const ObjFilterConstraint& GetConstraint();
    void UpdateControls();
    void UpdateValueControls();
    bool IsComplete() const;
    bool StoreControls();

    ComboBox& GetFieldList() const { return *fieldList; }
    ComboBox& GetOperatorList() const { return *operatorList; }
    CheckBox& GetValueCheck() const { return *valueCheck; }
    Spinner& GetValueNumber() const { return *valueNumber; }
    Button& GetOkButton() const { return *okButton; }

private:
    int32_t SelectedFieldType() const;

    ObjFilterConstraint constraint;
    ComboBox* fieldList;
    ComboBox* operatorList;
    CheckBox* valueCheck;
    Spinner* valueNumber;
    Button* okButton;
};
