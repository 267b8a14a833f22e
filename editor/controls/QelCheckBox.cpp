/*
 * Carries a tick between the box and its field: a change by the user goes to OnWidgetChanged,
 * while ReadValue and WriteValue pick the bool or integer accessor by boolMode.
 */
#include "editor/controls/QelCheckBox.h"

#include "editor/objects/TQelLink.h"

QelCheckBox::QelCheckBox(const std::string& label) : QelFieldWidget<CheckBox>(label) {
    changeCallbacks.push_back([this](bool) { OnWidgetChanged(); });
}

bool QelCheckBox::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    // Marks the SetChecked call as a read, so that a change it reports can be told from a user's
    // click.
    reading = true;
    SetChecked(boolMode ? object.GetBool(fieldId) : object.GetInt(fieldId) != 0);
    reading = false;
    return true;
}

bool QelCheckBox::WriteValue() {
    return RunWrite([&](bool groupStart) {
        if (boolMode)
            link->SetValueBool(IsChecked(), groupStart, wxString());
        else
            link->SetValueInt(IsChecked() ? 1 : 0, groupStart, wxString());
    });
}
