// FunctionDialogBox: a function or event declaration block: its kind (function, constructor,
// destructor, static constructor), "Static" and "Virtual", name, parameter names and types and
// return type, edited on a working copy whose argument grid is rebuilt after every change.
// OK (ApplyFunctionDialog) writes the signature, name, flags and names back as one undo step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/blocks/dialogs/BlockGetter.h"
#include "gui/widgets/Dialog.h"
#include "script/orvex/compiler/bpType.h"

class BaseContainer;
class BlockEditor;
class Button;
class CheckBox;
class ComboBox;
class GridSizer;
class Label;
class TextBox;

class FunctionDialogBox : public Dialog {
public:
    enum Entry { kFunction = 0, kConstructor = 1, kDestructor = 2, kStaticConstructor = 3 };
    static constexpr int32_t kStatic = 1;
    static constexpr int32_t kVirtual = 4;
    // The grid row of parameter 0; the return type and "Add Arg" follow the last parameter.
    static constexpr int32_t kFirstArgumentRow = 6;

    // className: the class the function belongs to (the receiver's type).
    FunctionDialogBox(const BlockEditor& block, const std::string& className, BlockGetter getter);

    // Rebuilds the argument grid from the working copy (its previous controls are deleted later).
    void RebuildArguments();
    void OnKindSelected(int32_t entry);
    void OnStaticToggled(bool on);
    void OnVirtualToggled(bool on);
    // Inserts an int parameter "a" before the return type.
    void AddArgument();
    void RemoveArgument(size_t index);

    const BlockGetter& Getter() const { return getter; }
    const std::string& Name() const { return name; }
    int32_t Flags() const { return flags; }
    const std::vector<std::string>& Names() const { return names; }
    const bpType& Signature() const { return signature; }
    bool IsEvent() const { return isEvent; }
    ComboBox* KindBox() const { return kindBox; }
    GridSizer* Arguments() const { return arguments; }
    // Null while the grid has none (destructor and static constructor).
    TextBox* NameBox() const { return nameBox; }
    CheckBox* StaticBox() const { return staticBox; }
    CheckBox* VirtualBox() const { return virtualBox; }

private:
    bpType ClassType() const;
    // Takes the receiver out (static) or puts it back, without rebuilding.
    void SetStatic(bool on);
    void AddArgumentRow(size_t index);
    // Opens the type list on the parameter's type (the last index: the return type).
    void ChooseType(Button* button, size_t index, int32_t mode);
    void SetArgumentType(size_t index, const bpType& type);
    void SetReturnType(const bpType& type);

    BlockGetter getter;
    bool isEvent;
    int32_t flags;
    std::string name;
    std::vector<std::string> names;
    bpType signature;
    std::string className;
    Label* kindLabel = nullptr;
    ComboBox* kindBox = nullptr;
    GridSizer* arguments = nullptr;
    TextBox* nameBox = nullptr;
    CheckBox* staticBox = nullptr;
    CheckBox* virtualBox = nullptr;
    bool kindHandlerRunning = false;
    int32_t builds = 0;
};

// Writes the dialog's working copy into its block when ok.
void ApplyFunctionDialog(FunctionDialogBox& dialog, bool ok);
// Shows the dialog modal on the root, applying on OK, with the name box (when there is one)
// focused.
void ShowFunctionDialog(FunctionDialogBox* dialog, BaseContainer* root);
