/*
 * Fills a combo box with the language keys on construction and translates between a stored key and
 * the selected entry.
 */
#include "editor/dialogs/wxLangComboBox.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/skin/UiScale.h"

wxLangComboBox::wxLangComboBox() {
    AppendStrings(CollectLanguageKeys());
    SetSelection(-1);
    SetFixedWidth(int32_t(200 * GetUiScale()));
}

wxLangComboBox::~wxLangComboBox() = default;

void wxLangComboBox::ShowKey(const std::string& key) {
    if (key.empty()) {
        SetSelection(-1);
        return;
    }
    SelectByText(key);
    // The selection counts only if its text equals the key exactly; otherwise the key is appended
    // and becomes the last, selected entry.
    if (GetSelection() >= 0 && GetSelectedItem().text == key) return;
    Append(key);
    SetSelection(GetCount() - 1);
}

std::string wxLangComboBox::GetKey(const std::string& stored) const {
    const int32_t index = GetSelection();
    return index >= 0 && index < GetCount() ? GetItem(index).text : stored;
}
