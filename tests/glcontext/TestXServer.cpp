// Xvfb started with -displayfd: it picks a free display itself and writes its number once it
// accepts connections, so parallel test programs never race for a display.
#include "tests/glcontext/TestXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

bool TestXServer::Start(std::string& error, const char* screen, bool endWithLastClient) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    // With -terminate the server ends with its last client, so a test that crashes leaves no
    // server behind.
    const char* argv[] = {"Xvfb",      "-displayfd", fd.c_str(),
                          "-screen",   "0",          screen,
                          "-nolisten", "tcp",        endWithLastClient ? "-terminate" : nullptr,
                          nullptr};
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        pid = -1;
        error = "cannot start Xvfb (install xvfb)";
        return false;
    }
    std::string display;
    pollfd wait{fds[0], POLLIN, 0};
    char c;
    while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(fds[0]);
    if (display.empty()) {
        Stop();
        error = "Xvfb did not report a display";
        return false;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return true;
}

void TestXServer::Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
