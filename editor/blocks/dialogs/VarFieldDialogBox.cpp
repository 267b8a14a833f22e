/*
 * Edits copies of a declaration's name and type, while the modifier flags live in the check boxes
 * until ComposeFlags gathers them. The block passed to the constructor is only read there;
 * ApplyVarFieldDialog reaches it again through the getter and writes name, type and flags
 * together, so a cancelled dialog leaves it as it was.
 */
#include "editor/blocks/dialogs/VarFieldDialogBox.h"

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/dialogs/BlockDialogParts.h"
#include "editor/blocks/dialogs/TypeDialogBox.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/blocks/BlockInfo.h"

VarFieldDialogBox::VarFieldDialogBox(const BlockEditor& block, BlockGetter getter)
    : Dialog(""), getter(getter), name(block.record.funcText), type(Unresolved(block.record.classType)) {
    SetTitle(GetLanguageText("BlockVarFieldTitle"));
    AlignSizer* column = ContentColumn(*this);
    column->AddSizer(new GridSizer);
    grid = new GridSizer;
    column->AddSizer(grid);
    // For these blocks `count` is a set of modifier bits: 5 in a field ticks Static (1) and
    // Virtual (4).
    const int32_t count = block.record.count;
    staticBox = AddBox("Static", 2, kStatic, count);
    // Outlet and Readonly share row 4 of the grid, which works because a block has one kind and so
    // gets only one of them.
    if (block.record.kind == BlockVariable) outletBox = AddBox("BlockOutlet", 4, kOutlet, count);
    if (block.record.kind == BlockField) {
        virtualBox = AddBox("BlockVirtual", 3, kVirtual, count);
        readonlyBox = AddBox("BlockReadonly", 4, kReadonly, count);
        overrideBox = AddBox("BlockOverride", 5, kOverride, count);
    }
    grid->AddCell(new Label(GetLanguageText("BlockMemberName")), 6, 0, kBlockCellFlags);
    nameBox = ConfirmingNameBox(*this, name);
    nameBox->textChangedCallbacks.push_back([this] { name = nameBox->GetText(); });
    grid->AddCell(nameBox, 6, 1, kBlockCellFlags);
    grid->AddCell(new Label(GetLanguageText("BlockMemberType")), 7, 0, kBlockCellFlags);
    typeButton = new Button(type.ToString(false));
    // `type` is read at click time, so a second click starts from the type chosen by the first.
    typeButton->clickCallbacks.push_back([this] {
        if (BaseContainer* root = GetRoot())
            ShowTypeDialog(root, type, TypeDialogBox::kValueType,
                           [this](const bpType* chosen) { SetType(*chosen); });
    });
    grid->AddCell(typeButton, 7, 1, kBlockCellFlags);
    AddOkCancelRow(*this, *column);
    Layout();
}

// Needs `grid` to exist already, so the constructor creates it before the first box.
CheckBox* VarFieldDialogBox::AddBox(const char* labelKey, int32_t row, int32_t bit, int32_t count) {
    auto* box = new CheckBox(GetLanguageText(labelKey));
    box->SetChecked(count & bit);
    grid->AddCell(box, row, 1, kBlockCellFlags);
    return box;
}

// Boxes the constructor did not create are still null here, and ComposeFlags relies on that to
// skip them.
CheckBox* VarFieldDialogBox::Box(Bit bit) const {
    switch (bit) {
    case kStatic:
        return staticBox;
    case kOverride:
        return overrideBox;
    case kVirtual:
        return virtualBox;
    case kOutlet:
        return outletBox;
    case kReadonly:
        return readonlyBox;
    }
    return nullptr;
}

int32_t VarFieldDialogBox::ComposeFlags() const {
    int32_t flags = 0;
    // Built from zero, not from the block's old count: Static and Readonly ticked give 1 | 16 =
    // 17.
    for (const Bit bit : {kStatic, kOverride, kVirtual, kOutlet, kReadonly})
        if (const CheckBox* box = Box(bit); box && box->IsChecked()) flags |= bit;
    return flags;
}

void VarFieldDialogBox::SetType(const bpType& newType) {
    // Copies first, as the argument may belong to the type dialog, which goes away after the pick.
    type = newType;
    typeButton->SetLabel(type.ToString(false));
    // The new label can be wider or narrower than the old one, so the dialog is laid out again.
    Layout();
}

void ApplyVarFieldDialog(VarFieldDialogBox& dialog, bool ok) {
    if (!ok) return;
    const int32_t flags = dialog.ComposeFlags();
    ApplyToBlock(dialog.Getter(), [&](BlockEditor& block) {
        // The type is stored as text that has gone through MakeIdentifier, so it can differ from
        // the label on the button.
        block.record.classText = MakeIdentifier(dialog.Type().ToString(false));
        block.record.funcText = dialog.Name();
        block.record.count = flags;
    });
}

void ShowVarFieldDialog(VarFieldDialogBox* dialog, BaseContainer* root) {
    // Result 1 stands for OK; with any other, ApplyVarFieldDialog returns at once. The handler
    // keeps the raw pointer, so the dialog must live until it has run.
    dialog->ShowModal(root, [dialog](int32_t result) { ApplyVarFieldDialog(*dialog, result == 1); });
    FocusWithTextSelected(*dialog->NameBox());
}
