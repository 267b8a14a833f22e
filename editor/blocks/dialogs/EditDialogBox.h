// EditDialogBox: one name of a block (a state's name, a loop's or local's variable name) in a
// single-line box. The dialog touches no block: its caller's callback receives the result and
// the text, and ApplyEditedBlockText is the callback that stores it as the block's func text.
#pragma once

#include <functional>
#include <string>

#include "gui/widgets/Dialog.h"

class BaseContainer;
class BlockGetter;
class TextBox;

class EditDialogBox : public Dialog {
public:
    explicit EditDialogBox(const std::string& text);

    TextBox* Box() const { return box; }

private:
    TextBox* box = nullptr;
};

// Shows the dialog modal on the root with its box focused; on closing the callback receives
// whether it was confirmed and a copy of the box's text.
void ShowEditDialog(EditDialogBox* dialog, BaseContainer* root,
                    std::function<void(bool ok, const std::string& text)> callback);
// When ok, the func text of the block the getter finds becomes the text, written back as one
// undo step; nothing when the block left the canvas meanwhile.
void ApplyEditedBlockText(const BlockGetter& getter, bool ok, const std::string& text);
