/*
 * Edits the kind, flags, name, parameters and return type of a function or event block on a
 * working copy. The methods expect signature.typeArgs to hold one type for each entry of names,
 * followed by the return type, so the two lists must change together. Changes of kind, flags or
 * parameter count end in RebuildArguments, which recreates the argument grid from the working
 * copy. It and OnKindSelected call each other, with kindHandlerRunning and builds preventing
 * endless or double building. ApplyFunctionDialog copies the result to the block on OK.
 */
#include "editor/blocks/dialogs/FunctionDialogBox.h"

#include <iterator>

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlockMemberNames.h"
#include "editor/blocks/dialogs/BlockDialogParts.h"
#include "editor/blocks/dialogs/TypeDialogBox.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// In the order of the entries' numbers.
const char* const kKindKeys[] = {"BlockFunction", "BlockConstructor", "BlockDestructor", "BlockStaticConstructor"};

// Decides whether OnKindSelected may keep the present signature for a constructor or has to start
// from an empty one.
bool IsFunctionSignature(TypeKind kind) {
    return kind == TypeKind::FuncPtr || kind == TypeKind::MemFuncPtr || kind == TypeKind::Func;
}

} // namespace

// The working copy is complete before any widget exists. RebuildArguments comes last because it
// selects a kind, which needs the filled kindBox, its callback and the arguments grid.
FunctionDialogBox::FunctionDialogBox(const BlockEditor& block, const std::string& className,
                                     BlockGetter getter)
    : Dialog(""), getter(getter), isEvent(block.record.kind == BlockFunctionDeclaration),
      flags(block.record.count), name(block.record.funcText), names(block.record.names),
      signature(Unresolved(block.record.classType)), className(className) {
    if (signature.kind == TypeKind::Void || signature.kind == TypeKind::Any) {
        // No signature yet. The receiver's class is the one the event belongs to; an event
        // opened without a class gets no receiver: a class type without a name would make a
        // type text that never reads back.
        if (isEvent && className.empty()) {
            signature = bpType::InitWithElement(TypeKind::FuncPtr, VoidType);
        } else {
            // The name and the type go in as a pair: names gains "this", and typeArgs becomes the
            // class followed by void, the return type.
            names.push_back("this");
            signature = bpType::InitWith2(TypeKind::FuncPtr, ClassType(), VoidType);
        }
    }
    SetTitle(GetLanguageText("BlockFunctionTitle"));
    AlignSizer* column = ContentColumn(*this);
    auto* top = new GridSizer;
    column->AddSizer(top);
    kindLabel = new Label(GetLanguageText("BlockFunctionKind"));
    top->AddCell(kindLabel, 0, 0, kBlockCellFlags);
    kindBox = new ComboBox;
    for (size_t i = 0; i < std::size(kKindKeys); ++i)
        kindBox->Append(GetLanguageText(kKindKeys[i]));
    kindBox->OnSelectionChanged.push_back([this](int32_t entry) { OnKindSelected(entry); });
    top->AddCell(kindBox, 0, 1, kBlockCellFlags);
    arguments = new GridSizer;
    column->AddSizer(arguments);
    AddOkCancelRow(*this, *column);
    RebuildArguments();
}

bpType FunctionDialogBox::ClassType() const {
    return bpType(TypeKind::Class, false, InternSymbol(className));
}

