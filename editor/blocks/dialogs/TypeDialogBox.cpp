/*
 * Collects the types a mode allows, narrows them by the filter text and hands the accepted one to
 * `onResult`. Refill keeps the list's rows and `shown` in step, so a row number is also an index
 * into `shown`. Selecting a row copies that entry into `working`, and both ways of accepting,
 * Confirm and DoubleClicked, pass out a pointer to `working` after HasPick has agreed.
 */
#include "editor/blocks/dialogs/TypeDialogBox.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/dialogs/BlockDialogParts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// By name only: the block tables may be rebuilt while the dialog is open.
bpType TypeDialogBoxClassType(const ClassDef* cls) {
    return bpType(TypeKind::Class, false, cls->symbol);
}

// Every type the dialog offers in the mode, in list order.
std::vector<bpType> TypeChoices(int32_t mode) {
    std::vector<bpType> choices;
    if (mode == TypeDialogBox::kReturnType) choices.push_back(VoidType);
    for (const bpType* basic :
         {&BoolType, &IntType, &CharType, &FloatType, &DoubleType, &LongType, &StringType})
        choices.push_back(*basic);
    // Sorts one group at a time, so the declared classes stay ahead of the library's. The string
    // views make it compare the names' characters, not their addresses.
    const auto addSorted = [&choices](std::vector<bpType> classes) {
        std::sort(classes.begin(), classes.end(), [](const bpType& a, const bpType& b) {
            return std::string_view(GetSymbolName(a.symbol)) < std::string_view(GetSymbolName(b.symbol));
        });
        choices.insert(choices.end(), classes.begin(), classes.end());
    };
    std::vector<bpType> declared;
    BlockClassTable().ForEach([&](int16_t, ClassDef* cls) {
        if (*GetSymbolName(cls->symbol)) declared.push_back(TypeDialogBoxClassType(cls));
    });
    addSorted(std::move(declared));
    std::vector<bpType> library;
    LibraryClassMap().ForEach([&](int16_t, ClassDef* cls) {
        const std::string name = GetSymbolName(cls->symbol);
        // Drops nameless classes and templates: a class with template parameters fails the second
        // test, a name such as "List<int>" fails the last.
        if (!name.empty() && cls->templateParams.empty() && name.find_first_of("<[") == std::string::npos)
            library.push_back(TypeDialogBoxClassType(cls));
    });
    addSorted(std::move(library));
    return choices;
}

} // namespace

TypeDialogBox::TypeDialogBox(const bpType& edited, int32_t mode)
    : Dialog(""), working(Unresolved(edited)), mode(mode) {
    SetTitle("Type");
    AlignSizer* column = ContentColumn(*this);
    filter = new TextBox;
    filter->SetSingleLine();
    filter->textChangedCallbacks.push_back([this] { Refill(); });
    column->Add(filter);
    rows = ReadOnlyRows();
    // A row out of range, such as -1 for no selection, leaves `working` at its earlier type.
    rows->selectionCallbacks.push_back([this](int64_t row) {
        if (row >= 0 && row < int64_t(shown.size())) working = shown[size_t(row)];
    });
    list = new ListBox(rows);
    list->EnableDoubleClick();
    list->Bind(kEventDoubleClick, [this](Event*) {
        DoubleClicked();
        return true;
    });
    column->Add(new ScrollPane(list));
    AddOkCancelRow(*this, *column, [this] { Confirm(); });
    // Comes last because Refill uses `filter`, `rows` and `list`, which must all exist by now.
    Refill();
}

void TypeDialogBox::Refill() {
    const std::string needle = Lower(filter->GetText());
    shown.clear();
    std::vector<std::string> texts;
    // An empty filter is found at position 0 of every text, so it keeps all choices. The filter
    // "IN" is lowered to "in" and keeps both "int" and "string".
    for (bpType& choice : TypeChoices(mode)) {
        std::string text = choice.ToString(false);
        if (Lower(text).find(needle) == std::string::npos) continue;
        texts.push_back(std::move(text));
        shown.push_back(std::move(choice));
    }
    rows->SetItems(texts);
    // The old row number would now point at a different choice. HasPick stays false until a row is
    // selected again, though `working` still holds the last pick.
    list->ClearSelection();
    list->InvalidateItem(-1);
}

bool TypeDialogBox::HasPick() const {
    // Asks the list, because `working` can't tell: it holds the edited type from the start.
    const int64_t row = list->GetSelection();
    return row >= 0 && row < int64_t(shown.size());
}

void TypeDialogBox::Confirm() {
    if (!HasPick()) return;
    // Runs before Close, while `working` surely exists. A receiver that needs the type later must
    // copy it.
    if (onResult) onResult(&working);
    Close(1);
}

void TypeDialogBox::DoubleClicked() {
    if (!HasPick()) return;
    if (onResult) onResult(&working);
    BaseContainer* root = GetRoot();
    if (!root) return;
    // Off the root at once, without the close animation; deleted after the event that runs here.
    AddReference();
    // The reference taken above spans both calls, so `this` stays valid for DeleteLater even if
    // ClosePopup drops the root's hold on it.
    root->ClosePopup(this);
    root->DeleteLater(this);
    ReleaseReference();
}

void ShowTypeDialog(BaseContainer* root, const bpType& edited, int32_t mode,
                    std::function<void(const bpType* type)> onResult) {
    auto* dialog = new TypeDialogBox(edited, mode);
    dialog->onResult = std::move(onResult);
    // Sized first: the modal show centres the dialog in the root, keeping its size.
    const float scale = GetUiScale();
    // `root` must not be null. At a scale of 1.5 in a root 1000 high the dialog becomes 1200 by
    // 900.
    dialog->SetRect({0, 0, 800 * scale, 0.9f * root->GetRect().height});
    // The close result is ignored, since a pick travels through `onResult` and a cancel reports
    // nothing.
    dialog->ShowModal(root, [](int32_t) {});
    // The author types the type's name at once, as in the block chooser.
    dialog->FilterBox()->SetFocus();
}
