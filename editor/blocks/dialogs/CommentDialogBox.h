// CommentDialogBox: the text and colour of a comment box block; OK (ApplyCommentDialog) writes
// "func" = the text and "color" = the colour picked (red in the lowest byte) back to the block as
// one undo step.
#pragma once

#include <string>

#include "editor/blocks/dialogs/BlockGetter.h"
#include "gui/widgets/Dialog.h"

class BaseContainer;
class BlockEditor;
class ColorPicker;
class GridSizer;
class TextBox;

class CommentDialogBox : public Dialog {
public:
    CommentDialogBox(const BlockEditor& block, BlockGetter getter);

    const BlockGetter& Getter() const { return getter; }
    ColorPicker* Picker() const { return picker; }
    TextBox* CommentBox() const { return commentBox; }
    GridSizer* Grid() const { return grid; }
    const std::string& Text() const { return text; }
    // The block's colour until the user picks another (the picker's own form would shift it).
    int32_t Color() const { return color; }

private:
    BlockGetter getter;
    std::string text;
    int32_t color;
    ColorPicker* picker = nullptr;
    TextBox* commentBox = nullptr;
    GridSizer* grid = nullptr;
};

// Writes the dialog's text and colour into its block when ok.
void ApplyCommentDialog(CommentDialogBox& dialog, bool ok);
// Shows the dialog modal on the root, applying on OK, with the comment box focused.
void ShowCommentDialog(CommentDialogBox* dialog, BaseContainer* root);
