// ClassDialogBox: the name, superclass and interfaces of a class declaration block, edited on a
// working copy; OK (ApplyClassDialog) writes "class" = name and "func" = the superclass and the
// interfaces joined by commas back to the block as one undo step.
#pragma once

#include <string>
#include <vector>

#include "editor/blocks/dialogs/BlockGetter.h"
#include "gui/widgets/Dialog.h"

class BaseContainer;
class BlockEditor;
class ClassDef;
class ComboBox;
class ListBox;
class StringVecDataProvider;
class TextBox;

class ClassDialogBox : public Dialog {
public:
    // An empty or "interface" class text of the block's record becomes "class1" (in memory).
    ClassDialogBox(BlockEditor& block, BlockGetter getter);

    // Refills both combo boxes from the class tables and the list from the interfaces.
    void RefreshLists();
    // Appends the interface selected in its combo box unless it is listed already.
    void AddSelectedInterface();
    // Removes the selected row of the interface list.
    void RemoveSelectedInterface();

    const BlockGetter& Getter() const { return getter; }
    TextBox* NameBox() const { return nameBox; }
    ComboBox* SuperclassBox() const { return superclassBox; }
    ComboBox* InterfaceBox() const { return interfaceBox; }
    ListBox* InterfaceList() const { return interfaceList; }
    const std::string& Superclass() const { return superclass; }
    const std::vector<std::string>& Interfaces() const { return interfaces; }

private:
    BlockGetter getter;
    std::string superclass;
    std::vector<std::string> interfaces;
    TextBox* nameBox = nullptr;
    ComboBox* superclassBox = nullptr;
    ComboBox* interfaceBox = nullptr;
    StringVecDataProvider* interfaceRows = nullptr;
    ListBox* interfaceList = nullptr;
};

// Writes the dialog's name, superclass and interfaces into its block when ok.
void ApplyClassDialog(ClassDialogBox& dialog, bool ok);
// Shows the dialog modal on the root, applying on OK, with the name box focused.
void ShowClassDialog(ClassDialogBox* dialog, BaseContainer* root);
