// The editor's main window as a user works it: qeleditor started as a process on the demo
// project in a private X server; F5 pushed by xdotool starts the player beside the editor with
// the debugger option, and the player reaches that editor's debugger; the window killed from
// outside ends the editor cleanly.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "tests/editor/app/EditorProcess.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/platform/TempFolder.h"

namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The player that this editor started on this project's file: its process id, or 0. Players of
// other editors on this computer (other tests, a person's) are not this test's to find or end.
pid_t FindPlayer(pid_t editor, const std::string& projectName) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // The parent's id is the fourth field; the second, the name in parentheses, may hold blanks.
        const std::string stat = FileText(entry.path() / "stat");
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        std::string state;
        pid_t parent = 0;
        if (!(fields >> state >> parent) || parent != editor) continue;
        const std::string line = FileText(entry.path() / "cmdline");
        if (line.find("qelplayer") != std::string::npos && line.find(projectName) != std::string::npos &&
            line.find("-deb") != std::string::npos)
            return pid_t(std::stoi(name));
    }
    return 0;
}

// The state letter of a process, 0 when there is none.
char ProcessState(pid_t pid) {
    const std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat");
    const size_t nameEnd = stat.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= stat.size() ? 0 : stat[nameEnd + 2];
}

bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

TEST(EditorWindow, F5StartsThePlayerAndAKilledWindowEndsTheEditorCleanly) {
    TempFolder folder;
    ASSERT_EQ(chdir(folder.Os().c_str()), 0);
    const std::string make =
        std::string(QEL_PYTHON) + " '" + QEL_DEMO_GENERATOR + "' '" + folder.Os("demo") + "' > /dev/null";
    ASSERT_TRUE(Shell(make)) << make;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
    // A port of this editor's own, so that its player reaches it and no other.
    setenv("QEL_DEBUGGER_PORT", "0", 1);
    TestXServer display;
    std::string error;
    ASSERT_TRUE(display.Start(error, "1400x900x24", false)) << error;

    std::atomic<bool> opened{false}, greeted{false};
    std::atomic<pid_t> editor{0};
    pid_t player = 0;
    std::thread user([&] {
        for (int i = 0; i < 1200 && !opened; ++i)
            usleep(50000);
        // The window has the focus once the pointer is over it.
        Shell("xdotool mousemove 700 450 sleep 0.5 key F5");
        for (int i = 0; i < 600 && !player; ++i) {
            player = FindPlayer(editor, "Demo.qed");
            if (!player) usleep(50000);
        }
        for (int i = 0; i < 600 && player && !greeted; ++i)
            usleep(50000);
        // It holds the editor's output open.
        if (player) kill(player, SIGKILL);
        // A window that goes while xdotool walks the windows ends its search with an X error:
        // the player's window is gone first, and the search is tried again.
        for (int i = 0; i < 100 && player && ProcessState(player) != 'Z' && ProcessState(player) != 0; ++i)
            usleep(50000);
        Shell("for i in $(seq 50); do w=$(xdotool search --pid " + std::to_string(editor.load()) +
              " 2>/dev/null | head -1); [ -n \"$w\" ] && xdotool windowkill $w && break; sleep 0.2; done");
    });
    const EditorRun run = RunEditorProcess({"demo/Demo.qed"}, [&](const std::string& output, pid_t child) {
        editor = child;
        if (output.find("Opened ") != std::string::npos) opened = true;
        // The editor logs what its debugger hears: the player's first word.
        if (output.find("INIT ") != std::string::npos) greeted = true;
    });
    user.join();
    EXPECT_NE(player, 0) << run.output;
    EXPECT_TRUE(greeted) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("The connection to the display was lost"), std::string::npos) << run.output;
}

} // namespace
