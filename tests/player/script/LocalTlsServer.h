// Test helper: `openssl s_server` on 127.0.0.1 with a self-signed certificate made for the
// run, so that clients which verify their peers must refuse it. The server is a child
// process, ended when the helper goes.
#pragma once

#include <sys/types.h>

#include <string>

class LocalTlsServer {
public:
    LocalTlsServer();
    ~LocalTlsServer();
    LocalTlsServer(const LocalTlsServer&) = delete;
    LocalTlsServer& operator=(const LocalTlsServer&) = delete;

    // False when the server did not come up (no openssl, no port).
    bool IsRunning() const { return running_; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::string folder_;
    int port_ = 0;
    pid_t child_ = -1;
    bool running_ = false;
};
