// Test helper: the editor's end of the debugger link. Listens on 127.0.0.1 on a port the system
// chooses, accepts the player, and reads and writes messages as the message table frames them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/TestDebugConnection.h"

class DebuggerTestPeer {
public:
    DebuggerTestPeer();
    ~DebuggerTestPeer();
    DebuggerTestPeer(const DebuggerTestPeer&) = delete;
    DebuggerTestPeer& operator=(const DebuggerTestPeer&) = delete;

    int Port() const { return port; }
    // Waits for the player's connection; false after timeoutMs.
    bool Accept(int timeoutMs = 5000);
    // Connects the in-process link to this peer and accepts it.
    bool ConnectLink();

    void Send(std::string_view code, std::string_view payload = {});
    void SendBytes(std::string_view bytes);
    // The next message the player sent, log lines ("LOGM") passed over and kept in LogLines;
    // none after timeoutMs.
    std::optional<DebuggerMessage> Read(int timeoutMs = 2000);
    // Every message (log lines passed over) until none came for quietMs.
    std::vector<DebuggerMessage> ReadUntilQuiet(int quietMs = 100);
    // Closes the accepted connection (the listener stays).
    void CloseConnection();
    void CloseListener();
    // True when the player closed its end within timeoutMs.
    bool WaitForClose(int timeoutMs);

    static std::string Frame(std::string_view code, std::string_view payload) {
        return TestDebugConnection::Frame(code, payload);
    }
    const std::vector<std::string>& LogLines() const { return logLines; }
    bool HasLogLine(std::string_view text) const;

private:
    int listener = -1;
    int port = 0;
    TestDebugConnection connection;
    std::vector<std::string> logLines;
};
