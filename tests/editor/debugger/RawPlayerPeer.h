// Test helper: a stranger in the player's place on the debugger link, a plain loopback socket
// that connects to the editor's server and writes whatever bytes it is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RawMessage {
    std::string code;
    std::string payload;
};

class RawPlayerPeer {
public:
    // Connects to 127.0.0.1 at the port; Connected() tells whether it worked.
    explicit RawPlayerPeer(int port);
    ~RawPlayerPeer();
    RawPlayerPeer(const RawPlayerPeer&) = delete;
    RawPlayerPeer& operator=(const RawPlayerPeer&) = delete;

    bool Connected() const { return socket >= 0; }
    // False when the server no longer takes the bytes.
    bool Send(std::string_view code, std::string_view payload = {});
    bool SendBytes(std::string_view bytes);
    // The next message of the server; none when nothing whole came for timeoutMs or the
    // server closed the link.
    std::optional<RawMessage> Read(int timeoutMs = 5000);
    // True when the server closed the link within timeoutMs (what it sent is read over).
    bool WaitForClose(int timeoutMs);

    static std::string Frame(std::string_view code, std::string_view payload);

private:
    bool Fill(size_t size, int timeoutMs);

    int socket = -1;
    std::string received;
};

// A path as the player's requests carry it: "%d;%s;" with its byte length.
std::string PathField(std::string_view path);
void SleepForTest(int milliseconds);
// Checks the condition every 10 ms until it holds, for at most timeoutMs; each check may
// take something (a message), so none is repeated for the answer.
template <typename Condition> bool WaitFor(Condition condition, int timeoutMs = 5000) {
    for (int waited = 0;; waited += 10) {
        if (condition()) return true;
        if (waited >= timeoutMs) return false;
        SleepForTest(10);
    }
}
