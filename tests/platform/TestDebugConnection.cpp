// The test connection over POSIX sockets.
#include "tests/platform/TestDebugConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Takes ownership of an already connected socket. The previous one is closed first, which also
// drops its unread bytes.
void TestDebugConnection::Adopt(int connected) {
    Close();
    socket = connected;
}

bool TestDebugConnection::Connect(int port) {
    // The global qualifier is needed because the member named socket hides the function.
    const int connecting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect closes just the new socket and leaves any earlier connection in place.
    if (connecting >= 0 && connect(connecting, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(connecting);
        return false;
    }
    Adopt(connecting);
    return IsOpen();
}

void TestDebugConnection::Close() {
    if (socket >= 0) close(socket);
    socket = -1;
    // Leftover bytes would otherwise be read as the start of the next connection's first frame.
    received.clear();
}

// A frame is a four-character code, the payload size in four bytes with the lowest first, then the
// payload: a size of 300 is sent as 2C 01 00 00.
std::string TestDebugConnection::Frame(std::string_view code, std::string_view payload) {
    std::string frame(code.substr(0, 4));
    const uint32_t size = uint32_t(payload.size());
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(char(size >> shift));
    return frame.append(payload);
}

bool TestDebugConnection::Send(std::string_view code, std::string_view payload) {
    return SendBytes(Frame(code, payload));
}

bool TestDebugConnection::SendBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a closed peer into an error return instead of SIGPIPE.
        const ssize_t n = socket < 0 ? -1 : send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Waits until at least size bytes are buffered; the surplus belongs to later frames. The timeout
// restarts with each wait, and on failure the bytes received so far stay.
bool TestDebugConnection::Fill(size_t size, int timeoutMs) {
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

std::optional<DebuggerMessage> TestDebugConnection::Read(int timeoutMs) {
    if (!Fill(8, timeoutMs)) return std::nullopt;
    uint32_t size = 0;
    // Each byte passes through uint8_t, since a negative char would otherwise extend its sign over
    // the higher bits.
    for (int i = 0; i < 4; ++i)
        size |= uint32_t(uint8_t(received[size_t(4 + i)])) << (8 * i);
    if (!Fill(8 + size_t(size), timeoutMs)) return std::nullopt;
    DebuggerMessage message{received.substr(0, 4), received.substr(8, size)};
    // The frame leaves the buffer only once it is complete, so a Read that timed out can be
    // repeated without losing its header.
    received.erase(0, 8 + size_t(size));
    return message;
}

// Discards whatever still arrives until the peer closes or recv fails; both count as closed, while
// a silent timeout returns false.
bool TestDebugConnection::WaitForClose(int timeoutMs) {
    char chunk[65536];
    for (;;) {
        pollfd wait{socket, POLLIN, 0};
        if (socket < 0 || poll(&wait, 1, timeoutMs) <= 0) return false;
        if (recv(socket, chunk, sizeof chunk, 0) <= 0) return true;
    }
}
