// TDebuggerLink over a POSIX TCP socket. Socket errors are recorded under the link's lock
// and logged only after it is released: the log itself sends over the link, so logging
// from inside would take LogLock after DebuggerLinkLock and the link lock.
#include "platform/TDebuggerLink.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/DebugMessageFrame.h"
#include "platform/MessageLog.h"
#include "platform/ProgramEnd.h"

namespace {
constexpr size_t kPieceBytes = 8192;
constexpr size_t kReadChunkBytes = 65536;
constexpr size_t kMaxReadPerCall = 4u << 20;
constexpr size_t kMaxDeferredErrors = 16;

std::atomic<TDebuggerLink*> g_connected{nullptr};
std::atomic<bool> g_hasDeferredErrors{false};
// The loss of the current connection was reported (other threads may notice it too).
std::atomic<bool> g_lossReported{false};
thread_local bool t_reporting = false;

std::string ErrnoText(int error) {
    char text[256];
    return strerror_r(error, text, sizeof text);
}

bool DebuggerLinkWriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int OpenSocket(const std::string& host, int port, std::string& error) {
    if (port <= 0 || port > 65535) {
        error = "invalid port " + std::to_string(port);
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0) {
        error = gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = ErrnoText(errno);
            continue;
        }
        if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            error = ErrnoText(errno);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        // Log lines are small and must show up in the editor at once.
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return fd;
}

// Receive is called while DebuggerLinkLock is held (network file requests), so waiting for
// LogLock here could deadlock against a thread that is writing a log line. The program ends
// through its normal shutdown: an exit from here, on any thread, would run the static
// destructors under the running audio and game threads.
void EndAfterLostLink(const std::string& error) {
    g_connected.store(nullptr, std::memory_order_release);
    if (g_lossReported.exchange(true)) return;
    if (LogLock().TryLock() == 0) {
        QEL_LOG(LOG_INFO, u"TDebuggerLink: connection lost: %s", Utf8ToWxString(error));
        LogLock().Unlock();
    } else {
        std::fprintf(stdout, "TDebuggerLink: connection lost: %s\n", error.c_str());
    }
    // The game did not end: whoever started the player sees a failure.
    RequestProgramEnd(1);
}
} // namespace

TDebuggerLink& TDebuggerLink::Instance() {
    // Never destroyed: other threads and static destructors may still hold a pointer.
    static TDebuggerLink* const link = new TDebuggerLink;
    return *link;
}

TDebuggerLink* TDebuggerLink::Get() {
    return g_connected.load(std::memory_order_acquire);
}

bool TDebuggerLink::Connect(const std::string& host, int port) {
    TDebuggerLink& link = Instance();
    bool connected;
    {
        TMutexLock lock(link.lock_);
        link.CloseSocket();
        link.host_ = host;
        link.port_ = port;
        std::string error;
        link.socket_ = OpenSocket(host, port, error);
        connected = link.socket_ >= 0;
        if (!connected)
            link.DeferError("cannot connect to " + host + ":" + std::to_string(port) + ": " + error);
    }
    g_lossReported.store(false);
    g_connected.store(connected ? &link : nullptr, std::memory_order_release);
    ReportDeferredErrors();
    return connected;
}

void TDebuggerLink::Disconnect() {
    g_connected.store(nullptr, std::memory_order_release);
    TDebuggerLink& link = Instance();
    TMutexLock lock(link.lock_);
    link.CloseSocket();
}

void TDebuggerLink::CloseSocket() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    received_.Clear();
}

void TDebuggerLink::DeferError(const std::string& text) {
    if (deferredErrors_.size() < kMaxDeferredErrors) deferredErrors_.push_back(text);
    g_hasDeferredErrors.store(true, std::memory_order_release);
}

void TDebuggerLink::Send(uint32_t code, std::string_view payload) {
    TMutexLock lock(lock_);
    if (socket_ < 0) return;
    const auto header = DebugMessageHeader(code, static_cast<uint32_t>(payload.size()));
    bool sent = payload.size() <= UINT32_MAX && DebuggerLinkWriteAll(socket_, header.data(), header.size());
    for (size_t done = 0; sent && done < payload.size(); done += kPieceBytes)
        sent = DebuggerLinkWriteAll(socket_, payload.data() + done,
                                    std::min(kPieceBytes, payload.size() - done));
    if (!sent) {
        DeferError(payload.size() > UINT32_MAX ? std::string("message too large") : ErrnoText(errno));
        CloseSocket();
    }
}

bool TDebuggerLink::ReadAvailable(std::string& error) {
    if (socket_ < 0) {
        error = "not connected";
        return false;
    }
    char chunk[kReadChunkBytes];
    for (size_t total = 0; total < kMaxReadPerCall;) {
        const ssize_t n = recv(socket_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            received_.Append({chunk, static_cast<size_t>(n)});
            total += static_cast<size_t>(n);
        } else if (n == 0) {
            error = "connection closed by the peer";
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            error = ErrnoText(errno);
            return false;
        }
    }
    if (received_.NextIsTooLarge()) {
        error = "message too large";
        return false;
    }
    return true;
}

bool TDebuggerLink::TakeMessage(uint32_t& code, std::string& out) {
    return received_.Take(code, out);
}

bool TDebuggerLink::Receive(uint32_t& code, std::string& out) {
    std::string error;
    {
        TMutexLock lock(lock_);
        if (Get() != this) return false; // disconnected: nothing to read, nothing to reconnect
        if (ReadAvailable(error)) return TakeMessage(code, out);
        CloseSocket();
        std::string reconnectError;
        socket_ = OpenSocket(host_, port_, reconnectError);
        if (socket_ >= 0) return false;
        error += "; reconnect: " + reconnectError;
    }
    EndAfterLostLink(error);
    return false;
}

void TDebuggerLink::ReportDeferredErrors() {
    // The report is itself a log line, which calls back here: report once per thread.
    if (t_reporting || !g_hasDeferredErrors.load(std::memory_order_acquire)) return;
    struct Reporting {
        Reporting() { t_reporting = true; }
        ~Reporting() { t_reporting = false; }
    } reporting;
    std::vector<std::string> errors;
    {
        TDebuggerLink& link = Instance();
        TMutexLock lock(link.lock_);
        errors.swap(link.deferredErrors_);
        g_hasDeferredErrors.store(false, std::memory_order_release);
    }
    for (const std::string& error : errors)
        QEL_LOG(LOG_ERROR, u"TDebuggerLink: socket error: %s", Utf8ToWxString(error));
}
