#include "editor/blocks/dialogs/TypeDialogBox.h"

#include <algorithm>
#include <cctype>
#include <string>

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
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bpType ClassType(ClassDef* cls) {
    bpType type(TypeKind::Class, false, cls->symbol);
    type.classDef = cls;
    return type;
}

// Every type the dialog offers in the mode, in list order.
std::vector<bpType> TypeChoices(int32_t mode) {
    std::vector<bpType> choices;
    if (mode == TypeDialogBox::kReturnType) choices.push_back(VoidType);
    for (const bpType* basic : {&BoolType, &IntType, &CharType, &FloatType, &DoubleType, &LongType, &StringType})
        choices.push_back(*basic);
    choices.push_back(bpType(TypeKind::Class, false, SymObject));
    BlockClassTable().ForEach([&](int16_t, ClassDef* cls) {
        if (*GetSymbolName(cls->symbol)) choices.push_back(ClassType(cls));
    });
    BuiltinClasses().ForEach([&](int16_t, ClassDef* cls) {
        const std::string name = GetSymbolName(cls->symbol);
        if (!name.empty() && cls->templateParams.empty() && name.find_first_of("<[") == std::string::npos)
            choices.push_back(ClassType(cls));
    });
    return choices;
}

} // namespace

TypeDialogBox::TypeDialogBox(const bpType& edited, int32_t mode) : Dialog(""), working(edited), mode(mode) {
    SetTitle("Type");
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    filter = new TextBox;
    filter->SetSingleLine();
    filter->textChangedCallbacks.push_back([this] { Refill(); });
    column->Add(filter);
    rows = new StringVecDataProvider;
    rows->editable = false;
    rows->reorderable = false;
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
    Refill();
}

void TypeDialogBox::Refill() {
    const std::string needle = Lower(filter->GetText());
    shown.clear();
    std::vector<std::string> texts;
    for (bpType& choice : TypeChoices(mode)) {
        std::string text = choice.ToString(false);
        if (Lower(text).find(needle) == std::string::npos) continue;
        texts.push_back(std::move(text));
        shown.push_back(std::move(choice));
    }
    rows->SetItems(texts);
    list->ClearSelection();
    list->InvalidateItem(-1);
}

bool TypeDialogBox::HasPick() const {
    const int64_t row = list->GetSelection();
    return row >= 0 && row < int64_t(shown.size());
}

void TypeDialogBox::Confirm() {
    if (!HasPick()) return;
    if (onResult) onResult(&working);
    Close(1);
}

void TypeDialogBox::DoubleClicked() {
    if (!HasPick()) return;
    if (onResult) onResult(&working);
    BaseContainer* root = GetRoot();
    if (!root) return;
    root->ClosePopup(this);
    root->DeleteLater(this);
}

void ShowTypeDialog(BaseContainer* root, const bpType& edited, int32_t mode,
                    std::function<void(const bpType* type)> onResult) {
    auto* dialog = new TypeDialogBox(edited, mode);
    dialog->onResult = std::move(onResult);
    dialog->ShowModal(root, [](int32_t) {});
    const float scale = GetUiScale();
    dialog->SetRect({0, 0, 800 * scale, 0.9f * root->GetRect().height});
    dialog->Layout();
}
