// Test helpers of the editor's debugger server: a stranger in the player's place (a plain
// loopback socket connected to the server), paths as the player's requests carry them, and
// waiting for what the server's thread does.
#pragma once

#include <poll.h>

#include <string>
#include <string_view>

#include "tests/platform/TestDebugConnection.h"

class RawPlayer : public TestDebugConnection {
public:
    explicit RawPlayer(int port) { Connect(port); }
};

// "%d;%s;": the path with its byte length before it.
inline std::string PathField(std::string_view path) {
    return std::to_string(path.size()) + ";" + std::string(path) + ";";
}

inline void SleepForTest(int milliseconds) {
    poll(nullptr, 0, milliseconds);
}

// Checks the condition every 10 ms until it holds, for at most timeoutMs; each check may
// take something (a message), so none is repeated for the answer.
template <typename Condition> bool WaitFor(Condition condition, int timeoutMs = 5000) {
    for (int waited = 0;; waited += 10) {
        if (condition()) return true;
        if (waited >= timeoutMs) return false;
        SleepForTest(10);
    }
}
