// QelComboBox: a combo box bound to an integer field (the entry's index, or in client-data
// mode the integer stored with the entry), or to a string or path field (the entry's text).
// In client-data mode an entry carrying kComboSeparator cannot be chosen.
#pragma once

#include <cstdint>

#include "editor/controls/QelFieldWidget.h"
#include "gui/editorwidgets/ComboBox.h"

constexpr intptr_t kComboSeparator = 999999999;

class QelComboBox : public QelFieldWidget<ComboBox> {
public:
    QelComboBox();

    bool ReadValue() override;
    // Writes nothing while no entry is selected.
    bool WriteValue() override;

    bool clientDataMode = false;

private:
    void OnSelection(int32_t index);
};
