// Shortcut texts of menu entries.
#include "editor/app/MenuShortcut.h"

void MenuShortcut::Run() const {
    // An entry wins even when its callback list is empty; with neither an entry nor a label
    // nothing runs.
    if (hasEntry)
        RunClickCallbacks(entryCallbacks);
    else if (labelCallbacks)
        RunClickCallbacks(*labelCallbacks);
}

ShortcutText ParseShortcutText(const std::string& text) {
    ShortcutText result;
    std::string keyText = text;
    result.display = text;
    if (text.find("CTRL+") != std::string::npos) {
        keyText = text.size() > 5 ? text.substr(5) : std::string();
        result.control = true;
        result.display = "Ctrl+" + keyText;
    }
    // "CTRL+S" has been cut to "S" by now and gives 83 - 65 = 18; "F5" gives 53 + 36 = 89. An
    // empty text takes neither branch and keeps key 0.
    if (keyText.size() == 1)
        result.key = uint32_t(uint8_t(keyText[0]) - uint8_t('A'));
    else if (keyText.size() > 1 && keyText[0] == 'F')
        result.key = uint32_t(uint8_t(keyText[1])) + 36;
    return result;
}

bool SplitMenuLabel(const std::string& label, std::string& shown, std::string& shortcut) {
    const size_t tab = label.find('\t');
    if (tab == std::string::npos) {
        shown = label;
        shortcut.clear();
        return false;
    }
    // Neither half keeps the tab; a second tab would stay in the shortcut text.
    shown = label.substr(0, tab);
    shortcut = label.substr(tab + 1);
    return true;
}
