// EnumDialogBox: the name and value names of an enum block, edited on a working copy; OK
// (ApplyEnumDialog) writes "class" = name and "func" = the values joined by commas back to the
// block as one undo step.
#pragma once

#include <string>
#include <vector>

#include "editor/blocks/dialogs/BlockGetter.h"
#include "gui/widgets/Dialog.h"

class BaseContainer;
class BlockEditor;
class ListBox;
class StringVecDataProvider;
class TextBox;

class EnumDialogBox : public Dialog {
public:
    // An empty class text of the block's record becomes "enum1" (in memory).
    EnumDialogBox(BlockEditor& block, BlockGetter getter);

    // Appends the new-value box's text made an identifier; an empty text adds nothing.
    void AddValue();
    // Removes the selected row of the value list.
    void RemoveSelectedValue();

    const BlockGetter& Getter() const { return getter; }
    TextBox* NameBox() const { return nameBox; }
    TextBox* NewValueBox() const { return newValueBox; }
    ListBox* ValueList() const { return valueList; }
    const std::vector<std::string>& Values() const { return values; }

private:
    void RefreshList();

    BlockGetter getter;
    std::vector<std::string> values;
    TextBox* nameBox = nullptr;
    TextBox* newValueBox = nullptr;
    StringVecDataProvider* valueRows = nullptr;
    ListBox* valueList = nullptr;
};

// Writes the dialog's name and values into its block when ok.
void ApplyEnumDialog(EnumDialogBox& dialog, bool ok);
// Shows the dialog modal on the root, applying on OK, with the name box focused.
void ShowEnumDialog(EnumDialogBox* dialog, BaseContainer* root);
