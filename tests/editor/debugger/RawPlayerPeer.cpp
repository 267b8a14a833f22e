// The raw peer over POSIX sockets.
#include "tests/editor/debugger/RawPlayerPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Plays one end of the debugger link over a blocking loopback socket, driven from the caller's
// thread. A message on the wire is a four-byte code, a four-byte length with the low byte first,
// then the payload. Send frames and hands over to SendBytes, while Read asks Fill to gather bytes
// in received and then cuts one message off its front. A socket of -1 marks a failed connection,
// and sending or reading then reports failure.
RawPlayerPeer::RawPlayerPeer(int port) {
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket >= 0 && connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        socket = -1;
    }
}

RawPlayerPeer::~RawPlayerPeer() {
    if (socket >= 0) close(socket);
}

std::string RawPlayerPeer::Frame(std::string_view code, std::string_view payload) {
    std::string frame(code.substr(0, 4));
    const uint32_t size = uint32_t(payload.size());
    // A payload of 300 bytes (0x12C) is announced as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(char(size >> shift));
    return frame.append(payload);
}

bool RawPlayerPeer::Send(std::string_view code, std::string_view payload) {
    return SendBytes(Frame(code, payload));
}

bool RawPlayerPeer::SendBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed link into an error return; a SIGPIPE would end
        // the whole test program.
        const ssize_t n = socket < 0 ? -1 : send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// The time-out starts anew for each chunk, so it bounds a silence and not the whole wait.
bool RawPlayerPeer::Fill(size_t size, int timeoutMs) {
    char chunk[65536];
    while (received.size() < size) {
        pollfd wait{socket, POLLIN, 0};
        if (socket < 0 || poll(&wait, 1, timeoutMs) <= 0) return false;
        const ssize_t n = recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        received.append(chunk, size_t(n));
    }
    return true;
}

std::optional<RawMessage> RawPlayerPeer::Read(int timeoutMs) {
    if (!Fill(8, timeoutMs)) return std::nullopt;
    uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= uint32_t(uint8_t(received[size_t(4 + i)])) << (8 * i);
    if (!Fill(8 + size_t(size), timeoutMs)) return std::nullopt;
    RawMessage message{received.substr(0, 4), received.substr(8, size)};
    // Bytes past this message stay in the buffer as the start of the next one.
    received.erase(0, 8 + size_t(size));
    return message;
}

// Reads past received, so what it discards is lost to Read; a reset link counts as closed too.
bool RawPlayerPeer::WaitForClose(int timeoutMs) {
    char chunk[65536];
    for (;;) {
        pollfd wait{socket, POLLIN, 0};
        if (socket < 0 || poll(&wait, 1, timeoutMs) <= 0) return false;
        if (recv(socket, chunk, sizeof chunk, 0) <= 0) return true;
    }
}

std::string PathField(std::string_view path) {
    return std::to_string(path.size()) + ";" + std::string(path) + ";";
}

void SleepForTest(int milliseconds) {
    poll(nullptr, 0, milliseconds);
}
