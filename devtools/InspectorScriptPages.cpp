// The script pages: the message log followed live, Lua lines run with a history, the script
// handlers, and the recorded Lua errors with their stack frames.
#include "devtools/InspectorScriptPages.h"

#include "devtools/ExceptionsProvider.h"
#include "devtools/LuaErrorRecords.h"
#include "devtools/LuaErrorRows.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "lua/ScriptRunners.h"
#include "platform/MessageLogFile.h"
#include "runtime/control/TGameControl.h"
#include "script/services/LuaLangInterface.h"

namespace {

// Shared by the Log and Lua Execute pages; each opening starts from the log's beginning.
int64_t logReadPosition = 0;
// Starts at the limit, so the first poll makes it 31 and reads at once instead of waiting 30
// calls.
int32_t logPollCounter = 30;

// A script editor that shows text and takes no input; a line longer than the pane wraps, so
// that it shows whole.
class ReadOnlyView final : public ScriptEditor {
public:
    ReadOnlyView() {
        wordWrap = true;
        Disable();
    }
};

// In characters; both the tab stops and the blanks up to them are counted from the start of a
// line.
constexpr size_t kTabWidth = 8;

// The text with each tab turned into the blanks up to the next tab stop, the first line going on
// from the column given (in characters); the toolkit's fonts draw a tab as nothing, and the log
// has them between the values of a script's print.
std::string ExpandTabs(const std::string& text, size_t column) {
    std::string expanded;
    for (const char c : text) {
        if (c == '\t') {
            // From column 3 this gives 5 blanks, up to column 8; a tab already on a stop, as at
            // column 8, gives a full 8.
            const size_t blanks = kTabWidth - column % kTabWidth;
            expanded.append(blanks, ' ');
            column += blanks;
            continue;
        }
        expanded.push_back(c);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and do not count, so a two-byte
        // letter moves on by one column.
        if (c == '\n') column = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
    return expanded;
}

// The characters of the text's last line.
size_t LastLineColumn(const std::string& text) {
    // "ab\ncde" starts at index 3 and gives 3; a text ending in a line break gives 0, and one
    // without a break is counted whole.
    const size_t start = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    size_t column = 0;
    for (size_t i = start; i < text.size(); ++i)
        column += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return column;
}

ReadOnlyView* AddReadOnlyView(AlignSizer& parent) {
    auto* view = new ReadOnlyView;
    parent.Add(new ScrollPane(view));
    return view;
}

// A newly opened page has an empty view, so both the position and the counter go back: the first
// poll then reads the whole log.
void ResetLogTail() {
    logReadPosition = 0;
    logPollCounter = 30;
}

// Called from the page hook; most calls only count. The fast mode reads on every 31st call. The
// slow mode does the same until 100000 is reached in the log, then reads on every 301st call only.
void TailLog(ScriptEditor& view, bool slow) {
    ++logPollCounter;
    const bool due = slow ? (logPollCounter > 30 && logReadPosition < 100000) || logPollCounter > 300
                          : logPollCounter > 30;
    if (!due) return;
    logPollCounter = 0;
    std::string added;
    // The position is passed by reference and carries on from one read to the next, so only text
    // not yet shown is added.
    if (!ReadLogFileFrom(logReadPosition, added) || added.empty()) return;
    const std::string shown = view.GetText();
    // The new text may continue a line already shown. If that line ends in "ab", a leading tab
    // becomes 6 blanks, the same as if both parts had come in one read.
    view.SetText(shown + ExpandTabs(added, LastLineColumn(shown)));
    // Rows are counted after wrapping, so the reflow has to come before the last row is looked up.
    view.Reflow();
    view.ScrollToRow(int32_t(view.GetRows().size()) - 1);
}

// Lua colouring and completion over the game's names.
void AddLuaService(ScriptEditor& editor, TGameControl& control) {
    // The service keeps a pointer to the editor it is attached to, and the editor owns the
    // service.
    editor.languageService = std::make_unique<LuaLangInterface>(&editor, nullptr, &control.GetGame());
}

} // namespace

void ShowLogPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 1, 0);
    AlignSizer* column = AddSizer(*page.sizer, 1);
    ReadOnlyView* view = AddReadOnlyView(*column);
    ResetLogTail();
    // Follows the log in the fast mode; the view is captured as a plain pointer and belongs to the
    // page.
    EndInspectorPage(context, page, [view] { TailLog(*view, false); });
}

