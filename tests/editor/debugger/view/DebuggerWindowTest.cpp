// The debugger window: its keys by session state, the remote console, the diagnostics and
// console switches, a stop's call stack with titles, variables and the current line in the
// script view, native frames, a script asked of the player, breakpoints clicked in the gutter,
// and the value of the word under the pointer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "data/model/TQuelvarineObject.h"
#include "devtools/ScriptStops.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "editor/debugger/view/DebuggerLists.h"
#include "editor/debugger/view/DebuggerState.h"
#include "editor/debugger/view/DebuggerView.h"
#include "editor/debugger/view/ScriptEditorB.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "lua/ObjectPaths.h"
#include "platform/TDebuggerLink.h"
#include "tests/editor/controls/ControlTestGame.h"

namespace {

// Tests the debugger view without a socket: the fixture puts lambdas in place of the link, one
// answering from connected, the other recording each message in sent. Stop feeds a built report
// through HandleDebuggerMessage as the player's messages would arrive, and the tests then compare
// list rows, editor text, line icons and sent messages. Debugger(), DebugLogLines() and
// EditorBreakpoints() outlive a single test, so the fixture resets them before each one. Lines
// count from one in reports, titles and breakpoints, but from zero in the editor's icons. The last
// test needs no window and reads a report through DebugCallStack alone.
std::string CodeText(uint32_t code) {
    return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

// The messages the window sends, as "CODE payload".
class DebuggerWindow : public ControlTest {
protected:
    // The state is reset here as well as in the destructor, because tests elsewhere in the same
    // program may have left log lines or breakpoints behind.
    DebuggerWindow() {
        Debugger() = DebuggerState();
        DebugLogLines().clear();
        EditorBreakpoints().clear();
        // Both lambdas capture this, so they may not outlive the fixture; the destructor replaces
        // the port for that reason.
        DebuggerLink().connected = [this] { return connected; };
        DebuggerLink().send = [this](uint32_t code, std::string_view payload) {
            // A message without payload is recorded as its bare code, "LSTO", with no trailing
            // space; one with payload reads "LSRC (77,5)".
            sent.push_back(CodeText(code) + (payload.empty() ? "" : " " + std::string(payload)));
        };
        script = game.CreateObject(TableId::Scripts, game.GetGameObject(), XmlId::GameScriptLinks, false);
        script.SetName(TUtf8String("Door"));
        // The stored text separates lines with <br/>, and the editor is expected to show them as
        // newlines: three lines, which the line numbers in the tests below rely on.
        script.SetString(XmlId::ScriptScript, wxString(u"local count = 3<br/>count = count + 1<br/>print(count)"),
                         TQuelvarineObject::kStoreAndNotify);
        // The object's id as text serves as the source name of its frames and as the key of its
        // breakpoints.
        reference = WxStringToUtf8(GetObjectIdText(script));
    }
    ~DebuggerWindow() override {
        DebuggerLink() = DebuggerLinkPort();
        Debugger() = DebuggerState();
    }

    // The fixed size and the explicit layout give the script editor a real rectangle before the
    // gutter and hover tests aim at points in it. Calling it again after the old view was deleted
    // builds a new one over the same debugger state.
    DockManager* Open() {
        view = Place(CreateDebuggerView());
        view->SetRect({0, 0, 1200, 800});
        view->Layout();
        return view;
    }
    // Any name other than "callstack" reads the variables list.
    static std::vector<std::string> Rows(const char* window) {
        DebuggerViewParts& parts = DebuggerView();
        DataProvider* provider = std::string(window) == "callstack" ? static_cast<DataProvider*>(parts.callstack)
                                                                    : static_cast<DataProvider*>(parts.variables);
        std::vector<std::string> rows;
        for (uint64_t row = 0; row < provider->GetCount(false); ++row)
            rows.emplace_back(provider->GetText(row));
        return rows;
    }
    // A stop as the player reports it: the error text, then each frame with its two lists.
    static std::string Stack(const std::vector<std::pair<std::string, int32_t>>& frames, const std::string& variables = "") {
        std::string report;
        // The report opens with the stop's error text, left empty here.
        AppendCountedText(report, "");
        for (const auto& [source, line] : frames) {
            // A source starting with "=" stands for native code and gets no function name; the
            // others are all called "update".
            AppendFrameHeader(report, source, source.starts_with("=") ? "" : "update", line);
            AppendCountedText(report, "");
            // Each frame carries the same variables, native ones included, so a test that changes
            // frames sees the same variable rows again.
            AppendCountedText(report, variables);
        }
        return report;
    }
    static std::string Variable(const char* name, const char* value) {
        std::string entry;
        AppendVariableEntry(entry, name, 3, value);
        return entry;
    }
    // Delivers a stop in two messages, LSTA with the report and then LBRK without payload. The
    // hook notes which workspace the window asks for, as there is no real one to switch.
    void Stop(const std::string& report) {
        DebuggerWindowHooks hooks;
        hooks.switchWorkspace = [this](int32_t id) { workspaces.push_back(id); };
        HandleDebuggerMessage({TDebuggerLink::Code("LSTA"), report}, hooks);
        HandleDebuggerMessage({TDebuggerLink::Code("LBRK"), ""}, hooks);
    }
    // Returns whether the debugger consumed the key; the event goes straight to its handler, past
    // any focused widget.
    static bool Key(uint32_t key, bool shift) {
        Event event(kEventKeyDown);
        event.key = key;
        event.shift = shift;
        return HandleDebuggerKey(event);
    }
    // A line has room for two icons, so both places are searched: a breakpoint and the
    // current-line marker can share a line.
    static std::vector<int32_t> IconLines(const ScriptEditorB& editor, const std::string& icon) {
        std::vector<int32_t> lines;
        for (const LineIcons& record : editor.GetLineIcons())
            if (record.first == icon || record.second == icon) lines.push_back(record.line);
        return lines;
    }

    // Read anew at each query, so a test can drop or restore the player between two calls.
    bool connected = true;
    // Filled whether or not connected is set; an empty list therefore shows that the window itself
    // held the message back.
    std::vector<std::string> sent;
    std::vector<int32_t> workspaces;
    TQelObjRef script;
    std::string reference;
    // The window test that deletes its view calls Open again afterwards, which replaces this
    // pointer.
    DockManager* view = nullptr;
};

constexpr uint32_t kF5 = kKeyF1 + 4, kF6 = kKeyF1 + 5, kF10 = kKeyF1 + 9, kF11 = kKeyF1 + 10;

// Walks a table of pause, connection and key. While paused, F5 continues with or without shift,
// and F6 does nothing; while running, F6 pauses and shift+F5 sends EXIT, both needing a
// connection. For example, F10 paused but disconnected is consumed and clears the pause, yet sends
// nothing.
TEST_F(DebuggerWindow, KeysActByPauseAndConnection) {
    struct Case {
        bool paused, connected;
        uint32_t key;
        bool shift;
        const char* sent; // empty: not consumed
    } const cases[] = {
        {true, true, kF11, true, "LRET"},   {true, true, kF11, false, "LSTP"}, {true, true, kF10, false, "LSTO"},
        {true, true, kF5, false, "LCON"},   {true, true, kF5, true, "LCON"},   {true, true, kF6, false, ""},
        {false, true, kF6, false, "LPAU"},  {false, false, kF6, false, ""},    {false, true, kF5, true, "EXIT"},
        {false, false, kF5, true, ""},      {false, true, kF5, false, ""},     {false, true, kF10, false, ""},
        {false, true, kF11, false, ""},     {true, false, kF10, false, "LSTO"},    {true, true, kKeyF1, false, ""},
    };
    for (const Case& c : cases) {
        // Set again for each case, since a consumed key may have changed it in the case before.
        Debugger().paused = c.paused;
        connected = c.connected;
        sent.clear();
        const bool consumed = Key(c.key, c.shift);
        const std::string expected = c.sent;
        SCOPED_TRACE(std::to_string(c.key) + (c.shift ? " shift" : "") + (c.paused ? " paused" : "") +
                     (c.connected ? " connected" : ""));
        // A stop whose player is gone sends nothing, yet the key still ends the stop.
        const bool sends = !expected.empty() && c.connected;
        EXPECT_EQ(consumed, !expected.empty());
        EXPECT_EQ(sent, sends ? std::vector<std::string>{expected} : std::vector<std::string>{});
        // LPAU asks a running player to stop, so the pause flag is not checked for it; the other
        // keys must leave no stop behind.
        if (consumed && expected != "LPAU") {
            EXPECT_FALSE(Debugger().paused);
        }
    }
}

// A log past its bound shows, atop its newest lines, how many older ones it let go of.
TEST_F(DebuggerWindow, TheLogListNotesTheLinesItLetGoOf) {
    Open();
    // Each line's text is its own index, which lets a row tell how many lines went before it. This
    // fills the log exactly to its bound, where nothing may be dropped yet.
    for (size_t i = 0; i < kMaxDebugLogLines; ++i)
        AddDebugLogMessage(std::to_string(i));
    // The checks that follow hold only if an empty LOGM adds no line of its own: the count stays
    // at the bound and row 0 is still "0".
    HandleDebuggerMessage({TDebuggerLink::Code("LOGM"), ""}, {});
    LogDataProvider& log = *DebuggerView().log;
    EXPECT_EQ(log.GetCount(false), kMaxDebugLogLines);
    EXPECT_EQ(std::string(log.GetText(0)), "0");
    AddDebugLogMessage("newest");
    HandleDebuggerMessage({TDebuggerLink::Code("LOGM"), ""}, {});
    const uint64_t gone = DroppedDebugLogLines();
    // Only more than zero is asked, not exactly one, so the log is free to drop old lines several
    // at a time.
    ASSERT_GT(gone, 0u);
    // One row more than the lines kept, for the note at the top.
    ASSERT_EQ(log.GetCount(false), DebugLogLines().size() + 1);
    EXPECT_EQ(std::string(log.GetText(0)), GetLanguageTextWith("DebugLogLinesDropped%s", std::to_string(gone)));
    // With n lines gone, the oldest one left is the line numbered n: had 5 been dropped, "0" to
    // "4" would be missing and this row would read "5".
    EXPECT_EQ(std::string(log.GetText(1)), std::to_string(gone));
    EXPECT_EQ(std::string(log.GetText(log.GetCount(false) - 1)), "newest");
    DebugLogLines().clear();
    // The fixture clears the lines but not this counter, so a later test would otherwise still see
    // the note.
    DroppedDebugLogLines() = 0;
}

TEST_F(DebuggerWindow, RemoteConsoleTakesTheEditorsTyping) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_UP;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    // The debugger's own keys stay the debugger's.
    SDL_Event step = down;
    step.key.keysym.sym = SDLK_F5;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;

    EXPECT_FALSE(ForwardRemoteConsoleEvent(down)) << "the console is off";
    connected = false;
    // Without a player the toggle must neither switch the console on nor send anything.
    ToggleRemoteConsole();
    EXPECT_FALSE(Debugger().remoteConsoleActive);
    EXPECT_TRUE(sent.empty());
    connected = true;
    ToggleRemoteConsole();
    EXPECT_TRUE(Debugger().remoteConsoleActive);
    // Paused on purpose: a console that is on takes the arrow key and the text, but F5 must still
    // be left for the stop.
    Debugger().paused = true;
    EXPECT_TRUE(ForwardRemoteConsoleEvent(down));
    // The key release is consumed but sends nothing, which is why the list below holds no message
    // for it.
    EXPECT_TRUE(ForwardRemoteConsoleEvent(up));
    EXPECT_TRUE(ForwardRemoteConsoleEvent(text));
    EXPECT_FALSE(ForwardRemoteConsoleEvent(motion));
    EXPECT_FALSE(ForwardRemoteConsoleEvent(step)) << "F5 went to the console, not to the stop";
    // 1073741906 is SDLK_UP, passed on as SDL numbers it; the typed character goes as its UTF-8
    // bytes.
    EXPECT_EQ(sent, (std::vector<std::string>{"CONS Console;1", "CONS Down;1073741906;0", "CONS Char;é"}));
    ToggleRemoteConsole();
    ToggleDiagnostics();
    ToggleDiagnostics();
    // Skips the three messages already checked above.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 3, sent.end()),
              (std::vector<std::string>{"CONS Console;0", "CONS Diag;1", "CONS Diag;0"}));
    EXPECT_FALSE(ForwardRemoteConsoleEvent(down));
}

