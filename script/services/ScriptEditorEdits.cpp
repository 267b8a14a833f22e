// A language service's edits in its script editor.
#include "script/services/ScriptEditorEdits.h"

#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/WidgetCallbacks.h"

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

namespace {

// The editor's round after a language service's edit: layout, drawing, listeners, caret in view.
void FinishEditorEdit(ScriptEditor& editor) {
    editor.Reflow();
    editor.Refresh();
    RunClickCallbacks(editor.textChangedCallbacks);
    editor.ScrollToCaret();
}

} // namespace

void IndentNewLine(ScriptEditor& editor) {
    const uint64_t caret = editor.carets[0].position;
    const int32_t line = editor.GetLineAt(caret);
    if (line <= 0) return;
    const TextBox::Line& previous = editor.GetLines()[size_t(line - 1)];
    const std::string& text = editor.GetText();
    size_t count = 0;
    size_t i = previous.start;
    for (; i < text.size() && (text[i] == ' ' || text[i] == '\t'); i++)
        count += text[i] == '\t' ? 2 : 1;
    if (i < text.size() && text[i] == '{') count += 2;
    InsertEditorText(editor, std::string(count, ' '));
    FinishEditorEdit(editor);
}

void UnindentClosingBrace(ScriptEditor& editor) {
    const uint64_t brace = editor.carets[0].position;
    const std::string& text = editor.GetText();
    if (editor.GetLineAt(brace) < 1 || brace < 4 || brace > text.size() || text[brace - 2] != ' ' ||
        text[brace - 3] != ' ')
        return;
    EraseEditorText(editor, brace - 3, brace - 1);
    TextBox::Caret& caret = editor.carets[0];
    caret.position = caret.selectionStart = caret.selectionEnd = brace - 2;
    FinishEditorEdit(editor);
}
