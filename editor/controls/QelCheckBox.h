// QelCheckBox: a check box bound to a boolean field, or (boolMode off) to an integer field
// shown ticked when not 0 and written as 0 or 1.
#pragma once

#include <string>

#include "editor/controls/QelFieldWidget.h"
#include "gui/widgets/CheckBox.h"

class QelCheckBox : public QelFieldWidget<CheckBox> {
public:
    explicit QelCheckBox(const std::string& label);

    bool ReadValue() override;
    bool WriteValue() override;

    bool boolMode = true;
};
