// The test peer over POSIX sockets.
#include "tests/devtools/DebuggerTestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/TDebuggerLink.h"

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
    pollfd wait{listener, POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) return false;
    CloseConnection();
    connection = accept(listener, nullptr, nullptr);
    received.clear();
    return connection >= 0;
}

bool DebuggerTestPeer::ConnectLink() {
    return TDebuggerLink::Connect("127.0.0.1", port) && Accept();
}

std::string DebuggerTestPeer::Frame(std::string_view code, std::string_view payload) {
    std::string frame(code.substr(0, 4));
    const uint32_t size = uint32_t(payload.size());
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(char(size >> shift));
    return frame.append(payload);
}

void DebuggerTestPeer::Send(std::string_view code, std::string_view payload) {
    SendBytes(Frame(code, payload));
}

void DebuggerTestPeer::SendBytes(std::string_view bytes) {
    while (!bytes.empty() && connection >= 0) {
        const ssize_t n = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        bytes.remove_prefix(size_t(n));
    }
}

bool DebuggerTestPeer::Fill(size_t size, int timeoutMs) {
    char chunk[65536];
    while (received.size() < size) {
        pollfd wait{connection, POLLIN, 0};
        if (connection < 0 || poll(&wait, 1, timeoutMs) <= 0) return false;
        const ssize_t n = recv(connection, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        received.append(chunk, size_t(n));
    }
    return true;
}

std::optional<DebuggerMessage> DebuggerTestPeer::Read(int timeoutMs) {
    for (;;) {
        if (!Fill(8, timeoutMs)) return std::nullopt;
        uint32_t size = 0;
        for (int i = 0; i < 4; ++i)
            size |= uint32_t(uint8_t(received[size_t(4 + i)])) << (8 * i);
        if (!Fill(8 + size_t(size), timeoutMs)) return std::nullopt;
        DebuggerMessage message{received.substr(0, 4), received.substr(8, size)};
        received.erase(0, 8 + size_t(size));
        if (message.code != "LOGM") return message;
        logLines.push_back(message.payload);
    }
}

std::vector<DebuggerMessage> DebuggerTestPeer::ReadUntilQuiet(int quietMs) {
    std::vector<DebuggerMessage> messages;
    while (std::optional<DebuggerMessage> message = Read(quietMs))
        messages.push_back(std::move(*message));
    return messages;
}

void DebuggerTestPeer::CloseConnection() {
    if (connection >= 0) close(connection);
    connection = -1;
}

void DebuggerTestPeer::CloseListener() {
    if (listener >= 0) close(listener);
    listener = -1;
}

bool DebuggerTestPeer::WaitForClose(int timeoutMs) {
    char byte;
    for (;;) {
        pollfd wait{connection, POLLIN, 0};
        if (connection < 0 || poll(&wait, 1, timeoutMs) <= 0) return false;
        if (recv(connection, &byte, 1, 0) <= 0) return true;
    }
}

bool DebuggerTestPeer::HasLogLine(std::string_view text) const {
    for (const std::string& line : logLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}
