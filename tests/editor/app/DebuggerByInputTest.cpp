// The debugger workspace by input alone, in the main window on a private X server, with a
// stand-in player on the editor's debug server: a stop the player reports reaches the screen
// without any input, and the workspace built anew while the player waits shows the stopped
// script at its current line; the Lua profile a running player keeps sending refreshes the
// profiler's call tree.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/ScriptStops.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/view/DebuggerLists.h"
#include "editor/debugger/view/DebuggerState.h"
#include "editor/debugger/view/DebuggerView.h"
#include "editor/debugger/view/ProfilerView.h"
#include "editor/debugger/view/ScriptEditorB.h"
#include "editor/objects/FieldHelpers.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeItem.h"
#include "gui/editorwidgets/TreeView.h"
#include "lua/ObjectPaths.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/DebugMessageFrame.h"
#include "platform/TDebuggerLink.h"
#include "tests/editor/app/MainWindowFixture.h"

namespace {

// A line of the inventory hint in the demo's "Drawing" script.
constexpr int32_t kHintLine = 38;

// The reference under which the player names the demo's "Drawing" script.
std::string DrawingScript() {
    std::vector<TQelObjRef> scripts;
    GetEditorGame()->GetGameObject().GetLinks(XmlId::GameScriptLinks, 0, scripts);
    for (const TQelObjRef& script : scripts)
        if (script.GetName().ToStdString() == "Drawing") return WxStringToUtf8(GetObjectIdText(script));
    return {};
}

class DebuggerByInput : public MainWindowFixture {
protected:
    DebuggerByInput() { windowWidth = 1400, windowHeight = 900; }
    void SetUp() override {
        StartMainWindow([] { InitEditorCommandSystem(GetEditorGame()); });
        Debugger() = DebuggerState();
        ASSERT_TRUE(EditorDebugServer().Start(0));
    }
    void TearDown() override {
        if (player >= 0) close(player);
        EditorDebugServer().Stop();
        Debugger() = DebuggerState();
        ShutdownEditorCommandSystem();
        StopMainWindow();
    }

