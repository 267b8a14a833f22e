// CompletionPopup: what every language service shares for completion: the popup (a scroll pane
// around a list box of AutocompleteData rows), its placement under the caret, the key filter
// through which the editor's keyboard drives it, and acceptance by Tab or click. The service
// fills the rows and says what an accepted entry inserts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "script/services/CompletionEntry.h"

class AutocompleteData;
class Event;
class ListBox;
class ScriptEditor;
class ScrollPane;

class CompletionPopup {
public:
    struct Insertion {
        std::string text;
        // The removed range starts one byte before the typed word (at the text start at the
        // earliest), replacing the "." before a member.
        bool replacesByteBefore = false;
        // Where the caret ends, counted from the start of the text; npos: after it.
        size_t caretOffset = std::string::npos;
    };
    enum Mode : int32_t { kNameMode = 0, kMemberMode = 1 };

    CompletionPopup(ScriptEditor* editor, std::function<Insertion(const CompletionEntry&)> insertion);
    // Closes an open popup and drops the reference to it.
    ~CompletionPopup();
    CompletionPopup(const CompletionPopup&) = delete;
    CompletionPopup& operator=(const CompletionPopup&) = delete;

    // Makes the components and installs the key filter as the editor's event filter, once.
    void Create();
    // Replaces the rows, then places and shows the popup with row 0 selected.
    void Show(std::vector<CompletionEntry> entries);
    void Close();
    // Selects the first row that begins with the prefix (row 0 for an empty prefix); the
    // selection stays when none does.
    void SelectPrefix(const std::string& prefix);
    // The root position below the caret where the popup goes: the caret's x, the next row's top.
    std::pair<float, float> CaretPlace() const;
    // The editor's event filter: false stops the editor's own handling.
    bool Filter(Event* event);
    // Acceptance by a row click: as a Tab release, then the keyboard focus returns to the editor.
    void AcceptByClick();

    bool IsShown() const { return shown; }
    const std::vector<CompletionEntry>& GetEntries() const;
    ListBox* GetListBox() const { return list; }
    ScrollPane* GetPane() const { return pane; }

    int32_t mode = kNameMode;
    // The token the popup belongs to; -1 when none.
    int32_t anchor = -1;
    // Put in front of the next insertion, then emptied.
    std::string prefix;

private:
    void Accept();
    void Place();

    ScriptEditor* editor;
    std::function<Insertion(const CompletionEntry&)> insertion;
    ScrollPane* pane = nullptr;
    ListBox* list = nullptr;
    AutocompleteData* data = nullptr;
    bool shown = false;
};
