/*
 * Shows whether the bound field holds this button's value, and writes that value back when the
 * button is selected.
 */
#include "editor/controls/QelRadioButton.h"

#include "editor/objects/TQelLink.h"

QelRadioButton::QelRadioButton(const std::string& label) : QelFieldWidget<RadioButton>(label) {
    callbacks.push_back([this](bool) { OnWidgetChanged(); });
}

bool QelRadioButton::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    reading = true;
    // With radioValue 2, boolean mode selects the button for a true field, since 2 != 0; integer
    // mode needs a field of exactly 2.
    SetSelected(boolMode ? object.GetBool(fieldId) == (radioValue != 0)
                         : object.GetInt(fieldId) == radioValue);
    reading = false;
    return true;
}

bool QelRadioButton::WriteValue() {
    // A deselected button reports success without writing, so it can't overwrite the option picked
    // instead.
    if (!IsSelected()) return true;
    return RunWrite([&](bool groupStart) {
        if (boolMode)
            link->SetValueBool(radioValue != 0, groupStart, wxString());
        else
            link->SetValueInt(radioValue, groupStart, wxString());
    });
}

QelRadioButton* SetRadioButtonValue(QelControl* control, int32_t value) {
    auto* button = dynamic_cast<QelRadioButton*>(control);
    if (button) button->radioValue = value;
    return button;
}
