// One player per game: the lock refuses a second holder and is free again once its holder
// was killed. A crash writes its report and starts the configured program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/PathFunctions.h"
#include "platform/TInstanceLock.h"
#include "player/startup/CrashHandler.h"
#include "player/startup/SingleInstance.h"
#include "tests/platform/TempFolder.h"

namespace {

// Waits up to two seconds for the file.
bool AppearsSoon(const std::string& path) {
    // 400 tries, 5 ms apart, make the two seconds; a file that is there already costs no wait.
    for (int i = 0; i < 400; ++i) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace

TEST(SingleInstance, LockNamesFollowTheGamePath) {
    const wxString a = InstanceLockPath(u"/games/demo/Main.qel", u"/run/user/1/");
    EXPECT_EQ(a, InstanceLockPath(u"/games/demo/Main.qel", u"/run/user/1/"));
    EXPECT_NE(a, InstanceLockPath(u"/games/other/Main.qel", u"/run/user/1/"));
    // "/run/user/1/" has 12 characters and "qelplayer-" has 10, which makes the 22 compared here.
    EXPECT_EQ(a.substr(0, 22), u"/run/user/1/qelplayer-");
    // The length is fixed at 43: after the 22 come 16 characters and an ending of 5, however long
    // the game's path is.
    EXPECT_EQ(a.size(), 22u + 16 + 5);
}

TEST(SingleInstance, SecondHolderRefusedAndFreedAfterKill) {
    TempFolder folder;
    const wxString path = InstanceLockPath(u"/games/demo/Main.qel", folder.Engine() + u"\\");
    // The pipe carries the child's answer and also orders the two processes: the parent tries the
    // lock only after the child has it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TInstanceLock lock;
        const char answer = lock.Acquire(path) ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        // The child never leaves this loop, so the lock's destructor cannot run and nothing but
        // the end of the process can free the lock.
        for (;;) pause();
    }
    char answer = 0;
    // Blocks until the child has tried the lock; without this wait the parent could take it first.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    TInstanceLock second;
    EXPECT_FALSE(second.Acquire(path));
    kill(child, SIGKILL); // no clean-up code runs: the kernel frees the lock
    // SIGKILL works asynchronously. Once the child is reaped its descriptors are closed, so the
    // next Acquire cannot come too early.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(second.Acquire(path));
    close(ready[0]);
    close(ready[1]);
}

TEST(SingleInstance, TheSecondPlayerForAGameEndsAtOnce) {
    TempFolder folder;
    const std::string game = folder.Os("game.qed");
    std::ofstream(game) << "not loaded: the lock comes first";
    // Set before the lock path is worked out and inherited by the child, so both processes arrive
    // at the same lock file.
    setenv("XDG_RUNTIME_DIR", folder.Os().c_str(), 1);
    TInstanceLock first; // this process plays the game
    ASSERT_TRUE(first.Acquire(InstanceLockPath(FromOsPath(game), GetRuntimeFolder(u""))));
    const std::string log = folder.Os("second.log");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(QEL_PLAYER_PROGRAM, QEL_PLAYER_PROGRAM, "-lf", log.c_str(), game.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails; the check for exit code 0 below then reports it.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    unsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("qelplayer: this game is running already"), std::string::npos) << text.str();
    // The file is no valid project, so a player that loaded it before asking for the lock would
    // have logged this message.
    EXPECT_EQ(text.str().find("cannot load"), std::string::npos) << text.str();
}

TEST(CrashHandler, ASegmentationFaultWritesTheReportAndRunsTheProgram) {
    TempFolder folder;
    const std::string marker = folder.Os("program-ran");
    // The crash happens in a child, so the test process lives on to look at what it left behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program's words go to it as they are; the report path comes last.
        InstallCrashHandler(folder.Engine(), {u"touch", Utf8CStringToWxString(marker.c_str())});
        *reinterpret_cast<volatile int*>(uintptr_t(0x10)) = 1;
        // Reached only if the write did not fault; a normal exit then fails the WIFSIGNALED check.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The handler must let the process die of the signal itself, so that a parent still sees a
    // crash and not an exit code.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    // The started program may still be on its way when waitpid returns, hence the wait.
    EXPECT_TRUE(AppearsSoon(marker));

    std::string report;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Os())) {
        const std::string name = entry.path().filename().string();
        // The prefix has 6 characters and the ending 4, so a size above 10 asks for at least one
        // character between them.
        if (name.rfind("crash-", 0) == 0 && name.size() > 10 && name.substr(name.size() - 4) == ".txt") {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            report = text.str();
        }
    }
    EXPECT_NE(report.find("Signal: 11 (SIGSEGV)\nAddress: 0x10\nBack trace:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("test_qel_player"), std::string::npos) << report; // frames name the program
}
