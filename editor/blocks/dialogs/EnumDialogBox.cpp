/*
 * Edits an enum block's name and values. The values vector is the working copy: AddValue and
 * RemoveSelectedValue change it and then call RefreshList to show it. ApplyEnumDialog takes the
 * values from that vector but the name straight from its box.
 */
#include "editor/blocks/dialogs/EnumDialogBox.h"

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/dialogs/BlockDialogParts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"

EnumDialogBox::EnumDialogBox(BlockEditor& block, BlockGetter getter) : Dialog(""), getter(getter) {
    // An empty text is an enum without values, not one value without a name.
    if (!block.record.funcText.empty()) values = SplitAtCommas(block.record.funcText);
    SetTitle("Enum");

    AlignSizer* column = ContentColumn(*this);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    grid->AddCell(new Label("Name"), 0, 0, kBlockCellFlags);
    // A reference, so the default name is put into the block's record even if the dialog is
    // cancelled.
    std::string& name = block.record.classText;
    if (name.empty()) name = "enum1";
    nameBox = ConfirmingNameBox(*this, name);
    grid->AddCell(nameBox, 0, 1, kBlockCellFlags);

    newValueBox = new TextBox;
    // This local hides the values member for the rest of the constructor; RefreshList still shows
    // the member.
    const EditedList values =
        AddEditedList(*column, "Enums", newValueBox, [this] { AddValue(); }, [this] { RemoveSelectedValue(); });
    valueRows = values.rows;
    valueList = values.list;
    AddOkCancelRow(*this, *column);
    RefreshList();
}

void EnumDialogBox::AddValue() {
    if (newValueBox->IsEmpty()) return;
    // The conversion happens before the value is stored, so the list already shows the name that
    // OK will write.
    values.push_back(MakeIdentifier(newValueBox->GetText()));
    RefreshList();
}

void EnumDialogBox::RemoveSelectedValue() {
    const int64_t row = valueList->GetSelection();
    // Without a selection the row is negative and nothing is erased; otherwise it is the value's
    // index, as rows follow the vector's order.
    if (row < 0 || row >= int64_t(values.size())) return;
    values.erase(values.begin() + row);
    RefreshList();
}

void EnumDialogBox::RefreshList() {
    valueRows->SetItems(values);
    valueList->InvalidateItem(-1);
}

void ApplyEnumDialog(EnumDialogBox& dialog, bool ok) {
    if (!ok) return;
    ApplyToBlock(dialog.Getter(), [&dialog](BlockEditor& block) {
        block.record.classText = dialog.NameBox()->GetText();
        block.record.funcText = JoinWithCommas(dialog.Values());
    });
}

void ShowEnumDialog(EnumDialogBox* dialog, BaseContainer* root) {
    dialog->ShowModal(root, [dialog](int32_t result) { ApplyEnumDialog(*dialog, result == 1); });
    FocusWithTextSelected(*dialog->NameBox());
}