// Return runs the input, Up and Down walk through the history. The history and the position in it
// live in the inspector, so they outlast the page. Every key is reported as handled.
bool HandleLuaExecuteKey(TDebugInspector& inspector, ScriptEditor& input, uint32_t key) {
    std::vector<std::string>& history = inspector.commandHistory;
    int32_t& position = inspector.historyPosition;
    if (key == kKeyReturn || key == kKeyPadEnter) {
        const std::string code = input.GetText();
        // Only a chunk that ran is stored and cleared; one that failed stays in the input to be
        // corrected.
        if (RunLuaChunk(code, "console")) {
            std::string stored = code;
            // Handling happens on key up, when the Return may already have put a line break at the
            // end; one such break is left out of the history.
            if (!stored.empty() && stored.back() == '\n') stored.pop_back();
            history.push_back(stored);
            // One past the newest entry, so the next Up shows the newest: with 3 entries the
            // position is 3 and Up shows entry 2.
            position = int32_t(history.size());
            input.Clear();
        }
    } else if (key == kKeyUp) {
        // Up recalls an entry only from the first row, so it can still move the caret within
        // longer input. It stops at entry 0.
        if (input.GetCaretRow() == 0 && position >= 1) input.SetText(history[size_t(--position)]);
    } else if (key == kKeyDown) {
        // Down works the same way from the last row and stops at the newest entry: with 3 entries,
        // position 2 goes no further.
        const int32_t lastRow = int32_t(input.GetLines().size()) - 1;
        if (input.GetCaretRow() >= lastRow && position < int32_t(history.size()) - 1)
            input.SetText(history[size_t(++position)]);
    }
    return true;
}

void ShowLuaExecutePage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 12, 1);
    TDebugInspector& inspector = *context.inspector;
    auto* input = new ScriptEditor;
    AddLuaService(*input, ControlOf(context));
    page.sizer->Add(new ScrollPane(input));
    input->Bind(kEventKeyUp, [&inspector, input](Event* event) {
        return HandleLuaExecuteKey(inspector, *input, event->key);
    });
    ReadOnlyView* log = AddReadOnlyView(*page.sizer);
    ResetLogTail();
    // Uses the slow mode, so a long log is read less often while lines are being typed.
    EndInspectorPage(context, page, [log] { TailLog(*log, true); });
    // The focus is set after the page has been switched in, so typing goes to the input at once.
    input->SetFocus();
}

// Collects one flat list in a fixed order: the handlers of the four lists, then variable tweens,
// object tweens and named delays. Names that occur twice are listed twice.
std::vector<std::string> CollectScriptHandlerNames(TGameControl& control) {
    std::vector<std::string> names;
    for (const TScriptHandlerList* list : {&control.MainLoopHandlers(), &control.MouseHandlers(),
                                           &control.KeyHandlers(), &control.EngineEventHandlers()})
        for (const TScriptHandler& handler : list->Entries())
            names.push_back(handler.name.ToUtf8());
    const TGameTweens& tweens = control.GetTweens();
    for (const wxString& variable : tweens.VariableTweenNames())
        names.push_back(variable.ToUtf8());
    for (const TObjectTween& tween : tweens.ObjectTweens())
        names.push_back(tween.object.GetName().CStr());
    for (const wxString& delay : tweens.NamedDelays())
        names.push_back(delay.ToUtf8());
    return names;
}

void ShowLuaHandlersPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 13, 1);
    TGameControl& control = ControlOf(context);
    auto* rows = new StringVecDataProvider;
    AddList(*page.sizer, rows);
    // The rows are replaced as a whole on each run of the hook, so handlers that ended disappear;
    // the list is empty until the first run.
    EndInspectorPage(context, page, [&control, rows] { rows->SetItems(CollectScriptHandlerNames(control)); });
}