// An id the game knows becomes the object's name, while an unknown one such as "(999,999)" stays
// as it is. A line of -1 is left out, but 0 is shown. The "=" and "#" marks are dropped, and
// "@./scripts/intro.lua" loses its first three characters; "@a" has nothing left after that, hence
// the title ":f:0".
TEST_F(DebuggerWindow, FrameTitlesNameTheirCode) {
    EXPECT_EQ(StackFrameTitle(reference, "update", 7), "Door:update:7");
    EXPECT_EQ(StackFrameTitle(reference, "update", -1), "Door:update");
    EXPECT_EQ(StackFrameTitle("=[C]", "", -1), "[C]");
    EXPECT_EQ(StackFrameTitle("#OnClick", "", -1), "OnClick");
    EXPECT_EQ(StackFrameTitle("@./scripts/intro.lua", "", 4), "scripts/intro.lua:4");
    EXPECT_EQ(StackFrameTitle("@a", "f", 0), ":f:0");
    EXPECT_EQ(StackFrameTitle("(999,999)", "", 2), "(999,999):2");
    EXPECT_EQ(StackFrameTitle("return 1", "", 1), "return 1:1");
}

TEST_F(DebuggerWindow, AStopShowsItsStackVariablesAndCurrentLine) {
    Open();
    // Native frames on both sides of the script's frame make sure that the selection passes over
    // the first and lands on index 1.
    Stop(Stack({{"=[C]", -1}, {reference, 2}, {"=[C]", -1}}, Variable("count", "3") + Variable("(temporary)", "x")));
    EXPECT_EQ(workspaces, std::vector<int32_t>{kDebuggerWorkspace});
    EXPECT_TRUE(Debugger().paused);
    EXPECT_EQ(Rows("callstack"), (std::vector<std::string>{"[C]", "Door:update:2", "[C]"}));
    EXPECT_EQ(Debugger().selectedFrame, 1) << "the first frame that is not native";
    EXPECT_EQ(Rows("variables"), (std::vector<std::string>{"count = 3", "(temporary) = x"}));
    ScriptEditorB& editor = *DebuggerView().scriptEditor;
    EXPECT_EQ(editor.GetText(), "local count = 3\ncount = count + 1\nprint(count)");
    EXPECT_EQ(editor.sourceName, reference);
    EXPECT_EQ(IconLines(editor, kCurrentLineMarker), std::vector<int32_t>{1});

    // A native frame empties the view; the script's frame brings its text back.
    DebuggerView().callstack->ownerList->ClearSelection();
    // Row 0 is the native frame, which has no script to show.
    DebuggerView().callstack->ownerList->ToggleSelection(0, true);
    EXPECT_EQ(editor.GetText(), "");
    // Unchanged only because Stack gave this frame the same variables as the others.
    EXPECT_EQ(Rows("variables"), (std::vector<std::string>{"count = 3", "(temporary) = x"}));
    GoToStackFrame({1});
    EXPECT_EQ(editor.GetText(), "local count = 3\ncount = count + 1\nprint(count)");
    GoToStackFrame({0, 1});
    EXPECT_EQ(Debugger().selectedFrame, 1) << "two rows chosen change nothing";

    // A rebuilt view finds the stop; F10 steps over and forgets it.
    parent.RemoveChild(view);
    // Detached from its parent first, so that the parent keeps no pointer to a deleted child.
    delete view;
    // Deleting the view must clear the shared parts too, or a message arriving now would reach
    // widgets that are gone.
    EXPECT_EQ(DebuggerView().scriptEditor, nullptr);
    Open();
    // The new view received no message, so its rows come from the stop kept in Debugger().
    EXPECT_EQ(Rows("callstack").size(), 3u);
    EXPECT_EQ(DebuggerView().scriptEditor->GetText(), "local count = 3\ncount = count + 1\nprint(count)");
    EXPECT_EQ(IconLines(*DebuggerView().scriptEditor, kCurrentLineMarker), std::vector<int32_t>{1});
    EXPECT_TRUE(Key(kF10, false));
    EXPECT_EQ(sent.back(), "LSTO");
    EXPECT_TRUE(Rows("callstack").empty());
    EXPECT_TRUE(Rows("variables").empty());
    EXPECT_TRUE(IconLines(*DebuggerView().scriptEditor, kCurrentLineMarker).empty());
    EXPECT_FALSE(Debugger().paused);
}

