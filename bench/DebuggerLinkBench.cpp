// The editor's end of the debugger link under a talkative player: a stand-in player on
// 127.0.0.1 sends 10,000 LOGM lines and then a 1 MB LSTA call stack to the editor's debug
// server, timed until the main thread's pump has put every line into the log store and the
// stack into the call-stack list. Beside it, the same bytes over a plain loopback TCP
// connection, written by one thread and read by another.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "devtools/ScriptStops.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/view/DebuggerState.h"
#include "platform/DebugMessageFrame.h"
#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"

namespace {

constexpr size_t kLogMessages = 10000;
constexpr size_t kStackBytes = 1 << 20;
constexpr uint32_t kLogCode = TDebuggerLink::Code("LOGM"), kStackCode = TDebuggerLink::Code("LSTA");

// A stop report of about 1 MB: frames of a script with twenty locals each.
std::string StackReport() {
    std::string locals;
    for (int n = 0; n < 20; ++n) {
        AppendCountedText(locals, "local" + std::to_string(n));
        locals += "4;";
        AppendCountedText(locals, "the text held by local variable number " + std::to_string(n));
    }
    std::string report;
    AppendCountedText(report, "");
    for (int frame = 0; report.size() < kStackBytes; ++frame) {
        AppendFrameHeader(report, "@::scripts/room" + std::to_string(frame) + ".lua", "OnClick", frame + 1);
        AppendCountedText(report, "");
        AppendCountedText(report, locals);
    }
    return report;
}

// What the player writes: the log lines, then the call stack.
const std::string& PlayerStream() {
    static const std::string stream = [] {
        std::string bytes;
        for (size_t n = 0; n < kLogMessages; ++n)
            bytes += FrameDebugMessage(kLogCode, "Frame " + std::to_string(n) +
                                                     ": the hero walks to the cellar door in scene 3");
        return bytes + FrameDebugMessage(kStackCode, StackReport());
    }();
    return stream;
}

int ConnectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    close(socket);
    return -1;
}

bool WriteAll(int socket, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

// The stream written once by its own thread, as a player's process would.
std::thread WriteInBackground(int socket) {
    return std::thread([socket] { WriteAll(socket, PlayerStream()); });
}

void BM_PumpedLogAndStack(benchmark::State& state) {
    // The editor logs every message at its default level; the log is kept out of the timing.
    SetLogLevel(LOG_WARNING);
    DebugServer server;
    if (!server.Start(0)) return state.SkipWithError("the debug server cannot listen");
    const int player = ConnectTo(server.Port());
    if (player < 0) return state.SkipWithError("the stand-in player cannot connect");
    while (!server.IsConnected()) std::this_thread::yield();
    PlayerStream();
    // As the debugger's window does: the call stack keeps the message's payload.
    const DebugWindowSink stackList = [](DebugMessage& message) {
        if (message.code == kStackCode) Debugger().callStack = DebugCallStack(std::move(message.payload));
    };
    for (auto _ : state) {
        state.PauseTiming();
        DebugLogLines().clear();
        Debugger().callStack.clear();
        state.ResumeTiming();
        std::thread writer = WriteInBackground(player);
        while (DebugLogLines().size() < kLogMessages || Debugger().callStack.empty()) {
            PumpDebugSession(server, {}, stackList);
            std::this_thread::yield();
        }
        writer.join();
    }
    if (DebugLogLines().size() != kLogMessages) state.SkipWithError("log lines lost or split");
    state.SetBytesProcessed(int64_t(state.iterations() * PlayerStream().size()));
    close(player);
    server.Stop();
}
BENCHMARK(BM_PumpedLogAndStack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawLogAndStack(benchmark::State& state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(listener);
        return state.SkipWithError("no loopback listener");
    }
    const int writerEnd = ConnectTo(ntohs(address.sin_port));
    const int readerEnd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    close(listener);
    std::string buffer(64 << 10, '\0');
    PlayerStream();
    for (auto _ : state) {
        std::thread writer = WriteInBackground(writerEnd);
        for (size_t read = 0; read < PlayerStream().size();) {
            const ssize_t n = recv(readerEnd, buffer.data(), buffer.size(), 0);
            if (n <= 0) break;
            read += size_t(n);
        }
        writer.join();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * PlayerStream().size()));
    close(writerEnd);
    close(readerEnd);
}
BENCHMARK(BM_RawLogAndStack)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