// Selection runs in a chain: choosing an error lists its stack frames and picks a starting frame,
// and choosing a frame fills the message, the source text and the variables.
void ShowLuaErrorsPage(InspectorPageContext& context) {
    InspectorPage page = BeginInspectorPage(context, 14, 0);
    auto* errors = new ExceptionsProvider;
    ListBox* errorList = AddList(*page.sizer, errors);
    errorList->GetParent()->SetPreferredSize(200, kUnsetSize);
    AlignSizer* middle = AddSizer(*page.sizer, 1);
    auto* message = new Label("");
    middle->Add(message);
    auto* source = new ScriptEditor;
    AddLuaService(*source, ControlOf(context));
    source->Disable();
    middle->Add(new ScrollPane(source));
    AlignSizer* right = AddSizer(*page.sizer, 1);
    auto* stack = new StringVecDataProvider;
    ListBox* stackList = AddList(*right, stack);
    stackList->GetParent()->SetPreferredSize(200, kUnsetSize);
    auto* variables = new StringVecDataProvider;
    ListBox* variableList = AddList(*right, variables);
    variableList->GetParent()->SetPreferredSize(200, kUnsetSize);

    errors->selectionCallbacks.push_back([stack, stackList](int32_t row) {
        const std::vector<LuaErrorRecord>& records = LuaErrorRecords();
        // The row is checked against the records at the time of the call, since the process-wide
        // list can change while the page is open.
        if (row < 0 || size_t(row) >= records.size()) return;
        std::vector<std::string> rows;
        for (const LuaStackFrameRecord& frame : records[size_t(row)].frames)
            rows.push_back(FormatLuaStackRow(frame));
        stack->SetItems(rows);
        // A negative result means no starting frame: the frames are listed, but the source and
        // variables stay as they were.
        const int32_t start = StartingStackRow(rows);
        if (start < 0) return;
        // The row is set first and the callbacks are then called by hand, so the frame's details
        // appear without a click.
        stackList->SetSelection(start);
        for (auto& callback : stack->selectionCallbacks)
            callback(start);
    });
    stack->selectionCallbacks.push_back([errorList, message, source, variables](int64_t frameIndex) {
        const std::vector<LuaErrorRecord>& records = LuaErrorRecords();
        // The callback receives only the frame's index and takes the error from the error list, so
        // that list's selection must be set before this runs.
        const int64_t error = errorList->GetSelection();
        if (error < 0 || size_t(error) >= records.size()) return;
        const LuaErrorRecord& record = records[size_t(error)];
        if (frameIndex < 0 || size_t(frameIndex) >= record.frames.size()) return;
        const LuaStackFrameRecord& frame = record.frames[size_t(frameIndex)];
        message->SetText(record.message);
        std::string text;
        if (LuaFrameSourceText(frame, text)) {
            source->SetText(text);
            source->ClearLineMarkers();
            source->SetLineMarker(frame.currentLine - 1, 0x220000);
            source->ScrollToRow(frame.currentLine - 1);
        } else if (!frame.source.empty() && frame.source[0] == '=') {
            // In Lua a source starting with "=" is a description and not a file name, as "=[C]"
            // for C functions, so there is no text to show. For other sources without a text the
            // last one stays.
            source->Clear();
        }
        // Upvalues come first, then locals, in one list without a mark between them.
        std::vector<std::string> rows = frame.upvalues;
        rows.insert(rows.end(), frame.locals.begin(), frame.locals.end());
        variables->SetItems(rows);
    });
    // Needs no refresh, as the error provider reads the records directly.
    EndInspectorPage(context, page, [] {});
    // Shows the first error at once. The selection is set before the callbacks run, because the
    // stack callback reads it from the list; without errors the page stays blank.
    if (!LuaErrorRecords().empty()) {
        errorList->SetSelection(0);
        InvokeCallbacksWithInt(errors->selectionCallbacks, 0);
    }
}
