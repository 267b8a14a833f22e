// The TLS test server: a key and certificate from the openssl tool, then s_server serving
// its status page until it is killed.
#include "tests/player/script/LocalTlsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

// Runs the openssl tool as a TLS server for tests of certificate checking. The constructor makes a
// folder, a key with its certificate and a child process, then waits until the port accepts
// connections. Each failed step returns early with the running flag still false, and the
// destructor cleans up whatever had been made by then.
extern char** environ;

namespace {

// A port that was free a moment ago.
int FreePort() {
    // Binds to port 0 to have the system choose, then closes the socket so that the child can bind
    // the same port. The result is 0 if binding fails.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

// A completed TCP connection is the whole test; no TLS handshake is tried.
bool Accepts(int port) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    const bool ok = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return ok;
}

} // namespace

LocalTlsServer::LocalTlsServer() {
    // mkdtemp writes the final name into the string itself. If it fails, folder_ stays empty and
    // the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "qeltls-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    const std::string key = folder_ + "/key.pem", certificate = folder_ + "/cert.pem";
    const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                             "-subj /CN=127.0.0.1 -keyout " + key + " -out " + certificate + " > /dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    port_ = FreePort();
    const std::string accept = "127.0.0.1:" + std::to_string(port_);
    std::vector<std::string> words = {"openssl", "s_server", "-quiet", "-www", "-accept", accept,
                                      "-cert",   certificate, "-key", key};
    std::vector<char*> argv;
    // These pointers lead into words, which must not change before the spawn. The list ends with a
    // null, as exec requires.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&child_, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // Resets the id after a failed spawn, so the destructor neither signals nor waits for a
        // process that was never started.
        child_ = -1;
        return;
    }
    // Up to 300 tries with 10 ms pauses, about 3 seconds in all, as the child needs time to open
    // its port.
    for (int i = 0; i < 300 && !running_; ++i) {
        running_ = Accepts(port_);
        if (!running_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

LocalTlsServer::~LocalTlsServer() {
    if (child_ > 0) {
        kill(child_, SIGTERM);
        // Collects the ended child, which would otherwise remain as a zombie.
        waitpid(child_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        // The error code form reports a failed removal without throwing from the destructor.
        std::filesystem::remove_all(folder_, ignored);
    }
}
