// QelRadioButton: one option of a field; it stands for radioValue (SetRadioButtonValue) and
// is selected while the field holds it. Buttons bound to one field stay consistent through
// the field's change notification.
#pragma once

#include <string>

#include "editor/controls/QelFieldWidget.h"
#include "gui/widgets/RadioButton.h"

class QelRadioButton : public QelFieldWidget<RadioButton> {
public:
    explicit QelRadioButton(const std::string& label);

    bool ReadValue() override;
    // Only a selected button writes (and calls the change callback).
    bool WriteValue() override;

    // True: the field is a boolean compared with (radioValue != 0).
    bool boolMode = false;
};

// Sets the value a radio button stands for; null (and nothing changed) for other controls.
QelRadioButton* SetRadioButtonValue(QelControl* control, int32_t value);
