#include "editor/debugger/view/DebuggerView.h"

#include <SDL2/SDL.h>

#include <iterator>
#include <memory>
#include <utility>

#include "devtools/OverrideableComponent.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/view/CentreColumn.h"
#include "editor/debugger/view/DebuggerLists.h"
#include "editor/debugger/view/DebuggerState.h"
#include "editor/debugger/view/LangInterfaceSwitch.h"
#include "editor/debugger/view/ProfilerView.h"
#include "editor/debugger/view/ScriptEditorB.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/WorkspaceLayoutSpec.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/Event.h"
#include "platform/TDebuggerLink.h"
#include "script/services/LuaLangInterface.h"
#include "script/services/OrvexLangInterface.h"

namespace {

constexpr uint32_t kKeyF5 = kKeyF1 + 4, kKeyF6 = kKeyF1 + 5, kKeyF10 = kKeyF1 + 9, kKeyF11 = kKeyF1 + 10;

const char* const kKeyHintKeys[] = {"DebugKeyStart",    "DebugKeyContinue", "DebugKeyPause", "DebugKeyStop",
                                    "DebugKeyStepInto", "DebugKeyStepOver", "DebugKeyReturn"};
constexpr char kDebuggerLayout[] = "<center,[log]},{callstack,variables}}";
constexpr uint32_t kCallStackCode = TDebuggerLink::Code("LSTA");

// The stop is over: no call stack, no current line, not paused.
void ForgetStop() {
    DebuggerState& session = Debugger();
    session.callStack.clear();
    session.paused = false;
    DebuggerViewParts& view = DebuggerView();
    if (view.callstack && view.callstack->ownerList) view.callstack->ownerList->InvalidateItem(-1);
    if (view.variables && view.variables->ownerList) view.variables->ownerList->InvalidateItem(-1);
    if (view.scriptEditor) {
        view.scriptEditor->ClearLineMarkers();
        view.scriptEditor->MarkCurrentLine(0);
    }
}

void Toggle(bool& flag, const char* what) {
    if (!PlayerConnected()) {
        flag = false;
        return;
    }
    flag = !flag;
    SendToPlayer(TDebuggerLink::Code("CONS"), std::string(what) + ";" + (flag ? "1" : "0"));
}

ListBox* AddList(DockManager& docks, DataProvider* provider, const char* id, const std::string& title) {
    auto* list = new ListBox(provider);
    // A long value, frame title or log line reads whole: its pane scrolls sideways.
    list->ShowRowsWhole();
    docks.RegisterWindow(id, title, new ScrollPane(list));
    return list;
}

// The first frame the author wants to see: not native code, not the error handler's chunk.
int64_t FirstShownFrame() {
    const auto& stack = Debugger().callStack;
    for (size_t row = 0; row < stack.size(); ++row)
        if (stack[row].source.rfind('=', 0) != 0 && stack[row].source != "function debugfunc(err) debugerror(err) end")
            return int64_t(row);
    return -1;
}

void ShowCallStack(std::string report, const DebuggerWindowHooks& hooks) {
    DebuggerState& session = Debugger();
    session.callStack = DebugCallStack(std::move(report));
    session.selectedFrame = 0;
    if (hooks.switchWorkspace) hooks.switchWorkspace(kDebuggerWorkspace);
    DebuggerViewParts& view = DebuggerView();
    ListBox* stackList = view.callstack ? view.callstack->ownerList : nullptr;
    if (stackList) stackList->InvalidateItem(-1);
    if (view.variables && view.variables->ownerList) view.variables->ownerList->InvalidateItem(-1);
    const int64_t row = FirstShownFrame();
    if (row < 0) return;
    session.selectedFrame = int32_t(row);
    if (stackList) {
        stackList->ClearSelection();
        stackList->ToggleSelection(row, true);
    } else {
        GoToStackFrame({uint64_t(row)});
    }
}

void ShowPlayerSource(const std::string& text) {
    ScriptEditorB* editor = DebuggerView().scriptEditor;
    ListBox* stackList = DebuggerView().callstack ? DebuggerView().callstack->ownerList : nullptr;
    if (!editor || !stackList) return;
    const int64_t row = stackList->GetSelection();
    const auto& stack = Debugger().callStack;
    if (row < 0 || size_t(row) >= stack.size()) return;
    editor->ShowSource(text);
    ShowBreakpointMarkers(*editor);
    editor->MarkCurrentLine(stack[size_t(row)].line);
}

} // namespace

DebuggerViewParts& DebuggerView() {
    static DebuggerViewParts parts;
    return parts;
}

