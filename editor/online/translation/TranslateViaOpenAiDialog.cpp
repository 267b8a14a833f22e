/*
 * Shows a translation run and leaves the work to it. Draw polls the run, the run calls changed
 * when its log or state moves on, and ShowRun then refreshes the bar, the list and the buttons.
 * The list takes its rows from the run's log through the DataProvider methods.
 */
#include "editor/online/translation/TranslateViaOpenAiDialog.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/ScrollPane.h"

TranslateViaOpenAiDialog::TranslateViaOpenAiDialog(std::vector<TQelObjRef> texts, const TQelObjRef& source,
                                                   const TQelObjRef& target)
    : Dialog(""), bar(new ProgressBar), list(new ListBox(this)), ok(new Button(GetLanguageText("OK"))),
      cancel(new Button(GetLanguageText("Cancel"))), run(std::move(texts), source, target) {
    reorderable = false;
    editable = false;
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(bar);
    column->Add(new ScrollPane(list));
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    buttons->Add(ok);
    buttons->Add(cancel);
    ok->SetEnabled(false);
    ok->clickCallbacks.push_back([this] { Close(true); });
    // Cancel does not close the dialog: the stopped run enables OK, and the log can still be read.
    cancel->clickCallbacks.push_back([this] { run.Cancel(); });
    run.changed = [this] { ShowRun(); };
    // This has to stay last: a run that stops at once already calls ShowRun from here, and the OK
    // button it enables must not be switched off again.
    run.SendNextBatch();
}

// Neither the list nor the run may call back once this body ends, as the members they would reach
// are then being destroyed.
TranslateViaOpenAiDialog::~TranslateViaOpenAiDialog() {
    list->SetDataProvider(nullptr);
    run.changed = nullptr;
}

void TranslateViaOpenAiDialog::Draw() {
    Dialog::Draw();
    run.Poll();
}

uint64_t TranslateViaOpenAiDialog::GetCount(bool) {
    return run.GetLog().size();
}

const char* TranslateViaOpenAiDialog::GetText(uint64_t row) {
    return row < run.GetLog().size() ? run.GetLog()[row].c_str() : "";
}

void TranslateViaOpenAiDialog::ShowRun() {
    bar->SetValue(run.GetProgress());
    list->InvalidateItem(-1);
    const bool running = run.GetState() == TranslationRun::State::Running;
    ok->SetEnabled(!running);
    cancel->SetEnabled(running);
    if (run.GetState() == TranslationRun::State::Finished) Close(true);
}