    // The stand-in player connects and says it starts.
    void ConnectPlayer() {
        player = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(player, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(EditorDebugServer().Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(player, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        Send("INIT", "");
        ASSERT_TRUE(TurnsUntil([] { return PlayerConnected(); }));
    }
    void Send(const char (&code)[5], const std::string& payload) {
        const std::string frame = FrameDebugMessage(TDebuggerLink::Code(code), payload);
        ASSERT_EQ(write(player, frame.data(), frame.size()), ssize_t(frame.size()));
    }
    // A stop in the drawing script's inventory hint, called from its one-line chunk, with the
    // frame's variable entries.
    void ReportStop(const std::string& variables = "") {
        std::string report;
        AppendCountedText(report, "");
        AppendFrameHeader(report, DrawingScript(), "drawInventoryHint", kHintLine);
        AppendCountedText(report, "");
        AppendCountedText(report, variables);
        Send("LSTA", report);
        Send("LBRK", "");
    }
    // The workspace's button, then turns until the workspace has slid into place.
    void EnterWorkspace(int32_t id) {
        PushClickOn(frame->GetRightToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(id)));
        ASSERT_TRUE(TurnsUntil([id] { return CurrentWorkspaceId() == id; }));
        const uint32_t settled = SDL_GetTicks() + 1000;
        TurnsUntil([settled] { return SDL_GetTicks() > settled; });
    }
    // The 0-based text line at the script view's vertical middle, as the view shows it.
    static int32_t LineAtMiddle(ScriptEditorB& editor) {
        const TRectF shown = editor.GetRect();
        return editor.GetLineAt(editor.PositionAt(60, int32_t(shown.height / 2)));
    }
    // Pixels of the script view's visible part that are not its background: text and markers.
    size_t InkInScriptView(ScriptEditorB& editor) {
        Component* view = editor.GetScrollPane();
        if (!view || !view->GetParent()) return 0;
        const TRectF shown = view->GetRect();
        // The pane's own point, in its parent's frame: the pane maps its children's points
        // through its scrolling.
        int32_t left = int32_t(shown.x), top = int32_t(shown.y);
        view->GetParent()->LocalToGlobal(left, top);
        const int32_t right = std::min(left + int32_t(shown.width) - 20, windowWidth);
        const int32_t bottom = std::min(top + int32_t(shown.height), windowHeight);
        const std::vector<uint8_t> rgb = Screenshot();
        const auto at = [&](int32_t x, int32_t y) { return &rgb[(size_t(y) * size_t(windowWidth) + size_t(x)) * 3]; };
        const uint8_t* background = at(right - 10, bottom - 5);
        size_t ink = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x) {
                const uint8_t* pixel = at(x, y);
                ink += std::abs(pixel[0] - background[0]) + std::abs(pixel[1] - background[1]) +
                               std::abs(pixel[2] - background[2]) >
                       60;
            }
        return ink;
    }

    int player = -1;
};

TEST_F(DebuggerByInput, AStopReachesTheScreenWithoutInputAndARebuiltViewShowsItsLine) {
    ASSERT_TRUE(Load(MakeDemo()));
    EnterWorkspace(kDebuggerWorkspace);
    ConnectPlayer();
    Turns(5);

    // Nothing is typed or moved: the turn that takes the stop paints it.
    ReportStop();
    bool paintedTheStop = false;
    ASSERT_TRUE(TurnsUntil([&] {
        if (!Debugger().paused) return false;
        paintedTheStop = state.painted;
        return true;
    }));
    EXPECT_TRUE(paintedTheStop) << "the stop waited for the next input to be drawn";
    ASSERT_NE(DebuggerView().callstack, nullptr);
    EXPECT_EQ(std::string(DebuggerView().callstack->GetText(0)), "Drawing:drawInventoryHint:" + std::to_string(kHintLine));
    ScriptEditorB* editor = DebuggerView().scriptEditor;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(LineAtMiddle(*editor), kHintLine - 1);

    // Away to the profiler and back, while the player still waits at the stop.
    EnterWorkspace(kProfilerWorkspace);
    EnterWorkspace(kDebuggerWorkspace);
    Turns(5);
    editor = DebuggerView().scriptEditor;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Debugger().paused);
    EXPECT_EQ(LineAtMiddle(*editor), kHintLine - 1);
    EXPECT_GT(InkInScriptView(*editor), 2000u) << "the script view shows no text";
}

// The player's console switched on by its button shows the button pressed; F10 at a stop then
// still steps the player instead of going to its console. The key hints beside it are quiet
// labels in the language file's words.
TEST_F(DebuggerByInput, TheConsoleSwitchShowsItsStateAndLeavesTheDebuggerItsKeys) {
    ASSERT_TRUE(Load(MakeDemo()));
    EnterWorkspace(kDebuggerWorkspace);
    ConnectPlayer();
    Turns(5);
    Button* console = DebuggerView().consoleButton;
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetLabel(), GetLanguageText("DebugRemoteConsole"));
    EXPECT_FALSE(console->down);
    PushClickOn(console);
    ASSERT_TRUE(TurnsUntil([&] { return Debugger().remoteConsoleActive; }));
    Turns(3);
    EXPECT_TRUE(console->down) << "the switched-on console looks as the switched-off one";
    KeepScreenshot("debugger-toolbar");
    auto* hint = dynamic_cast<Label*>(FindShown(frame->GetRoot(), [](Component* c) {
        return dynamic_cast<Label*>(c) && c->GetName() == "keyhint";
    }));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetText(), GetLanguageText("DebugKeyStart"));

    ReportStop();
    ASSERT_TRUE(TurnsUntil([] { return Debugger().paused; }));
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.windowID = frame->GetWindowId();
        key.key.keysym.sym = SDLK_F10;
        SDL_PushEvent(&key);
    }
    EXPECT_TRUE(TurnsUntil([] { return !Debugger().paused; })) << "F10 went to the player's console";
    PushClickOn(console);
    ASSERT_TRUE(TurnsUntil([&] { return !Debugger().remoteConsoleActive; }));
    Turns(3);
    EXPECT_FALSE(console->down);
}

