// The text box's clipboard on a real X server: what the box copies is read by another
// program (xclip), and what that program offers is pasted into the box. SDL answers the
// other program's requests while its events are pumped.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/TextBox.h"
#include "tests/platform/TempFolder.h"

extern char** environ;

namespace {

std::string Read(const std::string& path);

// xclip with its standard streams on files; -1 when it cannot run.
pid_t StartXclip(std::vector<std::string> arguments, const std::string& input, const std::string& output,
                 const std::string& messages) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>("xclip")};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "xclip", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Pumps SDL's events, so that SDL answers xclip, until the condition holds; false after
// twenty seconds (a loaded machine can be slow to start xclip).
template <typename Condition> bool PumpUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        SDL_PumpEvents();
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits for xclip's end (killing it after twenty seconds); true when it exited with 0.
bool Finish(pid_t pid) {
    int status = 0;
    if (!PumpUntil([&] { return waitpid(pid, &status, WNOHANG) != 0; })) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool Key(Component& box, uint32_t key) {
    Event event(kEventKeyDown);
    event.key = key;
    event.control = true;
    return box.HandleEvent(&event);
}

TEST(X11Clipboard, AnotherProgramReadsTheCopyAndOffersThePaste) {
    TempFolder folder;
    const std::string empty = folder.Os() + "/empty", out = folder.Os() + "/out",
                      offer = folder.Os() + "/offer";
    std::ofstream(empty).close();
    Container parent("parent");
    auto* box = new TextBox;
    parent.GetChildren().push_back(box);
    box->SetParent(&parent);
    box->SetText("caf\xC3\xA9 au lait");
    box->carets[0] = {0, 0, 5, 0};
    Key(*box, kKeyA + 2);
    const std::string messages = folder.Os() + "/messages";
    pid_t xclip = StartXclip({"-o", "-selection", "clipboard"}, empty, out, messages);
    ASSERT_NE(xclip, -1);
    ASSERT_TRUE(Finish(xclip));
    EXPECT_EQ(Read(out), "caf\xC3\xA9");

    std::ofstream(offer) << "one\r\ntwo";
    // In the foreground xclip says when it owns the selection, and ends after one request.
    xclip = StartXclip({"-quiet", "-loops", "1", "-selection", "clipboard"}, offer, out, messages);
    ASSERT_NE(xclip, -1);
    const bool owning = PumpUntil([&] { return Read(messages).find("Waiting") != std::string::npos; });
    box->carets[0] = {box->GetText().size(), 0, 0, 0};
    if (owning) Key(*box, kKeyA + 21);
    EXPECT_TRUE(Finish(xclip));
    ASSERT_TRUE(owning);
    EXPECT_EQ(box->GetText(), "caf\xC3\xA9 au laitone\ntwo");
}

} // namespace
