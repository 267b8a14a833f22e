// The fuzz step of the debugger link's messages and the network files' answers.
#include "FuzzDebuggerLinkInput.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/MessageLog.h"
#include "platform/NetworkFiles.h"
#include "platform/TDebuggerLink.h"

namespace {
// Within the loopback socket's buffer, so that the peer's write never waits for the reader.
constexpr size_t kMaxInput = 60000;

// The address keeps port 0, so the kernel picks a free port and getsockname reads it back. A
// result of 0 means that binding or listening failed, and the caller then skips its inputs.
int ListeningPort(int& listener) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0)
        return 0;
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}
} // namespace

void FuzzDebuggerLinkInput(const uint8_t* data, size_t size) {
    static int listener = -1;
    // Runs once per process, so the inputs share one listener. The listener's own static stands
    // before it, since this initialiser writes to it.
    static const int port = ListeningPort(listener);
    if (size < 1 || size > kMaxInput || port == 0) return;
    const int32_t level = GetLogLevel();
    SetLogLevel(-1);
    // The connection completes in the listener's backlog before accept is called, which lets a
    // single thread play both ends.
    if (TDebuggerLink::Connect("127.0.0.1", port)) {
        const int peer = accept(listener, nullptr, nullptr);
        // Byte 0 is the selector and is not sent, so an input of one byte sends nothing.
        // MSG_NOSIGNAL turns a broken connection into an error instead of a fatal SIGPIPE.
        for (size_t done = 1; peer >= 0 && done < size;) {
            const ssize_t n = send(peer, data + done, size - done, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += size_t(n);
        }
        SetNetworkFilesSwitch(true);
        SetNetworkFileTimeout(20);
        if (data[0] == 1) {
            NetworkOpenAnswer answer;
            NetworkOpenFile(u"scenes/hall.png", answer);
        } else if (data[0] == 2) {
            char buffer[256];
            NetworkReadFile(1, 0, buffer, sizeof buffer);
        } else if (TDebuggerLink* link = TDebuggerLink::Get()) {
            std::string message;
            uint32_t code = 0;
            // The cap of 1000 bounds the time one input can take.
            for (int messages = 0; messages < 1000 && link->Receive(code, message); ++messages)
                message.clear();
        }
        SetNetworkFilesSwitch(false);
        TDebuggerLink::Disconnect();
        if (peer >= 0) close(peer);
    }
    TDebuggerLink::ReportDeferredErrors();
    SetLogLevel(level);
}