DockManager* CreateDebuggerView() {
    DebuggerViewParts& view = DebuggerView();
    auto* docks = new DockManager;
    AlignSizer* rows = AddCentreColumn(*docks);
    auto* toolbar = new Toolbar(0, "toolbar");
    toolbar->SetPreferredSize(10000, 30);
    // The keys are hints to read, in the skin's quiet text, not buttons to press.
    for (size_t i = 0; i < std::size(kKeyHintKeys); ++i) {
        toolbar->AddComponent(new Label(GetLanguageText(kKeyHintKeys[i]), "", "keyhint"), 0, -1);
        toolbar->AddComponent(new EmptySpace(16, 10), 0, -1);
    }
    // Each switch shows whether it is on: drawn pressed while its mode lasts.
    const auto addSwitch = [toolbar](const char* key, float width, void (*toggle)(), const bool& on) {
        auto* button = new Button(GetLanguageText(key));
        button->SetPreferredSize(width, 30);
        button->clickCallbacks.push_back(toggle);
        button->enableCondition = {[button, &on] {
                                       button->down = on && PlayerConnected();
                                       return true;
                                   },
                                   true};
        toolbar->AddComponent(button, 0, -1);
        return button;
    };
    view.diagnosticsButton = addSwitch("DebugDiagnostics", 100, ToggleDiagnostics, Debugger().diagnosticsActive);
    view.consoleButton = addSwitch("DebugRemoteConsole", 150, ToggleRemoteConsole, Debugger().remoteConsoleActive);
    rows->Add(toolbar, 0, 0);

    auto* editor = new ScriptEditorB;
    view.scriptEditor = editor;
    editor->SetEnabled(false);
    auto orvex = std::make_unique<OrvexLangInterface>(editor, false, 0, false);
    orvex->writeCompiledForm = false;
    editor->languageService = std::make_unique<LangInterfaceSwitch>(
        std::make_unique<LuaLangInterface>(editor, nullptr, nullptr), std::move(orvex));
    rows->Add(new ScrollPane(editor), 1, 0);

    view.callstack = new CallstackDataProvider;
    view.variables = new VariablesDataProvider;
    view.log = new LogDataProvider;
    AddList(*docks, view.callstack, "callstack", GetLanguageText("#CallStack"));
    AddList(*docks, view.variables, "variables", GetLanguageText("Variables"));
    view.logList = AddList(*docks, view.log, "log", GetLanguageText("#Log"));
    docks->LoadLayout(WorkspaceLayoutSpecToJson(kDebuggerLayout, false));

    auto* guard = new OverrideableComponent;
    guard->Hide();
    guard->onDestroy = [] { DebuggerView() = DebuggerViewParts(); };
    rows->Add(guard, -1, 0);

    // A rebuilt view shows the stop it finds.
    if (Debugger().SelectedFrame()) {
        Debugger().currentSourceName.clear();
        view.callstack->ownerList->ToggleSelection(Debugger().selectedFrame, false);
        GoToStackFrame({uint64_t(Debugger().selectedFrame)});
    }
    if (view.log->GetCount(false) > 0) view.logList->ScrollToItem(int64_t(view.log->GetCount(false)) - 1);
    return docks;
}

bool HandleDebuggerKey(const Event& event) {
    if (event.type != kEventKeyDown) return false;
    DebuggerState& session = Debugger();
    uint32_t command = 0;
    if (session.paused && event.key == kKeyF11)
        command = event.shift ? TDebuggerLink::Code("LRET") : TDebuggerLink::Code("LSTP");
    else if (session.paused && event.key == kKeyF10)
        command = TDebuggerLink::Code("LSTO");
    else if (session.paused && event.key == kKeyF5)
        command = TDebuggerLink::Code("LCON");
    else if (!session.paused && event.key == kKeyF6 && PlayerConnected()) {
        SendToPlayer(TDebuggerLink::Code("LPAU"));
        return true;
    } else if (event.key == kKeyF5 && event.shift && PlayerConnected())
        command = TDebuggerLink::Code("EXIT");
    if (!command) return false;
    SendToPlayer(command);
    ForgetStop();
    if (command == TDebuggerLink::Code("EXIT")) session.currentSourceName.clear();
    return true;
}

bool ForwardRemoteConsoleEvent(const SDL_Event& event) {
    if (!Debugger().remoteConsoleActive || !PlayerConnected()) return false;
    // The debugger's own keys stay the debugger's while the console takes the typing.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        for (SDL_Keycode key : {SDLK_F5, SDLK_F6, SDLK_F10, SDLK_F11})
            if (event.key.keysym.sym == key) return false;
    const uint32_t console = TDebuggerLink::Code("CONS");
    if (event.type == SDL_KEYDOWN) {
        SendToPlayer(console, "Down;" + std::to_string(int32_t(event.key.keysym.sym)) + ";" +
                                  std::to_string(uint16_t(event.key.keysym.mod)));
        return true;
    }
    if (event.type == SDL_TEXTINPUT) {
        SendToPlayer(console, std::string("Char;") + event.text.text);
        return true;
    }
    return event.type == SDL_KEYUP;
}

void ToggleDiagnostics() {
    Toggle(Debugger().diagnosticsActive, "Diag");
}

void ToggleRemoteConsole() {
    Toggle(Debugger().remoteConsoleActive, "Console");
}

void HandleDebuggerMessage(DebugMessage message, const DebuggerWindowHooks& hooks) {
    DebuggerViewParts& view = DebuggerView();
    if (message.code == kCallStackCode) {
        ShowCallStack(std::move(message.payload), hooks);
    } else if (message.code == TDebuggerLink::Code("LBRK")) {
        if (hooks.raise) hooks.raise();
        Debugger().paused = true;
    } else if (message.code == TDebuggerLink::Code("LSRC")) {
        ShowPlayerSource(message.payload);
    } else if (message.code == TDebuggerLink::Code("PFFR")) {
        RefreshProfileFrames();
    } else if (message.code == TDebuggerLink::Code("PFLU")) {
        // The player's first profile brings the profiler up; the later ones, sent while it runs,
        // refresh the tree wherever the author is.
        if (hooks.switchWorkspace && Profiles().luaProfilesOfThisPlayer <= 1)
            hooks.switchWorkspace(kProfilerWorkspace);
        ShowLuaProfile();
    } else if (message.code == TDebuggerLink::Code("LOGM") || message.code == TDebuggerLink::Code("INIT")) {
        if (view.logList) {
            // A new session's log replaces the rows, and so does a log that let its oldest go; a
            // message otherwise only adds rows at the end.
            static uint64_t droppedSeen = 0;
            if (message.code == TDebuggerLink::Code("INIT") || DroppedDebugLogLines() != droppedSeen)
                view.logList->InvalidateItem(-1);
            droppedSeen = DroppedDebugLogLines();
            view.logList->ScrollToItem(int64_t(view.log->GetCount(false)) - 1);
        }
    }
}
