// The completion popup: placement, key filter and acceptance.
#include "script/services/CompletionPopup.h"

#include <algorithm>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextPositions.h"
#include "platform/Event.h"
#include "script/services/AutocompleteData.h"
#include "script/services/ScriptEditorEdits.h"

namespace {

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsKeyEventType(uint32_t type) {
    return type == kEventKeyDown || type == kEventKeyDown2 || type == kEventKeyUp;
}

} // namespace

CompletionPopup::CompletionPopup(ScriptEditor* owner,
                                 std::function<Insertion(const CompletionEntry&)> insertionText)
    : editor(owner), insertion(std::move(insertionText)) {}

CompletionPopup::~CompletionPopup() {
    if (pane == nullptr) return;
    // A root that is going away deletes its layers itself, before its children.
    BaseContainer* root = editor->GetRoot();
    // A shown pane is left alone when there is no root or the root is shutting down; a pane that
    // was made but is not shown is still released here.
    const bool rootTakesPane = shown && (root == nullptr || root->IsShuttingDown());
    if (rootTakesPane) return;
    if (shown) Close();
    // The list box goes with the pane, the rows with the list box.
    pane->ReleaseReference();
}

// Before Create there is no data, so a shared empty vector keeps the returned reference valid.
// Afterwards it refers to the live rows, which the next Show replaces.
const std::vector<CompletionEntry>& CompletionPopup::GetEntries() const {
    static const std::vector<CompletionEntry> none;
    return data != nullptr ? data->entries : none;
}

void CompletionPopup::Create() {
    // A second pass would wrap the event filter around itself and replace the components, so
    // everything below runs once.
    if (pane != nullptr) return;
    data = new AutocompleteData(this);
    list = new ListBox(data);
    // The creator's reference is the service's.
    pane = new ScrollPane(list);
    // The owner's own filter (a code pane's search keys) sees what the list does not take.
    editor->eventFilter = [this, owner = std::move(editor->eventFilter)](Event* event) {
        // The former filter runs only for events that Filter lets through, and either of the two
        // can stop the editor's own handling.
        return Filter(event) && (!owner || owner(event));
    };
}

// Only visibility changes: rows, mode, anchor and prefix stay as they are. The flag drops even
// when no root is there to take the pane down.
void CompletionPopup::Close() {
    shown = false;
    if (pane == nullptr) return;
    if (BaseContainer* root = editor->GetRoot()) root->ClosePopup(pane);
}

void CompletionPopup::Show(std::vector<CompletionEntry> entries) {
    Create();
    data->entries = std::move(entries);
    Place();
}

// Without a root nothing is shown and shown keeps its value, though Show has already replaced the
// rows.
void CompletionPopup::Place() {
    BaseContainer* root = editor->GetRoot();
    if (root == nullptr) return;
    root->ClosePopup(pane);
    root->ShowPopup(pane);
    shown = true;
    list->ClearSelection();
    list->ToggleSelection(0, false);
    // Fit comes before the preferred height is read, because that height limits the popup below.
    list->Fit();
    const float preferred = list->GetPreferredSize().second;
    const auto [x, y] = CaretPlace();
    const float scale = GetUiScale();
    // At scale 1.5 the popup is 750 wide and at most 600 high; a list that prefers 200 gets 200.
    pane->SetRect({x, y, 500 * scale, std::min(400 * scale, preferred)});
    pane->Layout();
    list->InvalidateItem(-1);
}

std::pair<float, float> CompletionPopup::CaretPlace() const {
    int32_t x = 0, y = 0;
    editor->LocalToGlobal(x, y);
    const uint64_t caret = editor->carets[0].position;
    const int32_t row = std::max(editor->GetRowAt(caret), 0);
    GuiFont* font = GetCodeFont();
    float caretX = 0;
    float lineHeight = 0;
    if (font != nullptr) {
        lineHeight = float(font->lineHeight);
        const auto& rows = editor->GetRows();
        if (size_t(row) < rows.size()) {
            const std::string& text = editor->GetText();
            const uint64_t start = rows[size_t(row)].start;
            // Measures the text from the row's start to the caret: start 40 and caret 46 give six
            // bytes. The min keeps the unsigned difference from wrapping when the caret lies
            // before the start.
            caretX = float(
                font->GetTextWidth(std::string_view(text).substr(start, caret - std::min(caret, start))));
        }
    }
    return {float(x) + float(editor->GetTextLeftOffset()) + caretX, float(y) + lineHeight * float(row + 1)};
}

void CompletionPopup::SelectPrefix(const std::string& wanted) {
    if (data == nullptr) return;
    if (wanted.empty()) {
        list->SetSelection(0);
        return;
    }
    for (size_t row = 0; row < data->entries.size(); row++) {
        // The comparison is case-sensitive, and a row shorter than the wanted text cannot match.
        if (data->entries[row].text.compare(0, wanted.size(), wanted) != 0) continue;
        list->SetSelection(int64_t(row));
        return;
    }
}

bool CompletionPopup::Filter(Event* event) {
    const bool key = IsKeyEventType(event->type);
    if (key && shown && (event->key == kKeyUp || event->key == kKeyDown)) {
        // The flag is set only around this call, so code running inside it can recognise a key
        // passed on from the editor.
        data->forwarding = true;
        pane->HandleEvent(event);
        data->forwarding = false;
        return false;
    }
    if (key && shown && event->key == kKeyEscape) {
        Close();
        return false;
    }
    // While the popup is up the press of Tab is kept from the editor, because acceptance follows
    // at the release.
    if (event->key == kKeyTab && event->type == kEventKeyDown) return !shown;
    if (event->key == kKeyTab && event->type == kEventKeyUp && shown) {
        Accept();
        return false;
    }
    return true;
}

void CompletionPopup::Accept() {
    const int64_t selected = list->GetSelection();
    if (selected < 0 || size_t(selected) >= data->entries.size()) {
        Close();
        return;
    }
    // Copied: re-flowing the editor may refill the list.
    const CompletionEntry entry = data->entries[size_t(selected)];
    TextBox::Caret& caret = editor->carets[0];
    const std::string& text = editor->GetText();
    const uint64_t p = std::min<uint64_t>(caret.selectionStart, text.size());
    // Without a letter or digit before the caret, as right after a ".", there is no typed word and
    // the erased range starts out empty.
    uint64_t start = p >= 1 && IsAsciiAlphanumeric(text[p - 1]) ? WordStartBefore(text.c_str(), p, false) : p;
    Insertion inserted = insertion(entry);
    if (inserted.replacesByteBefore && start > 0) start--;
    EraseEditorText(*editor, start, p);
    // The offset counts from the entry's own text, so a prefix of 4 turns 2 into 6. npos must stay
    // untouched, as adding to it would wrap to a small offset.
    if (inserted.caretOffset != std::string::npos) inserted.caretOffset += prefix.size();
    inserted.text.insert(0, prefix);
    prefix.clear();
    InsertEditorText(*editor, inserted.text);
    if (inserted.caretOffset < inserted.text.size()) {
        const uint64_t inside = start + inserted.caretOffset;
        caret.position = caret.selectionStart = caret.selectionEnd = inside;
    }
    // Rows are re-flowed before the callbacks run, and closing last also takes down a popup that a
    // callback opened.
    editor->Reflow();
    RunClickCallbacks(editor->textChangedCallbacks);
    Close();
}

void CompletionPopup::AcceptByClick() {
    Event tab(kEventKeyUp);
    tab.key = kKeyTab;
    editor->HandleEvent(&tab);
    editor->SetFocus();
}
