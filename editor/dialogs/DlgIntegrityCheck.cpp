/*
 * Runs the integrity check on a worker thread and shows its findings while the dialog itself
 * serves as the list's data provider. Start creates the check and its thread; the thread's
 * messages come back through HandleEvent to OnProgress, which adds a line per status and, on the
 * end message, joins the thread and applies the repairs. The running flag ties this together:
 * while it is set, the dialog cannot close and no second run can start. A repair is simply another
 * full run with one of the two switches on.
 */
#include "editor/dialogs/DlgIntegrityCheck.h"

#include <SDL2/SDL.h>

#include "editor/build/BuildProgress.h"
#include "editor/build/BuildProgressEvent.h"
#include "editor/dialogs/IntegrityCheck.h"
#include "editor/dialogs/IntegrityCheckThread.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "data/game/TQuelvarineGame.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/PostedEvents.h"

namespace {

// The findings' list over the dialog, which owns itself.
class FindingsList : public ListBox {
public:
    explicit FindingsList(DataProvider* dialog) : ListBox(dialog) { ownsProvider = false; }
};

} // namespace

DlgIntegrityCheck::DlgIntegrityCheck() : Dialog(GetLanguageText("IntegrityCheck...")) {
    SetScaledRect({0, 0, 640, 440});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* totalRow = new AlignSizer;
    column->AddSizer(totalRow);
    totalRow->Add(new Label(GetLanguageText("TotalTaskProgress")));
    totalRow->Add(new EmptySpace(8, 1));
    totalRow->Add(new Label("0 %"));
    column->Add(new ProgressBar);
    auto* stepRow = new AlignSizer;
    column->AddSizer(stepRow);
    stepRow->Add(status = new Label(""));
    stepRow->Add(step = new Label("     1"));
    stepRow->Add(slash = new Label("/"));
    stepRow->Add(stepCount = new Label("1     "));
    column->Add(new ProgressBar);
    list = new FindingsList(this);
    column->Add(new ScrollPane(list));
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    buttons->Add(ok = new Button(GetLanguageText("OK")));
    buttons->Add(cancel = new Button(GetLanguageText("Cancel")));
    buttons->Add(clearMissing = new Button(GetLanguageText("Clear Missing Files")));
    buttons->Add(deleteOrphans = new Button(GetLanguageText("Delete Orphaned Objects")));
    for (Button* off : {ok, clearMissing, deleteOrphans})
        off->SetEnabled(false);
    ok->clickCallbacks.push_back([this] { Close(1); });
    cancel->clickCallbacks.push_back([this] { AskCancel(); });
    clearMissing->clickCallbacks.push_back([this] { Repair(true); });
    deleteOrphans->clickCallbacks.push_back([this] { Repair(false); });
}

DlgIntegrityCheck::~DlgIntegrityCheck() {
    // The thread ends before its check goes; what it posted dies with this dialog.
    WaitForCheck();
    // Purging comes after the wait, since a thread still running could post another event to a
    // dialog that is going away.
    PurgePostedEvents(this);
    // Bases are destroyed in reverse order, so the DataProvider part is gone before Dialog's
    // destructor runs; the list must not keep pointing at it.
    list->SetDataProvider(nullptr);
}

// Does nothing without a thread, so it can be called before every run, at the end of a run and
// again in the destructor.
void DlgIntegrityCheck::WaitForCheck() {
    if (thread) thread->Wait();
    thread.reset();
}

// Ignored when no project is open or a check is already running.
void DlgIntegrityCheck::Start(bool clearMissingFiles, bool deleteOrphansSwitch) {
    TQuelvarineGame* game = GetEditorGame();
    if (!game || running) return;
    startTicks = SDL_GetTicks64();
    // The previous thread holds a reference to the previous check, so it must be gone before check
    // is replaced below.
    WaitForCheck();
    // A cancel request left from an earlier run would otherwise still stand when the new one
    // starts.
    ClearBuildCancel();
    check = std::make_unique<IntegrityCheck>(*game, clearMissingFiles, deleteOrphansSwitch);
    thread = std::make_unique<IntegrityCheckThread>(this, *check);
    running = true;
    for (Button* off : {ok, clearMissing, deleteOrphans})
        off->SetEnabled(false);
    cancel->SetEnabled(true);
    thread->Run();
}

void DlgIntegrityCheck::Repair(bool clear) {
    if (running) return;
    lines.clear();
    list->InvalidateItem(-1);
    // Exactly one repair is switched on: true clears missing files, false deletes orphaned
    // objects.
    Start(clear, !clear);
}

bool DlgIntegrityCheck::HandleEvent(Event* event) {
    if (auto* progress = dynamic_cast<BuildProgressEvent*>(event)) {
        OnProgress(*progress);
        return true;
    }
    if (event->type == kEventKeyUp) return OnKeyUp(*event);
    return Dialog::HandleEvent(event);
}

void DlgIntegrityCheck::OnProgress(const BuildProgressEvent& event) {
    if (event.kind == kBuildStatus) {
        const uint64_t t = SDL_GetTicks64() - startTicks;
        // Minutes, seconds and milliseconds since Start: 125250 ms gives 125250 / 60000 = 2, then
        // 125 - 60 * 2 = 5, then 250, shown as "2:05:250". The list keeps the status text as it
        // was sent, while the label below shows its translation.
        const wxString line = wxString::Format(u"%d:%02d:%03d %s", int32_t(t / 60000), int32_t(t / 1000 - 60 * (t / 60000)),
                                               int32_t(t % 1000), event.statusText);
        lines.push_back(line.ToUtf8());
        list->ScrollToItem(int64_t(lines.size()) - 1);
        status->SetText(GetLanguageTextForKey(event.statusText.ToUtf8()));
    } else if (event.kind == kBuildDone) {
        // The check only read the project; its repairs are written here, where listeners live.
        WaitForCheck();
        // The wait above guarantees that the thread no longer reads the project while the repairs
        // change it.
        check->ApplyRepairs();
        // From here the dialog may close and another repair run may start.
        running = false;
        for (Label* label : {step, slash, stepCount})
            label->SetText("");
        for (Button* on : {ok, clearMissing, deleteOrphans})
            on->SetEnabled(true);
        cancel->SetEnabled(false);
        Layout();
    }
}

bool DlgIntegrityCheck::OnKeyUp(const Event& event) {
    // Letter key codes are consecutive, so C lies two after A.
    if (event.control && event.key == kKeyA + ('c' - 'a')) {
        std::string text;
        for (uint64_t row : list->GetSelections())
            if (row < lines.size()) text += lines[row] + "\n";
        SDL_SetClipboardText(text.c_str());
    } else if (event.control && event.key == kKeyA) {
        // Clearing first gives every row the same starting state before it is selected.
        list->ClearSelection();
        for (size_t row = 0; row < lines.size(); ++row)
            list->ToggleSelection(int64_t(row), true);
    }
    // Each key release counts as handled, even one that matches neither shortcut, so none reaches
    // Dialog.
    return true;
}

void DlgIntegrityCheck::AskCancel() {
    if (!running) return;
    (new MessageDialog(GetLanguageText("#ReallyCancelBuild"), GetLanguageText("#CancelBuild"), true))
        ->ShowModalDefaultSize(GetRoot(), [](int32_t yes) {
            // This only asks the check to stop. The dialog stays open until the end message resets
            // running.
            if (yes) RequestBuildCancel();
        });
}
