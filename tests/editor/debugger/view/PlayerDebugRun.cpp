// The debugger window with the real player: qelplayer started on the demo project with the
// debugger option at a port of the test's server stops at a breakpoint in the demo's Lua
// script; the stack, variables and source reach the window's lists and script view, step over
// moves on, and without the breakpoint a continue lets the game go on; a player started with the
// frame profiler fills the profiler's frame list and graph. Real processes and
// sockets on loopback; the player draws in a private X server.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/EditorBreakpoints.h"
#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/view/DebuggerLists.h"
#include "editor/debugger/view/DebuggerState.h"
#include "editor/debugger/view/DebuggerView.h"
#include "editor/debugger/view/ProfilerView.h"
#include "editor/debugger/view/ScriptEditorB.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/Viewport.h"
#include "platform/Event.h"
#include "platform/TDebuggerLink.h"
#include "tests/editor/controls/ControlTestGame.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/gui/skin/RecordingGraphics.h"
#include "tests/platform/TempFolder.h"

namespace {

// The demo's "Drawing" script and the first line of its inventory hint, which runs every frame.
constexpr char kDrawingScript[] = "(30,100)";
constexpr int32_t kHintLine = 33;

class PlayerDebugRun : public ControlTest {
protected:
    void SetUp() override {
        ASSERT_EQ(chdir(folder.Os().c_str()), 0);
        const std::string make =
            std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "' > /dev/null";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
        // A name of its own: other runs look for players of "Demo.qed" and end them.
        std::filesystem::rename(folder.Os("demo/Demo.qed"), folder.Os("demo/Stepped.qed"));
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
        std::string error;
        ASSERT_TRUE(display.Start(error, "800x600x24", false)) << error;
        ASSERT_TRUE(server.Start(0));
        DebuggerLink().connected = [this] { return server.IsConnected(); };
        DebuggerLink().send = [this](uint32_t code, std::string_view payload) { server.Send(code, payload); };
        Debugger() = DebuggerState();
        EditorBreakpoints() = {{kDrawingScript, {kHintLine}}};
        view = Place(CreateDebuggerView());
        view->SetRect({0, 0, 1200, 800});
        view->Layout();
    }
    void TearDown() override {
        if (player > 0) {
            kill(player, SIGKILL);
            waitpid(player, nullptr, 0);
        }
        DebuggerLink() = DebuggerLinkPort();
        Debugger() = DebuggerState();
        EditorBreakpoints().clear();
        server.Stop();
    }
    // Profiling: "frame" or "lua"; empty for none.
    void StartPlayer(const char* profiling = "") {
        const std::string debug = "127.0.0.1:" + std::to_string(server.Port());
        const std::string game = folder.Os("demo/Stepped.qed");
        player = fork();
        if (player == 0) {
            if (*profiling)
                execl(QEL_PLAYER, QEL_PLAYER, "-w", game.c_str(), "-deb", debug.c_str(), "-prof", profiling,
                      static_cast<char*>(nullptr));
            else
                execl(QEL_PLAYER, QEL_PLAYER, "-w", game.c_str(), "-deb", debug.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    // Pumps the session as the editor's main loop does until the condition holds.
    template <class Condition> bool PumpUntil(Condition condition, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            PumpDebugSession(server, nullptr, [](const DebugMessage& message) { HandleDebuggerMessage(message, {}); });
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    static bool Key(uint32_t key) {
        Event event(kEventKeyDown);
        event.key = key;
        return HandleDebuggerKey(event);
    }
    static std::string TopTitle() {
        return Debugger().callStack.empty() ? std::string() : Debugger().callStack[0].title;
    }

    TempFolder folder;
    TestXServer display;
    DebugServer server;
    pid_t player = 0;
    DockManager* view = nullptr;
};

TEST_F(PlayerDebugRun, ABreakpointStopsThePlayerWhichStepsAndGoesOn) {
    StartPlayer();
    ASSERT_TRUE(PumpUntil([] { return Debugger().paused; })) << "no stop";
    EXPECT_EQ(TopTitle(), std::string(kDrawingScript) + ":drawInventoryHint:" + std::to_string(kHintLine));
    EXPECT_EQ(Debugger().selectedFrame, 0);
    EXPECT_FALSE(DebugLogLines().empty());
    // The editor's test project lacks the demo's script: its text comes from the player.
    ScriptEditorB& editor = *DebuggerView().scriptEditor;
    ASSERT_TRUE(PumpUntil([&] { return editor.GetText().find("function drawInventoryHint()") != std::string::npos; }, 10));
    EXPECT_EQ(editor.sourceName, kDrawingScript);

    // Step over: the hint returns at once (nothing to show), so the next stop is its caller's.
    ASSERT_TRUE(Key(kKeyF1 + 9));
    EXPECT_FALSE(Debugger().paused);
    ASSERT_TRUE(PumpUntil([] { return Debugger().paused; }, 20));
    EXPECT_NE(TopTitle(), std::string(kDrawingScript) + ":drawInventoryHint:" + std::to_string(kHintLine));

    // Without the breakpoint, continue lets the game go on.
    EditorBreakpoints().clear();
    server.Send(TDebuggerLink::Code("LDEL"), BreakpointPayload(kDrawingScript, kHintLine));
    ASSERT_TRUE(Key(kKeyF1 + 4));
    const size_t lines = DebugLogLines().size();
    EXPECT_FALSE(PumpUntil([] { return Debugger().paused; }, 3)) << TopTitle();
    EXPECT_TRUE(server.IsConnected());
    EXPECT_GE(DebugLogLines().size(), lines);

    // Shift+F5 ends the player.
    Event stop(kEventKeyDown);
    stop.key = kKeyF1 + 4;
    stop.shift = true;
    ASSERT_TRUE(HandleDebuggerKey(stop));
    int status = -1;
    for (int i = 0; i < 200 && waitpid(player, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    player = 0;
}

// The frame profiler's reports fill the frame list and graph; a chosen frame's sections fill
// the tree and the timeline.
TEST_F(PlayerDebugRun, AProfilingPlayerFillsTheFrameGraph) {
    EditorBreakpoints().clear();
    Profiles() = ProfileStore();
    ProfilerState() = ProfilerViewState();
    DockManager* profiler = Place(CreateProfilerView({}));
    profiler->SetRect({0, 0, 1200, 800});
    profiler->Layout();
    StartPlayer("frame");
    ASSERT_TRUE(PumpUntil([] { return Profiles().frames.size() >= 5; })) << "no frame reports";
    EXPECT_FALSE(Debugger().paused);
    ListBox& frames = *ProfilerView().frames;
    ASSERT_GE(frames.GetDataProvider()->GetCount(false), 5u);
    EXPECT_EQ(std::string(frames.GetDataProvider()->GetText(0)).rfind("Frame ", 0), 0u);
    RecordingGraphics graphics;
    DrawOrigin() = {0, 0};
    ProfilerView().graph->Draw();
    EXPECT_GE(std::count_if(graphics.calls.begin(), graphics.calls.end(),
                            [](const std::string& call) { return call.rfind("gradient ", 0) == 0; }),
              5);
    // The longest frame, chosen in the list, shows what the player timed in it.
    frames.ToggleSelection(0, true);
    EXPECT_FALSE(ProfilerView().tree->GetRootItem()->children.empty());
    EXPECT_FALSE(ProfilerState().sections.main.empty());
    Profiles() = ProfileStore();
    ProfilerState() = ProfilerViewState();
}

} // namespace
