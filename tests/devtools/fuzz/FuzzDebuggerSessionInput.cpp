// The fuzz step of the debug session's poll and stop command loop.
#include "FuzzDebuggerSessionInput.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <lua.hpp>

#include <chrono>
#include <string>
#include <thread>

#include "devtools/DebuggerSession.h"
#include "devtools/LuaDebugger.h"
#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"

namespace {

// Within the loopback socket's buffer, so that the peer's write never waits for the reader.
constexpr size_t kMaxSessionInput = 60000;
// Expressions of LVAL run at most this many instructions.
constexpr int kInstructionLimit = 100000;

int SessionListeningPort(int& listener) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0)
        return 0;
    fcntl(listener, F_SETFL, O_NONBLOCK);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

// Connections a reconnect left behind in an earlier run.
void DropWaitingConnections(int listener) {
    for (int connection; (connection = accept(listener, nullptr, nullptr)) >= 0;)
        close(connection);
}

int AcceptWithin(int listener, int ms) {
    for (int waited = 0; waited < ms; ++waited) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection >= 0) return connection;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

void StopRunningExpression(lua_State* state, lua_Debug*) {
    luaL_error(state, "too long");
}

void IgnoreExit(int) {}

} // namespace

void FuzzDebuggerSessionInput(const uint8_t* data, size_t size) {
    static int listener = -1;
    static const int port = SessionListeningPort(listener);
    if (size < 1 || size > kMaxSessionInput || port == 0) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    SetDebuggerExitFunction(IgnoreExit);
    DropWaitingConnections(listener);
    if (TDebuggerLink::Connect("127.0.0.1", port)) {
        const int peer = AcceptWithin(listener, 1000);
        // The peer writes everything, closes, and drops the link a little later: a stop that
        // got no LCON ends then.
        std::thread editor([peer, data, size] {
            for (size_t done = 1; peer >= 0 && done < size;) {
                const ssize_t n = send(peer, data + done, size - done, MSG_NOSIGNAL);
                if (n <= 0) break;
                done += size_t(n);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (peer >= 0) close(peer);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            TDebuggerLink::Disconnect();
        });
        if (data[0] % 2 == 0) {
            while (TDebuggerLink::Get())
                PollDebuggerMessages();
        } else {
            lua_State* state = luaL_newstate();
            lua_sethook(state, StopRunningExpression, LUA_MASKCOUNT, kInstructionLimit);
            StopInLua(state, "fuzz");
            lua_close(state);
        }
        editor.join();
        TDebuggerLink::Disconnect();
        ResetDebuggerSession();
    }
    SetDebuggerExitFunction(nullptr);
    TDebuggerLink::ReportDeferredErrors();
    SetLogLevel(level);
}
