/*
 * Builds a form over the stored translation settings and writes it back on request. The
 * constructor reads the settings once, fills the three boxes and keeps pointers to them; Confirm
 * stores their texts together and closes with 1, while Cancel closes with 0. A change made to
 * these three values elsewhere while the dialog is open is therefore overwritten by OK.
 */
#include "editor/online/translation/TranslateOptionsDialog.h"

#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PageLabels.h"
#include "editor/online/translation/TranslationSettings.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextBox.h"

namespace {

TextBox* OneLineBox(const std::string& text) {
    auto* box = new TextBox;
    box->SetSingleLine();
    box->SetText(text);
    return box;
}

} // namespace

TranslateOptionsDialog::TranslateOptionsDialog() : Dialog(GetLanguageText("Options")) {
    const TranslationSettings stored = ReadTranslationSettings();
    keyBox = OneLineBox(stored.key);
    keyBox->SetMasked();
    modelBox = OneLineBox(stored.model);
    promptBox = new TextBox;
    promptBox->EnableWordWrap();
    promptBox->SetText(stored.prompt);

    SetAutoHeight();
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    // The grid gets this pane and not promptBox itself, so that a long prompt scrolls within a
    // fixed height; promptBox remains the pointer Confirm reads from.
    auto* promptPane = new ScrollPane(promptBox);
    promptPane->SetPreferredSize(kUnsetSize, 50);
    const struct {
        const char* label;
        Component* field;
    } rows[] = {{"OpenAI Api Key", keyBox}, {"Model", modelBox}, {"Prompt", promptPane}};
    for (int32_t row = 0; row < 3; ++row) {
        grid->AddCell(PageValueLabel(rows[row].label), row, 0, 0);
        grid->AddCell(rows[row].field, row, 1, 0);
    }
    // keyNote stays null when this is false, so a user of GetKeyNote has to test it.
    if (TranslationKeyInSettingsFile()) {
        keyNote = new Label(GetLanguageText("TranslateKeyInSettingsFile"));
        keyNote->EnableWordWrap();
        column->Add(keyNote);
    }
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    ok = new Button(GetLanguageText("OK"));
    ok->clickCallbacks.push_back([this] { Confirm(); });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);
}

TranslateOptionsDialog::~TranslateOptionsDialog() = default;

void TranslateOptionsDialog::Confirm() {
    WriteTranslationSettings(keyBox->GetText(), modelBox->GetText(), promptBox->GetText());
    Close(1);
}
