// The command execution dialog's entry, history and run buttons.
#include "editor/dialogs/DlgExecuteCommand.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/TextBox.h"
#include "script/commands/CommandString.h"

// The list is built on the first call and lasts until the program ends. It is returned by
// reference, so an insertion by one dialog is there for the next one opened.
std::vector<std::string>& ExecutedCommandHistory() {
    static std::vector<std::string> history;
    return history;
}

DlgExecuteCommand::DlgExecuteCommand() : Dialog("") {
    SetScaledRect({0, 0, 700, 260});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);

    auto* commandRow = new AlignSizer;
    column->AddSizer(commandRow);
    commandRow->Add(new Label(GetLanguageText("Command")));
    commandRow->Add(new EmptySpace(8, 1));
    commandBox = new TextBox;
    commandBox->SetSingleLine();
    commandBox->SetTooltip(GetLanguageText("ExecuteCommandTip"));
    commandRow->Add(commandBox);
    // The history fills the entry; the entry is what runs.
    history = new ComboBox;
    // The index is checked before use, so a change that leaves nothing selected keeps the typed
    // text.
    history->OnSelectionChanged.push_back([this](int32_t index) {
        if (index >= 0 && index < history->GetCount()) commandBox->SetText(history->GetItem(index).text);
    });
    commandRow->Add(history);
    // Copies the entries as they are now; commands added to the shared history later by another
    // dialog do not appear in this list.
    for (const std::string& command : ExecutedCommandHistory())
        history->Append(command);

    auto* checkRow = new AlignSizer;
    column->AddSizer(checkRow);
    auto* showResult = new CheckBox(GetLanguageText("ExecuteCommandShowResult"));
    showResult->SetChecked(true);
    checkRow->Add(showResult);

    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    detailsButton = new Button(GetLanguageText("ExecuteCommandShowDetails"));
    detailsButton->clickCallbacks.push_back([this] { ToggleDetails(); });
    buttons->Add(detailsButton);
    auto* run = new Button(GetLanguageText("ExecuteCommandDo"));
    run->clickCallbacks.push_back([this] { Run(); });
    // Both run buttons are enabled by the presence of text in the entry, the same test Run makes
    // for itself.
    run->enableCondition = {[this] { return HasCommand(); }, true};
    buttons->Add(run);
    auto* runAndClose = new Button(GetLanguageText("ExecuteCommandDoAndClose"));
    runAndClose->clickCallbacks.push_back([this] { RunAndClose(); });
    runAndClose->enableCondition = {[this] { return HasCommand(); }, true};
    buttons->Add(runAndClose);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel);

    auto* results = new GridSizer;
    column->AddSizer(results);
    results->AddCell(resultLabel = new Label(GetLanguageText("ExecuteCommandResult")), 0, 0, 0);
    results->AddCell(resultBox = new TextBox, 1, 0, 0);
    results->AddCell(logLabel = new Label(GetLanguageText("Log")), 2, 0, 0);
    results->AddCell(logBox = new TextBox, 3, 0, 0);
    // The four parts start hidden and are always switched together, since ToggleDetails reads the
    // state of resultLabel alone.
    for (Component* part : std::initializer_list<Component*>{resultLabel, resultBox, logLabel, logBox})
        part->Show(false);

    // Callers may replace this handler, for example to collect failures without a window. The
    // default shows nothing while the dialog has no root. It must not be left empty, because Run
    // calls it unchecked.
    reportFailure = [this](const std::string& text, const std::string& title) {
        if (BaseContainer* root = GetRoot())
            (new MessageDialog(text, title, false))->ShowModalDefaultSize(root, nullptr);
    };
}

DlgExecuteCommand::~DlgExecuteCommand() = default;

void DlgExecuteCommand::ToggleDetails() {
    const bool show = !resultLabel->IsVisible();
    for (Component* part : std::initializer_list<Component*>{resultLabel, resultBox, logLabel, logBox})
        part->Show(show);
    detailsButton->SetLabel(
        GetLanguageText(show ? "ExecuteCommandHideDetails" : "ExecuteCommandShowDetails"));
    // Showing or hiding the parts changes the space they need, so the dialog is arranged again.
    Layout();
}

// The output boxes are cleared before the entry is tested, so old text disappears even when
// nothing runs. An empty entry returns false without a report; a failed command is reported and
// stays in the entry.
bool DlgExecuteCommand::Run() {
    resultBox->SetText("");
    logBox->SetText("");
    if (!HasCommand()) return false;
    if (ExecuteCommandString(Utf8ToWxString(commandBox->GetText()), nullptr, 0, u"")) return true;
    reportFailure(GetLanguageText("ExecuteCommandFailed"), GetLanguageText("ExecuteCommandFailedTitle"));
    return false;
}

// The text is copied before the run, so the history gets what was in the entry at that moment. A
// failure leaves the dialog open. Repeats are kept: "a", "b" and "a" run in turn give a, b, a.
void DlgExecuteCommand::RunAndClose() {
    const std::string command = commandBox->GetText();
    if (!Run()) return;
    history->Insert(command, 0);
    ExecutedCommandHistory().insert(ExecutedCommandHistory().begin(), command);
    Close(1);
}

// Only an empty entry counts as no command; a single blank is enough to enable the run buttons.
bool DlgExecuteCommand::HasCommand() const {
    return !commandBox->GetText().empty();
}
