// Edits a language service makes in its script editor through the editor's public operations:
// the editor's TextChanged sees each edit (its edit listeners get the change record) and the
// caret moves as a typed edit would move it. The caller re-flows afterwards, which also replaces
// the spans and markers that the edit shifted.
#pragma once

#include <cstdint>
#include <string>

class ScriptEditor;

// Removes the bytes from start to end and puts the caret at start.
void EraseEditorText(ScriptEditor& editor, uint64_t start, uint64_t end);
// Inserts the bytes at the caret and puts the caret after them.
void InsertEditorText(ScriptEditor& editor, const std::string& bytes);

// After Enter: indents the new line as far as the line before it (a space counts 1, a tab 2),
// two more when that line opens a block with '{'.
void IndentNewLine(ScriptEditor& editor);
// After a typed '}' (not on the first line): removes two spaces before it when there are two.
void UnindentClosingBrace(ScriptEditor& editor);
