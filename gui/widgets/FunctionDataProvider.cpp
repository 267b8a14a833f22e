/*
 * Ties the rows of a function list to a script editor: selecting one row replaces the editor's
 * carets with one at the entry's byte offset, centres that row and gives the editor the focus,
 * while destruction unhooks both sides.
 */
#include "gui/widgets/FunctionDataProvider.h"

#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScriptEditor.h"

FunctionDataProvider::~FunctionDataProvider() {
    if (editor) editor->ForgetFunctionProvider();
    if (ownerList) ownerList->SetDataProvider(nullptr);
}

void FunctionDataProvider::SetFunctions(const std::vector<FunctionEntry>& functions) {
    if (ownerList) ownerList->InvalidateItem(-1);
    entries = functions;
}

void FunctionDataProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    if (!editor || selection.size() != 1 || selection[0] >= entries.size()) return;
    // A negative position becomes 0 before the unsigned cast.
    const uint64_t position = uint64_t(std::max(entries[selection[0]].position, 0));
    editor->carets.assign(1, TextBox::Caret{position, position, position, 0});
    const int32_t row = editor->GetRowOfByte(position);
    if (row >= 0) editor->CenterRow(row);
    editor->SetFocus();
    if (editor->languageService) editor->languageService->OnCaretMoved();
}