// With no script frame to choose, the stack is still listed but no row is selected and the editor
// stays empty.
TEST_F(DebuggerWindow, AStopInNativeCodeOnlySelectsNothing) {
    Open();
    Stop(Stack({{"=[C]", -1}}));
    EXPECT_EQ(Rows("callstack"), std::vector<std::string>{"[C]"});
    EXPECT_EQ(DebuggerView().callstack->ownerList->GetSelection(), -1);
    EXPECT_EQ(DebuggerView().scriptEditor->GetText(), "");
}

TEST_F(DebuggerWindow, AScriptTheEditorLacksIsAskedOfThePlayer) {
    Open();
    // No object of the test's game has this id, so the text has to come from the player.
    Stop(Stack({{"(77,5)", 3}}));
    EXPECT_EQ(sent, std::vector<std::string>{"LSRC (77,5)"});
    HandleDebuggerMessage({TDebuggerLink::Code("LSRC"), "a()\nb()\nc()\nd()"}, {});
    ScriptEditorB& editor = *DebuggerView().scriptEditor;
    EXPECT_EQ(editor.GetText(), "a()\nb()\nc()\nd()");
    EXPECT_EQ(IconLines(editor, kCurrentLineMarker), std::vector<int32_t>{2});
}

TEST_F(DebuggerWindow, GutterClicksSetAndClearTheLinesBreakpoint) {
    Open();
    Stop(Stack({{reference, 2}}));
    // From here on, the list holds only what the clicks send.
    sent.clear();
    ScriptEditorB& editor = *DebuggerView().scriptEditor;
    const TRectF frame = editor.GetRect();
    Event click(kEventLeftDown);
    click.x = int32_t(frame.x + 5);
    click.y = int32_t(frame.y + 3000); // below the last line: the last line
    EXPECT_TRUE(editor.HandleEvent(&click));
    EXPECT_EQ(FindBreakpoints(reference)->lines, std::vector<int32_t>{3});
    EXPECT_EQ(IconLines(editor, kBreakpointMarker), std::vector<int32_t>{2});
    // The same click a second time removes the breakpoint again.
    EXPECT_TRUE(editor.HandleEvent(&click));
    EXPECT_EQ(sent, (std::vector<std::string>{"LSET " + reference + ";3", "LDEL " + reference + ";3"}));
    // The script's record stays in place with no lines, so the pointer may still be followed here.
    EXPECT_TRUE(FindBreakpoints(reference)->lines.empty());
    EXPECT_TRUE(IconLines(editor, kBreakpointMarker).empty());
}

