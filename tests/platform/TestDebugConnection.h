// Test helper: one end of a debugger link as plain bytes over a connected loopback socket,
// for the tests that stand in for the editor (listening) or for a player (connecting): frames
// as the message table frames them, and whole messages read back with a time-out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DebuggerMessage {
    std::string code;
    std::string payload;
};

class TestDebugConnection {
public:
    TestDebugConnection() = default;
    ~TestDebugConnection() { Close(); }
    TestDebugConnection(const TestDebugConnection&) = delete;
    TestDebugConnection& operator=(const TestDebugConnection&) = delete;

    // Takes the connected socket (closing the one before) with an empty buffer.
    void Adopt(int socket);
    // Connects to 127.0.0.1 at the port; false when nobody listens.
    bool Connect(int port);
    void Close();
    bool IsOpen() const { return socket >= 0; }

    // False when the other end no longer takes the bytes.
    bool Send(std::string_view code, std::string_view payload = {});
    bool SendBytes(std::string_view bytes);
    // The next whole message; none when nothing whole came for timeoutMs or the link closed.
    std::optional<DebuggerMessage> Read(int timeoutMs = 5000);
    // True when the other end closed the link within timeoutMs (what it sent is read over).
    bool WaitForClose(int timeoutMs);

    static std::string Frame(std::string_view code, std::string_view payload);

private:
    bool Fill(size_t size, int timeoutMs);

    int socket = -1;
    std::string received;
};
