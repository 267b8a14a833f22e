/*
 * Chooses a dialog from the block's kind and the hit code, builds it and shows it on the given
 * root. Every dialog gets a BlockGetter, made from the block's object and the canvas, with which
 * to find the block again later. A false result means that nothing was opened.
 */
#include "editor/blocks/dialogs/BlockDialogOpener.h"

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/blocks/dialogs/BlockGetter.h"
#include "editor/blocks/dialogs/ClassDialogBox.h"
#include "editor/blocks/dialogs/CommentDialogBox.h"
#include "editor/blocks/dialogs/EditDialogBox.h"
#include "editor/blocks/dialogs/EnumDialogBox.h"
#include "editor/blocks/dialogs/FunctionDialogBox.h"
#include "editor/blocks/dialogs/VarFieldDialogBox.h"
#include "script/orvex/blocks/BlockInfo.h"

namespace {

// The block joined to the function's input pin 0 (its class, or a field it accesses).
const BlockEditor* OwnerOf(const BlocksEditor& canvas, const BlockEditor& function) {
    // Null when nothing is joined to pin 0, and also when the joined block can no longer be found;
    // the caller treats both alike.
    for (const BlockConnection& connection : function.record.inputConnections)
        if (connection.pin == 0) return canvas.Find(connection.other);
    return nullptr;
}

void ShowNameDialog(BlocksEditor& canvas, BlockEditor& block, BaseContainer* root) {
    const BlockGetter getter(block.object, canvas);
    // The getter is captured by value, so the callback does not depend on this function's locals
    // or on the block reference.
    ShowEditDialog(new EditDialogBox(block.record.funcText), root,
                   [getter](bool ok, const std::string& text) { ApplyEditedBlockText(getter, ok, text); });
}

} // namespace

bool OpenBlockDialog(BlocksEditor& canvas, BlockEditor& block, int32_t hitCode, BaseContainer* root) {
    const BlockGetter getter(block.object, canvas);
    const bool header = hitCode == kHitBody;
    switch (block.record.kind) {
    case BlockClass:
        if (!header) return false;
        ShowClassDialog(new ClassDialogBox(block, getter), root);
        return true;
    case BlockEnum:
        if (!header) return false;
        ShowEnumDialog(new EnumDialogBox(block, getter), root);
        return true;
    case BlockComment:
        // Unlike the other kinds, a comment box opens its dialog from any spot the hit test
        // recognizes, not just from the body.
        if (hitCode == -1) return false;
        ShowCommentDialog(new CommentDialogBox(block, getter), root);
        return true;
    case BlockState:
        if (!header) return false;
        ShowNameDialog(canvas, block, root);
        return true;
    case BlockForeach:
    case BlockLocalVariable:
        // For these two kinds only the row with the variable's name opens the dialog; a hit on the
        // body does nothing.
        if (hitCode != kHitVariableName) return false;
        ShowNameDialog(canvas, block, root);
        return true;
    case BlockMethod: {
        if (!header) return false;
        const BlockEditor* owner = OwnerOf(canvas, block);
        if (owner && owner->record.kind == BlockField) return false; // a field's accessor
        // A method joined to no owner gets an empty class name, as a function declaration does
        // below.
        ShowFunctionDialog(new FunctionDialogBox(block, owner ? owner->record.classText : "", getter), root);
        return true;
    }
    case BlockFunctionDeclaration:
        if (!header) return false;
        ShowFunctionDialog(new FunctionDialogBox(block, "", getter), root);
        return true;
    case BlockField:
    case BlockVariable:
        if (!header) return false;
        ShowVarFieldDialog(new VarFieldDialogBox(block, getter), root);
        return true;
    default:
        return false;
    }
}