// Runs in two passes for anything but a constructor. For the name "foo", the outer call selects
// the function entry, OnKindSelected adjusts the copy and calls back here, and that inner call
// builds the grid. A constructor gets -1 and skips this, so its row is selected further down.
void FunctionDialogBox::RebuildArguments() {
    const int32_t entry = name == ".dtor"    ? kDestructor
                          : name == ".sctor" ? kStaticConstructor
                          : name == ".ctor"  ? -1
                                             : kFunction;
    if (entry >= 0 && !kindHandlerRunning) {
        // The kind handler normalises the working copy for the entry and rebuilds itself.
        const int32_t before = builds;
        kindBox->Select(entry);
        // A changed count means the nested call has already built the grid. If the selection ran
        // no handler, the count is unchanged and this call builds it.
        if (builds != before) return;
    } else if (entry >= 0) {
        // Inside the handler, only the shown entry is brought into line with the name.
        kindBox->SetSelection(entry);
    }
    ++builds;
    arguments->ClearAndDestroy();
    // ClearAndDestroy has just destroyed these widgets. Destructors and static constructors return
    // below without new ones, so nameBox can stay null and users of NameBox() must check it.
    nameBox = nullptr;
    staticBox = virtualBox = nullptr;
    kindLabel->Show(!isEvent);
    kindBox->Show(!isEvent);
    if (entry == kDestructor || entry == kStaticConstructor) {
        Layout();
        return;
    }

    staticBox = new CheckBox(GetLanguageText("Static"));
    staticBox->SetChecked(flags & kStatic);
    staticBox->changeCallbacks.push_back([this](bool on) { OnStaticToggled(on); });
    arguments->AddCell(staticBox, 2, 1, kBlockCellFlags);
    virtualBox = new CheckBox(GetLanguageText("BlockVirtual"));
    virtualBox->SetChecked(flags & kVirtual);
    virtualBox->changeCallbacks.push_back([this](bool on) { OnVirtualToggled(on); });
    arguments->AddCell(virtualBox, 3, 1, kBlockCellFlags);
    arguments->AddCell(new Label(GetLanguageText("BlockMemberName")), 5, 0, kBlockCellFlags);
    // A constructor's stored name is the compiler's; the author reads what it is.
    nameBox = ConfirmingNameBox(*this, ShownMemberName(name));
    // A constructor's box gets no callback, so the shown name cannot replace ".ctor", the text by
    // which the kind is recognised.
    if (name != ".ctor") nameBox->textChangedCallbacks.push_back([this, box = nameBox] { name = box->GetText(); });
    arguments->AddCell(nameBox, 5, 1, kBlockCellFlags);

    if (signature.kind == TypeKind::Class) signature.kind = TypeKind::FuncPtr;
    // With this entry in place, back() is valid and the insertions below have a return type to go
    // in front of.
    if (signature.typeArgs.empty()) signature.typeArgs.push_back(VoidType);
    // Every parameter has a type; a missing one is an int before the return type.
    while (signature.typeArgs.size() < names.size() + 1)
        signature.typeArgs.insert(signature.typeArgs.end() - 1, IntType);
    for (size_t i = 0; i < names.size(); ++i)
        AddArgumentRow(i);

    const auto afterLast = int32_t(kFirstArgumentRow + names.size());
    arguments->AddCell(new Label(GetLanguageText("BlockReturnType")), afterLast, 0, kBlockCellFlags);
    auto* returnButton = new Button(signature.typeArgs.back().ToString(false));
    // An event's return type is fixed, so a click does nothing there. The index is worked out at
    // the click, as the last entry of typeArgs.
    returnButton->clickCallbacks.push_back([this, returnButton] {
        if (!isEvent) ChooseType(returnButton, signature.typeArgs.size() - 1, TypeDialogBox::kReturnType);
    });
    arguments->AddCell(returnButton, afterLast, 1, kBlockCellFlags);
    auto* add = new Button(GetLanguageText("BlockAddArgument"));
    add->clickCallbacks.push_back([this] { AddArgument(); });
    arguments->AddCell(add, afterLast + 1, 0, kBlockCellFlags);

    // Done after all controls exist. A constructor returns its own class, so the return type
    // cannot be edited, and static and virtual do not apply.
    if (name == ".ctor") {
        returnButton->Disable();
        kindBox->SetSelection(kConstructor);
        staticBox->SetChecked(false);
        staticBox->Hide();
        virtualBox->Hide();
        nameBox->Disable();
    }
    if (isEvent) {
        staticBox->Hide();
        virtualBox->Hide();
    }
    Layout();
}

// The callbacks keep the index by value. That holds because adding or removing a parameter
// rebuilds all rows with new indices.
void FunctionDialogBox::AddArgumentRow(size_t index) {
    const auto row = int32_t(kFirstArgumentRow + index);
    arguments->AddCell(new Label(GetLanguageTextWith("BlockArgument", std::to_string(index))), row, 0, kBlockCellFlags);
    auto* typeButton = new Button(signature.typeArgs[index].ToString(false));
    typeButton->clickCallbacks.push_back(
        [this, typeButton, index] { ChooseType(typeButton, index, TypeDialogBox::kValueType); });
    arguments->AddCell(typeButton, row, 1, kBlockCellFlags);
    auto* box = new TextBox;
    box->SetSingleLine();
    box->SetText(names[index]);
    box->textChangedCallbacks.push_back([this, box, index] { names[index] = box->GetText(); });
    arguments->AddCell(box, row, 2, kBlockCellFlags);
    const bool isStatic = flags & kStatic;
    if (index == 0 && !isStatic && !isEvent) {
        // The receiver "this" is fixed.
        typeButton->Disable();
        box->Disable();
    }
    // A static function has no receiver, so its row 0 is an ordinary parameter and can be removed.
    // For an event, row 0 can be edited but not removed.
    if (index > 0 || isStatic) {
        auto* remove = new Button("-");
        remove->clickCallbacks.push_back([this, index] { RemoveArgument(index); });
        arguments->AddCell(remove, row, 3, kBlockCellFlags);
    }
}

void FunctionDialogBox::ChooseType(Button* button, size_t index, int32_t mode) {
    BaseContainer* root = GetRoot();
    if (!root) return;
    ShowTypeDialog(root, signature.typeArgs[index], mode, [this, button, index](const bpType* type) {
        // The last type is the return type: with three types, index 2 sets the return type, while
        // 0 and 1 set parameters. Parameter count and order stay the same, so a new label is
        // enough and the grid is not rebuilt.
        index + 1 == signature.typeArgs.size() ? SetReturnType(*type) : SetArgumentType(index, *type);
        button->SetLabel(type->ToString(false));
        Layout();
    });
}