TEST_F(DebuggerWindow, HoveringAWordShowsItsValueOrAsksThePlayer) {
    Open();
    std::vector<std::string> status;
    // The callback is shared by all editors and captures a local list, so it has to be taken away
    // before the test returns.
    ScriptEditorB::StatusText() = [&](const std::string& text) { status.push_back(text); };
    Stop(Stack({{reference, 2}}, Variable("count", "3")));
    sent.clear();
    ScriptEditorB& editor = *DebuggerView().scriptEditor;
    // Points over "count" and "print" of the shown script.
    auto pointOver = [&](const std::string& word, int32_t& px, int32_t& py) {
        // Scans the area right of the gutter for a point over the word, so the test depends on no
        // font's measurements.
        for (int32_t y = 1; y < 120; y += 2)
            for (int32_t x = int32_t(kBreakpointGutterWidth) + 1; x < 600; ++x)
                if (editor.GetNameAtPoint(x, y) == word) {
                    px = x, py = y;
                    return true;
                }
        return false;
    };
    int32_t countX = 0, countY = 0, printX = 0, printY = 0;
    ASSERT_TRUE(pointOver("count", countX, countY));
    ASSERT_TRUE(pointOver("print", printX, printY));
    auto hover = [&](int32_t x, int32_t y) {
        Event move(kEventMouseMove);
        move.x = x;
        move.y = y;
        editor.HandleEvent(&move);
    };
    // The variable is in the selected frame's list, so its value is shown without a message to the
    // player.
    hover(countX, countY);
    EXPECT_EQ(status, std::vector<std::string>{"count = 3"});
    EXPECT_EQ(editor.GetTooltip(), "3");
    hover(countX, countY);
    EXPECT_EQ(status.size(), 1u) << "the same word again does nothing";
    EXPECT_TRUE(sent.empty());
    // The stop's list has no print: the status says so at once, and the player is asked for the
    // value.
    hover(printX, printY);
    EXPECT_EQ(status.back(), "print not in scope");
    EXPECT_EQ(sent, std::vector<std::string>{"LVAL print"});

    // Without a stop nothing is asked.
    EXPECT_TRUE(Key(kF5, false));
    sent.clear();
    // The last word hovered was print, so count is handled as a new word and not skipped as a
    // repeat.
    hover(countX, countY);
    EXPECT_EQ(status.back(), "count not in scope");
    EXPECT_TRUE(sent.empty());
    ScriptEditorB::StatusText() = nullptr;
}

} // namespace

