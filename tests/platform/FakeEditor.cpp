// The fake editor's socket side.
#include "tests/platform/FakeEditor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The zeroed address asks for port 0, so the system picks a free port and getsockname reads it
// back. The thread starts last, because Run uses the listener at once.
FakeEditor::FakeEditor(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

// Run notices stop_ after at most one 20 ms poll once no handler is running. The join comes before
// the closes so that the thread no longer uses either socket.
FakeEditor::~FakeEditor() {
    stop_ = true;
    thread_.join();
    if (client_ >= 0) close(client_);
    close(listener_);
}

void FakeEditor::SendRaw(const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t n = send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void FakeEditor::DropConnection() {
    close(client_);
    // With -1 here, Run goes back to polling the listener, so the link can connect again.
    client_ = -1;
}

std::vector<FakeEditorRequest> FakeEditor::Requests() {
    // Run appends on its own thread, so the caller gets a copy made under the lock.
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::string FakeEditor::Frame(const char* code, const std::string& payload) {
    std::string frame(code, 4);
    const uint32_t n = static_cast<uint32_t>(payload.size());
    // Lowest byte first: a payload of 300 bytes gives the length bytes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(static_cast<char>(n >> shift));
    return frame + payload;
}

void FakeEditor::Run() {
    std::string buffer;
    while (!stop_) {
        pollfd p{client_ >= 0 ? client_ : listener_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        if (client_ < 0) {
            client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            // Half a message from the previous connection must not be put before the new one's
            // first bytes.
            buffer.clear();
            continue;
        }
        char chunk[65536];
        const ssize_t n = recv(client_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            DropConnection();
            continue;
        }
        buffer.append(chunk, static_cast<size_t>(n));
        while (buffer.size() >= 8) {
            uint32_t size = 0;
            for (int i = 0; i < 4; ++i)
                size |= uint32_t(uint8_t(buffer[4 + i])) << (8 * i);
            // The rest is still on its way: a size of 5 needs 13 bytes buffered, header included.
            if (buffer.size() < 8 + size) break;
            FakeEditorRequest request{buffer.substr(0, 4), buffer.substr(8, size)};
            buffer.erase(0, 8 + size);
            if (request.code == "LOGM") continue;
            {
                // The lock ends before the handler runs, so a handler may call Requests without
                // deadlocking.
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            handler_(*this, request);
            // The handler may have dropped the connection; messages still buffered are then not
            // handled.
            if (client_ < 0) break;
        }
    }
}