void FunctionDialogBox::SetArgumentType(size_t index, const bpType& type) {
    // The bound leaves out the last entry, so a parameter index can never overwrite the return
    // type.
    if (index + 1 < signature.typeArgs.size()) signature.typeArgs[index] = type;
}

void FunctionDialogBox::SetReturnType(const bpType& type) {
    signature.typeArgs.back() = type;
}

void FunctionDialogBox::AddArgument() {
    // Inserting before the last entry keeps the return type last: Foo, void becomes Foo, int,
    // void, matching the names "this" and "a".
    signature.typeArgs.insert(signature.typeArgs.end() - 1, IntType);
    names.push_back("a");
    RebuildArguments();
}

void FunctionDialogBox::RemoveArgument(size_t index) {
    // Both lists are checked before either changes, so they cannot get out of step, and the return
    // type is never erased.
    if (index >= names.size() || index + 1 >= signature.typeArgs.size()) return;
    signature.typeArgs.erase(signature.typeArgs.begin() + std::ptrdiff_t(index));
    names.erase(names.begin() + std::ptrdiff_t(index));
    RebuildArguments();
}

// Converts between the two forms by removing or adding the receiver: Foo, int, void with "this",
// "a" becomes int, void with "a", and back. When the flag already has the wanted state nothing
// happens, so the receiver is not removed or added twice.
void FunctionDialogBox::SetStatic(bool on) {
    if (on && !(flags & kStatic)) {
        if (signature.typeArgs.size() > 1) signature.typeArgs.erase(signature.typeArgs.begin());
        if (!names.empty()) names.erase(names.begin());
        // A static function cannot be virtual, so one flag replaces the other.
        flags = (flags & ~kVirtual) | kStatic;
    } else if (!on && (flags & kStatic)) {
        signature.typeArgs.insert(signature.typeArgs.begin(), ClassType());
        names.insert(names.begin(), "this");
        flags &= ~kStatic;
    }
}

void FunctionDialogBox::OnStaticToggled(bool on) {
    SetStatic(on);
    RebuildArguments();
}

void FunctionDialogBox::OnVirtualToggled(bool on) {
    if (on) {
        flags |= kVirtual;
        // Puts the receiver back if the function was static; the virtual flag set above stays, as
        // this path clears only kStatic.
        SetStatic(false);
    } else {
        flags &= ~kVirtual;
    }
    RebuildArguments();
}

void FunctionDialogBox::OnKindSelected(int32_t entry) {
    // Stops a selection change made during the rebuild below from entering the handler again.
    if (kindHandlerRunning) return;
    kindHandlerRunning = true;
    // The default case reads name.front(), which needs a name that is not empty.
    if (name.empty()) name = "f";
    TypeList& types = signature.typeArgs;
    switch (entry) {
    case kConstructor: {
        name = ".ctor";
        if (!IsFunctionSignature(signature.kind)) signature = bpType(TypeKind::FuncPtr);
        // Two types are the minimum, receiver and return type. A lone class type is a return type
        // and does not count as a receiver.
        const bool ownReceiver = types.size() >= 2 && types.front().kind == TypeKind::Class &&
                                 GetSymbolName(types.front().symbol) == className;
        if (!ownReceiver) {
            types.insert(types.begin(), ClassType());
            names.insert(names.begin(), "this");
        }
        // The return type becomes the class itself: Foo, int, void turns into Foo, int, Foo.
        types.back() = ClassType();
        break;
    }
    case kDestructor:
        name = ".dtor";
        // A destructor takes only its receiver, so any other parameters are dropped from the
        // working copy together with their types.
        names = {"this"};
        signature = bpType::InitWith2(TypeKind::MemFuncPtr, ClassType(), VoidType);
        break;
    case kStaticConstructor:
        name = ".sctor";
        names.clear();
        signature = bpType::InitWithElement(TypeKind::FuncPtr, VoidType);
        break;
    default:
        // A leading dot marks the special names, so an ordinary name is kept. A former static
        // constructor has no receiver, and setting kStatic makes the flags agree with that.
        if (name.front() == '.') {
            if (name == ".sctor") flags = kStatic;
            name = "f";
        }
        break;
    }
    // Called while the flag is still set, so RebuildArguments builds directly and does not select
    // the kind through this handler again.
    RebuildArguments();
    kindHandlerRunning = false;
}

void ApplyFunctionDialog(FunctionDialogBox& dialog, bool ok) {
    if (!ok) return;
    ApplyToBlock(dialog.Getter(), [&dialog](BlockEditor& block) {
        block.record.classType = dialog.Signature();
        // The type is stored twice, as an object and as its text; both come from the same
        // signature, so they agree.
        block.record.classText = dialog.Signature().ToString(false);
        block.record.funcText = dialog.Name();
        block.record.count = dialog.Flags();
        block.record.names = dialog.Names();
    });
}

void ShowFunctionDialog(FunctionDialogBox* dialog, BaseContainer* root) {
    dialog->ShowModal(root, [dialog](int32_t result) { ApplyFunctionDialog(*dialog, result == 1); });
    // Destructors and static constructors have no name box to focus.
    if (dialog->NameBox()) FocusWithTextSelected(*dialog->NameBox());
}