// Each frame of a stop shows its own variables, read when asked for, whichever frame was asked
// before; a copy of the stack keeps the report its frames view when the first one is gone; a
// variable list cut short keeps its whole entries.
TEST(DebugCallStackReport, EachFrameShowsItsOwnVariables) {
    std::string report;
    AppendCountedText(report, "attempt to index a nil value");
    // The middle frame has no variables, which would show up one frame's list being handed out for
    // another.
    const std::vector<std::vector<std::pair<const char*, const char*>>> frames = {
        {{"count", "3"}, {"name", "the cellar door"}}, {}, {{"self", "table: 0x1"}}};
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        // The title checked below shows this source without its "@::" and with the frame's line
        // counted from one.
        AppendFrameHeader(report, "@::scripts/room" + std::to_string(frame) + ".lua", "OnClick", int32_t(frame) + 1);
        AppendCountedText(report, "");
        std::string list;
        for (const auto& [name, value] : frames[frame])
            AppendVariableEntry(list, name, 4, value);
        AppendCountedText(report, list);
    }
    std::string cut;
    AppendVariableEntry(cut, "whole", 4, "1");
    AppendFrameHeader(report, "=[C]", "", -1);
    AppendCountedText(report, "");
    // The list ends in a piece that is no whole entry. Its counted length covers that piece, so
    // the report around it stays readable and only the list's tail is lost.
    AppendCountedText(report, cut + "5;broken");

    // Declared outside the block, so that it outlives the stack it is copied from.
    DebugCallStack copy;
    {
        const DebugCallStack stack(report);
        ASSERT_EQ(stack.size(), 4u);
        EXPECT_EQ(stack[0].title, "scripts/room0.lua:OnClick:1");
        EXPECT_EQ(stack[3].source, "=[C]");
        // Goes backwards and returns to frames already read, so a result kept from the previous
        // call would be noticed.
        for (const size_t frame : {2, 0, 1, 0, 2}) {
            std::vector<std::pair<std::string, std::string>> read;
            for (const DebugStackVariable& variable : stack.Variables(frame))
                read.emplace_back(variable.name, variable.value);
            EXPECT_EQ(read.size(), frames[frame].size()) << "frame " << frame;
            // Bounded by both sizes, since a wrong count above is reported without ending the
            // test.
            for (size_t n = 0; n < read.size() && n < frames[frame].size(); ++n)
                EXPECT_EQ(read[n], std::make_pair(std::string(frames[frame][n].first), std::string(frames[frame][n].second)));
        }
        copy = stack;
    }
    // The first stack is destroyed by now, so the copy has to find its variables in a report it
    // keeps alive itself.
    ASSERT_EQ(copy.Variables(2).size(), 1u);
    EXPECT_EQ(copy.Variables(2)[0].value, "table: 0x1");
    EXPECT_EQ(copy[1].source, "@::scripts/room1.lua");
    ASSERT_EQ(copy.Variables(3).size(), 1u);
    EXPECT_EQ(copy.Variables(3)[0].name, "whole");
    copy.clear();
    EXPECT_TRUE(copy.empty());
}
