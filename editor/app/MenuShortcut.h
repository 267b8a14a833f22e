// MenuShortcut: a keyboard shortcut of the main window, read from the text a menu entry carries
// after its tab character, or given by the save menu. It runs the entry's activation callbacks
// or the clicks of a label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/WidgetCallbacks.h"

struct MenuShortcut {
    // The entry's activation callbacks; empty when the shortcut names a label.
    std::vector<ClickCallback> entryCallbacks;
    // The label's click callbacks; read only when the shortcut has no entry.
    const std::vector<ClickCallback>* labelCallbacks = nullptr;
    bool hasEntry = false;
    bool control = false;
    bool alt = false;
    bool shift = false;
    uint32_t key = 0;

    bool Matches(uint32_t eventKey, bool eventControl, bool eventAlt, bool eventShift) const {
        return key == eventKey && control == eventControl && alt == eventAlt && shift == eventShift;
    }
    void Run() const;
};

struct ShortcutText {
    // What the menu shows at the entry's right.
    std::string display;
    bool control = false;
    uint32_t key = 0;
};

// "CTRL+" in front sets Ctrl and shows as "Ctrl+". One character c gives c - 'A'; a longer text
// starting with "F" gives its second character's code + 36 (so only that character counts:
// "F10" is F1); anything else gives 0.
ShortcutText ParseShortcutText(const std::string& text);

// Splits an entry's label at its first tab: the shown label and the shortcut text (empty, and
// no shortcut, without a tab).
bool SplitMenuLabel(const std::string& label, std::string& shown, std::string& shortcut);
