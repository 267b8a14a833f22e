/*
 * Asks for one name in a single-line box and hands the outcome to the caller's callback, which
 * runs on Cancel too, with ok false. ApplyEditedBlockText then stores the text only if ok is true.
 */
#include "editor/blocks/dialogs/EditDialogBox.h"

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/dialogs/BlockDialogParts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/TextBox.h"

EditDialogBox::EditDialogBox(const std::string& text) : Dialog("") {
    rect.height = 300;
    AlignSizer* column = ContentColumn(*this);
    box = ConfirmingNameBox(*this, text);
    column->Add(box);
    AddOkCancelRow(*this, *column);
}

void ShowEditDialog(EditDialogBox* dialog, BaseContainer* root,
                    std::function<void(bool ok, const std::string& text)> callback) {
    // The callback is moved into the closure because the parameter ends with this function.
    dialog->ShowModal(root, [dialog, callback = std::move(callback)](int32_t result) {
        callback(result == 1, std::string(dialog->Box()->GetText()));
    });
    FocusWithTextSelected(*dialog->Box());
}

void ApplyEditedBlockText(const BlockGetter& getter, bool ok, const std::string& text) {
    if (ok) ApplyToBlock(getter, [&text](BlockEditor& block) { block.record.funcText = text; });
}
