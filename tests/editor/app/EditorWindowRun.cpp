// The editor's main window as a user works it: qeleditor started as a process on the demo
// project in a private X server; F5 pushed by xdotool starts the player beside the editor with
// the debugger option; the window killed from outside ends the editor cleanly.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/editor/app/EditorProcess.h"
#include "tests/glcontext/TestXServer.h"
#include "tests/platform/TempFolder.h"

namespace {

// The player started on this test's own project, by its folder (other programs on the machine
// may run players on projects of the same name): its process id, or 0.
pid_t FindPlayer(const std::string& projectFolder) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (line.find("qelplayer") != std::string::npos && line.find(projectFolder) != std::string::npos &&
            line.find("-deb") != std::string::npos)
            return pid_t(std::stoi(name));
    }
    return 0;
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
    TestXServer display;
    std::string error;
    ASSERT_TRUE(display.Start(error, "1400x900x24", false)) << error;

    std::atomic<bool> opened{false};
    std::atomic<pid_t> editor{0};
    pid_t player = 0;
    std::thread user([&] {
        for (int i = 0; i < 1200 && !opened; ++i)
            usleep(50000);
        // The window has the focus once the pointer is over it.
        Shell("xdotool mousemove 700 450 sleep 0.5 key F5");
        for (int i = 0; i < 600 && !player; ++i) {
            player = FindPlayer(folder.Os("demo"));
            if (!player) usleep(50000);
        }
        // It waits for the debugger; it also holds the editor's output open.
        if (player) kill(player, SIGKILL);
        Shell("xdotool search --pid " + std::to_string(editor.load()) +
              " | head -1 | xargs -r xdotool windowkill");
    });
    const EditorRun run = RunEditorProcess({"demo/Demo.qed"}, [&](const std::string& output, pid_t child) {
        editor = child;
        if (output.find("Opened ") != std::string::npos) opened = true;
    });
    user.join();
    EXPECT_NE(player, 0) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("The connection to the display was lost"), std::string::npos) << run.output;
}

} // namespace
