/*
 * Edits a comment block's text and colour on copies that the widgets' callbacks keep current.
 * ApplyCommentDialog reads those copies, not the widgets, so a value the user never touches goes
 * back exactly as it came.
 */
#include "editor/blocks/dialogs/CommentDialogBox.h"

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/dialogs/BlockDialogParts.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"
#include "platform/TColor.h"

CommentDialogBox::CommentDialogBox(const BlockEditor& block, BlockGetter getter)
    : Dialog(""), getter(getter), text(block.record.funcText), color(block.record.color) {
    SetTitle(GetLanguageText("BlockCommentTitle"));
    AlignSizer* column = ContentColumn(*this);
    column->AddSizer(new GridSizer);
    grid = new GridSizer;
    column->AddSizer(grid);
    picker = new ColorPicker;
    // The picker gets the low 24 bits only; the color member keeps its top byte until another
    // colour is picked.
    picker->SetColor(uint32_t(color) & 0xFFFFFFu);
    picker->colorChangedCallbacks.push_back([this] {
        TColor picked;
        picker->GetColor(picked);
        // Packs red lowest: red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023. The top
        // byte becomes 0.
        color = picked.red + picked.green * 256 + picked.blue * 65536;
    });
    grid->AddCell(picker, 2, 1, kBlockCellFlags);
    grid->AddCell(new Label(GetLanguageText("BlockCommentText")), 6, 0, kBlockCellFlags);
    commentBox = new TextBox;
    commentBox->SetText(text);
    // Registered after SetText, so filling the box does not run it.
    commentBox->textChangedCallbacks.push_back([this] { text = commentBox->GetText(); });
    grid->AddCell(new ScrollPane(commentBox), 6, 1, kBlockCellFlags);
    AddOkCancelRow(*this, *column);
    Layout();
}

void ApplyCommentDialog(CommentDialogBox& dialog, bool ok) {
    if (!ok) return;
    ApplyToBlock(dialog.Getter(), [&dialog](BlockEditor& block) {
        block.record.color = dialog.Color();
        block.record.funcText = dialog.Text();
    });
}

void ShowCommentDialog(CommentDialogBox* dialog, BaseContainer* root) {
    dialog->ShowModal(root, [dialog](int32_t result) { ApplyCommentDialog(*dialog, result == 1); });
    FocusWithTextSelected(*dialog->CommentBox());
}