// A value wider than the variables list reads whole, however long: the list's pane scrolls
// sideways to its end.
TEST_F(DebuggerByInput, ALongValueInTheVariablesListScrollsSidewaysToItsEnd) {
    ASSERT_TRUE(Load(MakeDemo()));
    EnterWorkspace(kDebuggerWorkspace);
    ConnectPlayer();
    Turns(5);
    std::string value = "{";
    for (int i = 0; i < 40; ++i)
        value += "item" + std::to_string(i) + " = " + std::to_string(i * 7) + ", ";
    value += "last = 1}";
    std::string variables;
    AppendVariableEntry(variables, "inventory", 3, value);
    ReportStop(variables);
    ASSERT_TRUE(TurnsUntil([] { return Debugger().paused; }));
    Turns(5);
    ASSERT_NE(DebuggerView().variables, nullptr);
    ListBox* list = DebuggerView().variables->ownerList;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::string(DebuggerView().variables->GetText(0)), "inventory = " + value);
    ScrollPane* pane = list->GetScrollPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsHorizontalBarShown());
    const float wide = list->GetPreferredSize().first;
    EXPECT_GT(wide, list->GetRect().width);
    pane->ScrollTo(int32_t(wide), -1);
    EXPECT_EQ(float(-pane->GetScrollOffset().first) + pane->GetRect().width, wide);
}

// A profiling player sends its Lua profile again while it runs: the first brings the profiler up
// with the call tree; a row the author opens with a click on its expander stays open when the
// next profile refreshes the times; and a profile that comes while the author is back on the
// debugger refreshes the tree without pulling the author away.
TEST_F(DebuggerByInput, TheLuaProfileOfARunningPlayerRefreshesTheTreeAndKeepsItsOpenRows) {
    ASSERT_TRUE(Load(MakeDemo()));
    EnterWorkspace(kDebuggerWorkspace);
    ConnectPlayer();
    Turns(5);
    const auto profile = [](const char* total, const char* own) {
        return std::string("1;") + total + ";0.5;9;frame():0;1;" + own + ";" + own + ";14;Unnamed:2:busy;0;";
    };
    Send("PFLU", profile("20.0", "19.0"));
    ASSERT_TRUE(TurnsUntil([] { return CurrentWorkspaceId() == kProfilerWorkspace; }));
    TreeView* tree = nullptr;
    ASSERT_TRUE(TurnsUntil([&] {
        tree = ProfilerView().tree;
        return tree && tree->GetRootItem() && tree->GetRootItem()->children.size() == 1;
    }));
    TreeItem* row = tree->GetRootItem()->children[0];
    EXPECT_EQ(row->text, "20.0 0.5 frame():0");
    ASSERT_FALSE(row->expanded);
    int32_t x = int32_t(10 * GetUiScale()) - 5, y = tree->GetItemY(row) + tree->GetItemHeight() / 2;
    tree->LocalToGlobal(x, y);
    PushClick(x, y);
    ASSERT_TRUE(TurnsUntil([&] { return bool(row->expanded); }));

    Send("PFLU", profile("1020.0", "1019.0"));
    ASSERT_TRUE(TurnsUntil([&] { return tree->GetRootItem()->children.size() == 1 &&
                                        tree->GetRootItem()->children[0]->text == "1020.0 0.5 frame():0"; }));
    row = tree->GetRootItem()->children[0];
    EXPECT_TRUE(row->expanded);
    ASSERT_EQ(row->children.size(), 1u);
    EXPECT_EQ(row->children[0]->text, "1019.0 1019.0 Unnamed:2:busy");

    EnterWorkspace(kDebuggerWorkspace);
    Send("PFLU", profile("2020.0", "2019.0"));
    ASSERT_TRUE(TurnsUntil([] { return Profiles().luaProfileText.find("2020.0") != std::string::npos; }));
    Turns(20);
    EXPECT_EQ(CurrentWorkspaceId(), kDebuggerWorkspace);
}

} // namespace
