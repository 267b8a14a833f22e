// What the block dialogs share: grid cells, the single-line name box that confirms on Enter,
// the "OK" and "Cancel" row, the list part of the list dialogs, the first box's focus with
// its whole text selected, and the apply step that writes one block back as one undo step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct bpType;
class AlignSizer;
class BlockEditor;
class BlockGetter;
class Component;
class Dialog;
class ListBox;
class StringVecDataProvider;
class TextBox;
class Toolbar;

// The cell flags of every label and control of the block dialogs' grids.
constexpr int32_t kBlockCellFlags = 2;

// A vertical column made the dialog's content sizer.
AlignSizer* ContentColumn(Dialog& dialog);
// The parts of the text between commas, empty parts kept (an empty text is one empty part).
std::vector<std::string> SplitAtCommas(const std::string& text);
std::string JoinWithCommas(const std::vector<std::string>& parts);
// A copy without the resolved declarations: the symbol tables may be rebuilt while a dialog is
// open, and the block resolves its types again from its texts when it is read back.
bpType Unresolved(const bpType& type);
// A single-line box showing the text; Enter pressed and released in it confirms the dialog.
TextBox* ConfirmingNameBox(Dialog& dialog, const std::string& text);
// Appends the row of "OK" (runs onOk; without one, closes with 1) and "Cancel" (closes with 0).
void AddOkCancelRow(Dialog& dialog, AlignSizer& column, std::function<void()> onOk = {});
// A toolbar "toolbar" with the delete picture button; its callbacks run on a click.
Toolbar* DeleteToolbar(std::function<void()> onDelete);
// Rows the user neither renames nor reorders in place: the dialog's own list is the working copy.
StringVecDataProvider* ReadOnlyRows();
// The list part of a list dialog, appended to the column: the caption, a row of the entry widget
// and an "Add" button (onAdd), the delete button (onDelete) and the list of read-only rows.
struct EditedList {
    StringVecDataProvider* rows = nullptr;
    ListBox* list = nullptr;
};
EditedList AddEditedList(AlignSizer& column, const std::string& caption, Component* entry,
                         std::function<void()> onAdd, std::function<void()> onDelete);
// Focus on the box with the caret at the start and the whole text selected.
void FocusWithTextSelected(TextBox& box);
// Changes the block the getter finds and writes it back as one undo step; nothing when the
// block left the canvas.
void ApplyToBlock(const BlockGetter& getter, const std::function<void(BlockEditor&)>& change);
