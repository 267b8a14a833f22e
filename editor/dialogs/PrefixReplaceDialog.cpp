/*
 * Lays out two lists over a shared set of texts and keeps the second in step with the search and
 * replace boxes. A derived dialog hands over its objects and texts through SetContent and supplies
 * the commands and the undo label; the base class decides when they run. The preview is display
 * only: OK asks for the commands anew from the boxes' current texts.
 */
#include "editor/dialogs/PrefixReplaceDialog.h"

#include "editor/dialogs/PrefixReplacement.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "gui/widgets/TextBox.h"

namespace {

// Both lists mirror data held elsewhere, so their rows can be neither edited nor reordered by
// hand.
StringVecDataProvider* PrefixReplaceDialogReadOnlyRows() {
    auto* rows = new StringVecDataProvider;
    rows->editable = false;
    rows->reorderable = false;
    return rows;
}

TextBox* PrefixBox() {
    auto* box = new TextBox;
    box->SetSingleLine();
    return box;
}

} // namespace

// The list boxes are built from the row providers, and members are initialised in the order of
// their declaration, so the providers must stay declared before the lists.
PrefixReplaceDialog::PrefixReplaceDialog(const char* titleKey)
    : Dialog(GetLanguageText(titleKey)), currentRows(PrefixReplaceDialogReadOnlyRows()),
      previewRows(PrefixReplaceDialogReadOnlyRows()), searchBox(PrefixBox()), replaceBox(PrefixBox()),
      currentList(new ListBox(currentRows)), previewList(new ListBox(previewRows)) {
    SetScaledRect({0, 0, 800, 600});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* labels = new AlignSizer;
    column->AddSizer(labels);
    labels->Add(new Label(GetLanguageText("Search")));
    labels->Add(new Label(GetLanguageText("Replace")));
    auto* boxes = new AlignSizer;
    column->AddSizer(boxes);
    boxes->Add(searchBox);
    boxes->Add(replaceBox);
    auto* lists = new AlignSizer;
    column->AddSizer(lists);
    lists->Add(new ScrollPane(currentList));
    lists->Add(new ScrollPane(previewList));
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { Apply(); });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);
    searchBox->textChangedCallbacks.push_back([this] { UpdatePreview(); });
    replaceBox->textChangedCallbacks.push_back([this] { UpdatePreview(); });
}

PrefixReplaceDialog::~PrefixReplaceDialog() = default;

// Both boxes get the same proposal, so the preview starts out equal to the current texts and
// changes once the user edits a box. The texts must be stored first, because the preview is
// computed from the member.
void PrefixReplaceDialog::SetContent(std::vector<TQelObjRef> newObjects, std::vector<std::string> newTexts) {
    objects = std::move(newObjects);
    texts = std::move(newTexts);
    currentRows->SetItems(texts);
    const std::string proposal = ProposeCommonPrefix(texts);
    searchBox->SetText(proposal);
    replaceBox->SetText(proposal);
    UpdatePreview();
}

const std::vector<std::string>& PrefixReplaceDialog::GetPreview() const {
    return previewRows->GetItems();
}

// Rebuilds the rows from the untouched texts on each edit, so replacements do not pile up. Row i
// of the preview belongs to row i of the current texts.
void PrefixReplaceDialog::UpdatePreview() {
    std::vector<std::string> preview;
    preview.reserve(texts.size());
    for (const std::string& text : texts)
        preview.push_back(ReplacePrefix(text, searchBox->GetText(), replaceBox->GetText()));
    previewRows->SetItems(preview);
}

void PrefixReplaceDialog::Apply() {
    RunAsOneUndoStep(ReplacementCommands(searchBox->GetText(), replaceBox->GetText()), UndoLabel());
    Close(1);
}
