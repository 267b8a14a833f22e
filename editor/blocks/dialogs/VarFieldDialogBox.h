// VarFieldDialogBox: a field (kind 3) or variable (kind 4) declaration block: its modifier
// boxes, name and type. OK (ApplyVarFieldDialog) writes "class" = the type's text made an
// identifier, "func" = the name and "count" = the flags of the shown boxes as one undo step.
#pragma once

#include <cstdint>
#include <string>

#include "editor/blocks/dialogs/BlockGetter.h"
#include "gui/widgets/Dialog.h"
#include "script/orvex/compiler/bpType.h"

class BaseContainer;
class BlockEditor;
class Button;
class CheckBox;
class GridSizer;
class TextBox;

class VarFieldDialogBox : public Dialog {
public:
    enum Bit { kStatic = 1, kOverride = 2, kVirtual = 4, kOutlet = 8, kReadonly = 16 };

    VarFieldDialogBox(const BlockEditor& block, BlockGetter getter);

    // The count the shown boxes give; bits without a box are 0.
    int32_t ComposeFlags() const;
    void SetType(const bpType& newType);

    const BlockGetter& Getter() const { return getter; }
    const std::string& Name() const { return name; }
    const bpType& Type() const { return type; }
    TextBox* NameBox() const { return nameBox; }
    Button* TypeButton() const { return typeButton; }
    // Null where the block's kind has no such box.
    CheckBox* Box(Bit bit) const;

private:
    CheckBox* AddBox(const char* labelKey, int32_t row, int32_t bit, int32_t count);

    BlockGetter getter;
    std::string name;
    bpType type;
    TextBox* nameBox = nullptr;
    Button* typeButton = nullptr;
    CheckBox* staticBox = nullptr;
    CheckBox* overrideBox = nullptr;
    CheckBox* virtualBox = nullptr;
    CheckBox* outletBox = nullptr;
    CheckBox* readonlyBox = nullptr;
    GridSizer* grid = nullptr;
};

// Writes the dialog's type, name and flags into its block when ok.
void ApplyVarFieldDialog(VarFieldDialogBox& dialog, bool ok);
// Shows the dialog modal on the root, applying on OK, with the name box focused.
void ShowVarFieldDialog(VarFieldDialogBox* dialog, BaseContainer* root);
