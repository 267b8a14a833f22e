// A language service's edits in its script editor.
#include "script/services/ScriptEditorEdits.h"

#include "gui/widgets/ScriptEditor.h"

void EraseEditorText(ScriptEditor& editor, uint64_t start, uint64_t end) {
    TextBox::Caret& caret = editor.carets[0];
    caret.position = caret.selectionStart = caret.selectionEnd = start;
    if (end <= start) return;
    // Told before the removal, so that the change record holds the removed bytes.
    editor.TextChanged(int32_t(start), int32_t(start) - int32_t(end));
    std::string text = editor.GetText();
    text.erase(start, end - start);
    editor.SetText(text);
}

void InsertEditorText(ScriptEditor& editor, const std::string& bytes) {
    TextBox::Caret& caret = editor.carets[0];
    const uint64_t position = caret.position;
    caret.position = caret.selectionStart = caret.selectionEnd = position + bytes.size();
    if (bytes.empty()) return;
    std::string text = editor.GetText();
    text.insert(position, bytes);
    editor.SetText(text);
    // Told after the insertion, so that the change record holds the inserted bytes.
    editor.TextChanged(int32_t(position), int32_t(bytes.size()));
}
