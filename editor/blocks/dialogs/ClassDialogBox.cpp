/*
 * Edits a class block's name, superclass and interfaces in the dialog and stores them on OK. The
 * constructor splits the block's func text into superclass and interfaces, builds the widgets and
 * fills them through RefreshLists, which reads the class tables afresh. Adding or removing an
 * interface changes the interfaces vector first and then calls RefreshLists, so the widgets follow
 * the vector. ApplyClassDialog joins the parts in the order the constructor splits them,
 * superclass first.
 */
#include "editor/blocks/dialogs/ClassDialogBox.h"

#include <algorithm>

#include "editor/blocks/BlockEditor.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/dialogs/BlockDialogParts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// The bases the compiler gives the state machines it makes of suspending functions and
// sequences; a script writer names them as return types, never as a superclass.
bool IsStateMachineBase(int16_t symbol) {
    return symbol == SymCoroutine || symbol == SymCoroutineVoid || symbol == SymEnumerable ||
           symbol == SymEnumerator;
}

// Classes a block class may derive from: no interface, no template nor instance of one, no
// native value class, no state-machine base.
bool CanBeSuperclass(const ClassDef& cls) {
    return !cls.isInterface && cls.templateParams.empty() && !cls.templateOrigin && cls.structSize == 0 &&
           !IsStateMachineBase(cls.symbol);
}

bool HasConstructor(const ClassDef& cls) {
    // The constructors pointer can be null, so it is tested first; an empty function list counts
    // as no constructor too.
    return cls.constructors && !cls.constructors->functions.empty();
}

bool EndsWithBracket(const std::string& name) {
    return !name.empty() && name.back() == ']';
}

} // namespace

ClassDialogBox::ClassDialogBox(BlockEditor& block, BlockGetter getter) : Dialog(""), getter(getter) {
    // "Base,IA,IB" gives the superclass "Base" and the interfaces "IA" and "IB". An empty text
    // still yields one empty part, so front() has an element to read.
    interfaces = SplitAtCommas(block.record.funcText);
    superclass = interfaces.front();
    interfaces.erase(interfaces.begin());
    SetTitle("Class");

    AlignSizer* column = ContentColumn(*this);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    grid->AddCell(new Label("Name"), 0, 0, kBlockCellFlags);
    // A reference, so the default name lands in the block's record at once, before OK or Cancel.
    std::string& name = block.record.classText;
    if (name.empty() || name == "interface") name = "class1";
    nameBox = ConfirmingNameBox(*this, name);
    grid->AddCell(nameBox, 0, 1, kBlockCellFlags);
    grid->AddCell(new Label("Superclass"), 1, 0, kBlockCellFlags);
    superclassBox = new ComboBox;
    superclassBox->OnSelectionChanged.push_back(
        [this](int32_t index) { superclass = superclassBox->GetItem(index).text; });
    grid->AddCell(superclassBox, 1, 1, kBlockCellFlags);

    interfaceBox = new ComboBox;
    // From here on this local hides the member of the same name. RefreshLists fills the rows from
    // the member vector, not from this.
    const EditedList interfaces = AddEditedList(*column, "Interfaces", interfaceBox, [this] { AddSelectedInterface(); },
                                                [this] { RemoveSelectedInterface(); });
    interfaceRows = interfaces.rows;
    interfaceList = interfaces.list;
    AddOkCancelRow(*this, *column);
    // Must come last: it uses both combo boxes and the rows and list taken over just above.
    RefreshLists();
}

namespace {

// The names one class table offers, sorted: its own order is the order of its hash.
template <class Table, class Offers> std::vector<std::string> SortedNames(Table& table, Offers offers) {
    std::vector<std::string> names;
    // Null table entries are skipped, and the names are copied out, so the result does not depend
    // on the table afterwards.
    table.ForEach([&](auto, ClassDef* cls) {
        if (cls && offers(*cls)) names.emplace_back(GetSymbolName(cls->symbol));
    });
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void ClassDialogBox::RefreshLists() {
    superclassBox->Clear();
    interfaceBox->Clear();
    superclassBox->Append("object");
    // Entries carry names only: the block class table may be rebuilt while the dialog is open.
    const auto offer = [this](const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            superclassBox->Append(name);
            // The entry just appended is the last one: "object" has index 0, so the first name
            // offered gets index 1. A superclass that no table offers matches nothing here.
            if (name == superclass) superclassBox->SetSelection(superclassBox->GetCount() - 1);
        }
    };
    offer(SortedNames(BlockClassTable(),
                      [](const ClassDef& cls) { return CanBeSuperclass(cls) && *GetSymbolName(cls.symbol); }));
    // Library classes must also have a constructor, and names ending in "]" are left out. Each
    // table is sorted on its own, so the box shows block, library and primitive classes as three
    // sorted runs.
    offer(SortedNames(LibraryClassMap(), [](const ClassDef& cls) {
        return CanBeSuperclass(cls) && HasConstructor(cls) && !EndsWithBracket(GetSymbolName(cls.symbol));
    }));
    offer(SortedNames(PrimitiveClassMap(),
                      [](const ClassDef& cls) { return CanBeSuperclass(cls) && !cls.noSource; }));
    const auto isInterface = [](const ClassDef& cls) { return cls.isInterface; };
    for (const auto& names :
         {SortedNames(BlockClassTable(), isInterface), SortedNames(LibraryClassMap(), isInterface),
          SortedNames(PrimitiveClassMap(), isInterface)})
        for (const std::string& name : names) interfaceBox->Append(name);
    interfaceRows->SetItems(interfaces);
    interfaceList->InvalidateItem(-1);
}

void ClassDialogBox::AddSelectedInterface() {
    if (interfaceBox->GetSelection() < 0) return;
    // The name may refer to text inside the combo box, which RefreshLists clears, so push_back has
    // to copy it before that call.
    const std::string& name = interfaceBox->GetSelectedItem().text;
    if (std::find(interfaces.begin(), interfaces.end(), name) == interfaces.end()) interfaces.push_back(name);
    RefreshLists();
}

void ClassDialogBox::RemoveSelectedInterface() {
    const int64_t row = interfaceList->GetSelection();
    // A negative row means that nothing is selected. Rows and vector elements share their order,
    // so the row number serves directly as the index to erase.
    if (row < 0 || row >= int64_t(interfaces.size())) return;
    interfaces.erase(interfaces.begin() + row);
    RefreshLists();
}

void ApplyClassDialog(ClassDialogBox& dialog, bool ok) {
    if (!ok) return;
    ApplyToBlock(dialog.Getter(), [&dialog](BlockEditor& block) {
        block.record.classText = dialog.NameBox()->GetText();
        const std::vector<std::string>& interfaces = dialog.Interfaces();
        // Without interfaces no comma is written: "Base," would be read back as "Base" plus one
        // interface with an empty name.
        block.record.funcText =
            interfaces.empty() ? dialog.Superclass() : dialog.Superclass() + "," + JoinWithCommas(interfaces);
    });
}

void ShowClassDialog(ClassDialogBox* dialog, BaseContainer* root) {
    // The result arrives through the callback: 1 comes from the OK button or Enter in the name
    // box, and any other value, such as Cancel's 0, leaves the block's texts as they are.
    dialog->ShowModal(root, [dialog](int32_t result) { ApplyClassDialog(*dialog, result == 1); });
    FocusWithTextSelected(*dialog->NameBox());
}
