// The build progress dialog.
#include "editor/dialogs/DlgBuildProgress.h"

#include <chrono>

#include "editor/build/BuildProgress.h"
#include "editor/build/BuildProgressEvent.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/PlatformExporter.h"
#include "editor/dialogs/BuildThread.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/MessageLog.h"

namespace {

// Milliseconds of the steady clock, which has no fixed starting point: only the difference of two
// readings means anything, and a change of the system time does not disturb it.
uint64_t BuildDialogClock() {
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// The log list over the dialog, which owns itself. A line reads whole: the pane around the list
// scrolls sideways to its end.
class BuildLogList : public ListBox {
public:
    explicit BuildLogList(DataProvider* dialog) : ListBox(dialog) {
        ownsProvider = false;
        ShowRowsWhole();
    }
};

} // namespace

// The state is built before the body runs, so the labels can take their first texts from it. The
// sizers nest as rows in one column, from the total progress at the top to the buttons at the
// bottom.
DlgBuildProgress::DlgBuildProgress() : Dialog(GetLanguageText("BuildTitle")), state(BuildDialogClock) {
    // The log is read, not edited.
    editable = false;
    SetScaledRect({0, 0, 520, 400});
    SetCloseEnabled(false);
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);

    auto* totalRow = new AlignSizer;
    column->AddSizer(totalRow);
    totalRow->Add(new Label(GetLanguageText("TotalTaskProgress")));
    totalRow->Add(new EmptySpace(8, 1));
    totalRow->Add(percent = new Label(state.percentText));
    column->Add(overall = new ProgressBar);

    auto* taskRow = new AlignSizer;
    column->AddSizer(taskRow);
    taskRow->Add(task = new Label(state.taskText));
    taskRow->Add(new EmptySpace(8, 1));
    taskRow->Add(step = new Label(state.stepText));
    taskRow->Add(slash = new Label(state.slashText));
    taskRow->Add(stepCount = new Label(state.stepCountText));
    column->Add(stepBar = new ProgressBar);

    log = new BuildLogList(this);
    column->Add(new ScrollPane(log));

    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    buttons->Add(ok = new Button(GetLanguageText("OK")));
    buttons->Add(cancel = new Button(GetLanguageText("Cancel")));
    // OK stays disabled until OnBuildProgress sees kBuildDone; until then Cancel is the button
    // that works, and it only asks.
    ok->SetEnabled(false);
    ok->clickCallbacks.push_back([this] { Close(1); });
    cancel->clickCallbacks.push_back([this] { AskCancel(); });
}

DlgBuildProgress::~DlgBuildProgress() {
    // The worker still cleans up after its last event; its events die with this handler, and
    // from here on it posts none.
    ReleaseBuildProgressTarget(this);
    // There is no thread when StartBuild was never called or failed.
    if (thread) thread->Wait();
}

bool DlgBuildProgress::StartBuild(const wxString& projectFile, const wxString& outputFile,
                                  std::unique_ptr<PlatformExporter> exporter, const wxPoint& targetSize,
                                  bool convertToWebP, bool keepJpeg,
                                  std::unique_ptr<ExporterSettings> settings) {
    // A fresh state drops the lines and flags of an earlier run before the new worker can report
    // anything.
    state = BuildProgressState(BuildDialogClock);
    auto started = std::make_unique<BuildThread>(this, projectFile, outputFile, std::move(exporter),
                                                 targetSize, convertToWebP, keepJpeg, std::move(settings));
    if (!started->Run()) return false;
    // The thread is stored only once it runs. After a failed start the new worker is destroyed
    // together with the exporter and settings moved into it, and on a first start the member stays
    // null, which keeps CanClose() true.
    thread = std::move(started);
    return true;
}

bool DlgBuildProgress::Succeeded() const {
    // The flags reduce to done and not cancelled; the worker is asked for its result only then.
    return thread && (state.done || state.cancelled) && !state.cancelled && thread->Succeeded();
}

bool DlgBuildProgress::HandleEvent(Event* event) {
    // Type 29 is also the toolkit's "other button"; only the build's events are ours.
    if (auto* progress = dynamic_cast<BuildProgressEvent*>(event)) {
        OnBuildProgress(*progress);
        return true;
    }
    return Dialog::HandleEvent(event);
}

void DlgBuildProgress::OnBuildProgress(const BuildProgressEvent& event) {
    // A run request is answered on its own path: it adds no line to the log and leaves the bars as
    // they are.
    if (event.kind == kBuildRunCommand) {
        AnswerRunCommand(event);
        return;
    }
    // Apply may add lines, so the count before it marks where the new ones begin. With 5 lines
    // before and 7 after, rows 5 and 6 go to the editor's log and the list scrolls to row 6.
    const size_t lines = state.lines.size();
    state.Apply(event);
    ShowState();
    // The editor's log keeps what the dialog showed, for builds that nobody watches.
    for (size_t i = lines; i < state.lines.size(); ++i)
        QEL_LOG(LOG_INFO, u"%s", Utf8ToWxString(state.lines[i]));
    if (state.lines.size() != lines) log->ScrollToItem(int64_t(state.lines.size()) - 1);
    if (event.kind == kBuildDone) {
        // The worker's clean-up is short: the result is final once it has returned.
        thread->Wait();
        ok->SetEnabled(true);
        cancel->SetEnabled(false);
        // The 1 says only that the build ended, as it does for the OK button; whether the game was
        // written is for Succeeded() to tell.
        if (autoClose) Close(1);
    } else if (event.kind == kBuildCancelled) {
        QEL_LOG(LOG_INFO, u"Cancelled");
        thread->Wait();
        Close(0);
    }
}

void DlgBuildProgress::ShowState() {
    percent->SetText(state.percentText);
    task->SetText(state.taskText);
    step->SetText(state.stepText);
    slash->SetText(state.slashText);
    stepCount->SetText(state.stepCountText);
    overall->SetMaximum(state.overallRange);
    overall->SetValue(state.overallValue);
    stepBar->SetMaximum(state.stepRange);
    stepBar->SetValue(state.stepValue);
    // The new texts can differ in width from the old ones, so the rows are laid out again.
    Layout();
}

void DlgBuildProgress::AskCancel() {
    // Once the worker has reported its end there is nothing left to cancel.
    if (state.done || state.cancelled) return;
    auto* question =
        new MessageDialog(GetLanguageText("#ReallyCancelBuild"), GetLanguageText("#CancelBuild"), true);
    question->ShowModalDefaultSize(GetRoot(), [](int32_t answer) {
        // A yes only leaves a request. The dialog stays open until the worker's kBuildCancelled
        // event arrives, and the callback holds no pointer to the dialog.
        if (answer == 1) RequestBuildCancel();
    });
}
