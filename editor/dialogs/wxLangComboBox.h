// wxLangComboBox: a picker of the keys of the user-interface language table. A stored key
// the table lacks is added as an entry when shown, so that writing back keeps it.
#pragma once

#include <string>

#include "gui/editorwidgets/ComboBox.h"

class wxLangComboBox : public ComboBox {
public:
    wxLangComboBox();
    ~wxLangComboBox() override;

    // Selects the key's entry, adding it when missing; an empty key selects nothing.
    void ShowKey(const std::string& key);
    // The selected key; the stored one when nothing is selected.
    std::string GetKey(const std::string& stored) const;
};
