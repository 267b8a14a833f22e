// The test peer over POSIX sockets.
#include "tests/devtools/DebuggerTestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/TDebuggerLink.h"

// The port in the zeroed address is 0, which asks the system for a free one; getsockname then
// tells which it was. If bind or listen fails, port stays 0.
DebuggerTestPeer::DebuggerTestPeer() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0)
        return;
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
}

DebuggerTestPeer::~DebuggerTestPeer() {
    CloseConnection();
    CloseListener();
}

bool DebuggerTestPeer::Accept(int timeoutMs) {
    // Polling first bounds the wait, since accept alone would block for as long as no player
    // connects.
    pollfd wait{listener, POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) return false;
    connection.Adopt(accept(listener, nullptr, nullptr));
    return connection.IsOpen();
}

bool DebuggerTestPeer::ConnectLink() {
    // Both ends can run on one thread: the system completes the connection from the listener's
    // queue, so Connect doesn't have to wait for Accept.
    return TDebuggerLink::Connect("127.0.0.1", port) && Accept();
}

void DebuggerTestPeer::Send(std::string_view code, std::string_view payload) {
    connection.Send(code, payload);
}

void DebuggerTestPeer::SendBytes(std::string_view bytes) {
    connection.SendBytes(bytes);
}

std::optional<DebuggerMessage> DebuggerTestPeer::Read(int timeoutMs) {
    for (;;) {
        // The timeout starts again after every log line passed over, so the whole wait can last
        // longer than timeoutMs.
        std::optional<DebuggerMessage> message = connection.Read(timeoutMs);
        if (!message || message->code != "LOGM") return message;
        logLines.push_back(message->payload);
    }
}

std::vector<DebuggerMessage> DebuggerTestPeer::ReadUntilQuiet(int quietMs) {
    std::vector<DebuggerMessage> messages;
    while (std::optional<DebuggerMessage> message = Read(quietMs))
        messages.push_back(std::move(*message));
    return messages;
}

void DebuggerTestPeer::CloseConnection() {
    connection.Close();
}

void DebuggerTestPeer::CloseListener() {
    if (listener >= 0) close(listener);
    // Marks the listener as closed, so the destructor doesn't close the descriptor again after a
    // test has done so.
    listener = -1;
}

bool DebuggerTestPeer::WaitForClose(int timeoutMs) {
    return connection.WaitForClose(timeoutMs);
}

// Searches for a part of a line, and only among the lines that Read has already passed over.
bool DebuggerTestPeer::HasLogLine(std::string_view text) const {
    for (const std::string& line : logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}
