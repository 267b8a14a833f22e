#include "editor/debugger/DebugServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

#include "platform/MessageLog.h"
#include "platform/TDebuggerLink.h"

namespace {

constexpr size_t kDebugReadSize = 64 << 10;
constexpr int kAcceptWaitMs = 300;
constexpr int kSendWaitMs = 100;
// How long a pass waits for the player's bytes: the longest a stop, or a silent peer's
// time-out, waits to be noticed.
constexpr int kReadWaitMs = 50;
// What of a message's payload the log shows.
constexpr size_t kLoggedPayloadBytes = 200;

// Poll's answer while the main thread has not taken what is held.
constexpr int kHeldBack = -2;

// The code's four letters, for the log.
std::string CodeLetters(uint32_t code) {
    return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

void SetNonBlocking(int socket) {
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL, 0) | O_NONBLOCK);
}

} // namespace

DebugServer& EditorDebugServer() {
    static DebugServer* server = new DebugServer;
    return *server;
}

int EditorDebuggerPort() {
    const int port = EditorDebugServer().Port();
    return port > 0 ? port : kEditorDebuggerPort;
}

bool DebugServer::Start(int wantedPort) {
    if (thread.joinable()) return true;
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return false;
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(wantedPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 32) != 0) {
        QEL_LOG(LOG_WARNING, u"The debugger cannot listen on port %d: %s", wantedPort,
                Utf8CStringToWxString(std::strerror(errno)));
        close(listener);
        listener = -1;
        return false;
    }
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    SetNonBlocking(listener);
    quit = false;
    thread = std::thread([this] { Run(); });
    return true;
}

void DebugServer::Stop() {
    quit = true;
    if (thread.joinable()) thread.join();
    {
        std::lock_guard lock(sendLock);
        if (connected) Drop();
    }
    if (listener >= 0) close(listener);
    listener = -1;
}

void DebugServer::SetProjectFile(const std::string& path) {
    std::lock_guard lock(filesLock);
    files.SetProjectFile(path);
}

size_t DebugServer::OpenFileCount() {
    std::lock_guard lock(filesLock);
    return files.OpenCount();
}

void DebugServer::Drop() {
    if (connection >= 0) close(connection);
    connection = -1;
    received.Clear();
    connected = false;
    {
        std::lock_guard lock(queueLock);
        sessionChanges.emplace_back();
        handedOver = true;
    }
    Wake();
    std::lock_guard lock(filesLock);
    files.CloseAll();
}

void DebugServer::Wake() const {
    if (void (*wake)() = waker.load()) wake();
}

void DebugServer::Send(uint32_t code, std::string_view payload) {
    if (!connected) return;
    std::lock_guard lock(sendLock);
    if (connection < 0) return;
    const std::string frame = FrameDebugMessage(code, payload);
    size_t sent = 0;
    Clock::time_point lastProgress = Clock::now();
    while (sent < frame.size()) {
        const ssize_t n = send(connection, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
            lastProgress = Clock::now();
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // A peer that takes nothing holds the server and every sender: it is given up.
            if (Clock::now() - lastProgress > peerTimeout.load()) {
                QEL_LOG(LOG_WARNING, u"The debugger dropped the player: it took no data for %lld ms",
                        static_cast<long long>(peerTimeout.load().count()));
                Drop();
                return;
            }
            pollfd writable{connection, POLLOUT, 0};
            poll(&writable, 1, kSendWaitMs);
        } else {
            QEL_LOG(LOG_ERROR, u"The debugger could not send %s", Utf8ToWxString(CodeLetters(code)));
            break;
        }
    }
}

bool DebugServer::PlayerWaiting() const {
    pollfd waiting{listener, POLLIN, 0};
    return poll(&waiting, 1, 0) > 0;
}

void DebugServer::Accept() {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, kAcceptWaitMs) <= 0) return;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const int accepted = accept4(listener, reinterpret_cast<sockaddr*>(&address), &size, SOCK_CLOEXEC);
    if (accepted < 0) return;
    SetNonBlocking(accepted);
    connection = accepted;
    // What an earlier player left unread is no start of this one's stream.
    received.Clear();
    lastHeard = Clock::now();
    spoke = false;
    char text[INET_ADDRSTRLEN] = {};
    const std::string who = inet_ntop(AF_INET, &address.sin_addr, text, sizeof text)
                                ? std::string(text) + ":" + std::to_string(ntohs(address.sin_port))
                                : "getpeername failed";
    {
        std::lock_guard lock(queueLock);
        sessionChanges.push_back(who);
        handedOver = true;
    }
    connected = true;
    Wake();
}

bool DebugServer::Read(DebugMessageQueue& taken, std::vector<DebugMessage>& fileRequests) {
    const std::span<char> room = received.Space(kDebugReadSize);
    const ssize_t n = recv(connection, room.data(), room.size(), 0);
    received.Commit(n > 0 ? size_t(n) : 0);
    if (n > 0) {
        lastHeard = Clock::now();
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        QEL_LOG(LOG_INFO, u"disconnected");
        Drop();
        return n > 0;
    }
    taken.Reserve(std::min<size_t>(received.Pending(), kDirectPayloadBytes + kDebugReadSize));
    uint32_t code = 0;
    for (std::string_view payload; received.Peek(code, payload); spoke = true) {
        if (RemoteFileService::Serves(code) || payload.size() >= kDirectPayloadBytes) {
            DebugMessage message;
            received.Take(message.code, message.payload);
            if (RemoteFileService::Serves(code))
                fileRequests.push_back(std::move(message));
            else
                taken.Add(std::move(message));
        } else {
            taken.Add(code, payload);
            received.Skip();
        }
    }
    if (received.NextIsTooLarge()) {
        QEL_LOG(LOG_WARNING, u"The debugger dropped the player: a message announced more than %u bytes",
                kMaxDebugPayloadBytes);
        Drop();
        return n > 0;
    }
    // A cut message never ends when its peer went quiet, and an idle peer must not keep the
    // next player out for ever.
    const bool silent = Clock::now() - lastHeard > peerTimeout.load();
    if (silent && (received.Pending() > 0 || !spoke || PlayerWaiting())) {
        QEL_LOG(LOG_WARNING, u"The debugger dropped the player: nothing came for %lld ms",
                static_cast<long long>(peerTimeout.load().count()));
        Drop();
    }
    return n > 0;
}

int DebugServer::Poll(DebugMessageQueue& taken, std::vector<DebugMessage>& fileRequests) {
    if (listener < 0 || !connected) {
        if (listener >= 0) Accept();
        return -1;
    }
    // Held back for the main thread: the player is not heard, so its silence counts for nothing.
    if (heldBytes >= kMaxHeldDebugBytes) {
        lastHeard = Clock::now();
        return kHeldBack;
    }
    return Read(taken, fileRequests) ? -1 : connection;
}

void DebugServer::Run() {
    DebugMessageQueue taken;
    std::vector<DebugMessage> fileRequests;
    const auto logMessage = [](uint32_t code, std::string_view payload) {
        const wxString letters = Utf8ToWxString(CodeLetters(code));
        // A profile comes with every profiled frame: at the info level its payload filled the
        // log by a quarter of a megabyte a minute.
        if (code == TDebuggerLink::Code("PFFR") || code == TDebuggerLink::Code("PFLU")) {
            QEL_LOG(LOG_DEBUG, u"%s (%zu bytes)", letters, payload.size());
            return;
        }
        if (payload.size() <= kLoggedPayloadBytes)
            QEL_LOG(LOG_INFO, u"%s %s", letters, Utf8ToWxString(std::string(payload)));
        else
            QEL_LOG(LOG_INFO, u"%s %s... (%llu bytes)", letters,
                    Utf8ToWxString(std::string(payload.substr(0, kLoggedPayloadBytes))),
                    static_cast<unsigned long long>(payload.size()));
    };
    while (!quit) {
        int idle;
        {
            std::lock_guard lock(sendLock);
            idle = Poll(taken, fileRequests);
        }
        // Queued before any request is answered: what the player sent before a request is
        // there for the main thread once the answer has come.
        if (!taken.empty()) {
            if (LogLevelEnabled(LOG_INFO)) taken.Visit(logMessage);
            {
                std::lock_guard lock(queueLock);
                heldBytes += taken.Bytes();
                queue.Append(std::move(taken));
                handedOver = true;
            }
            Wake();
        }
        for (const DebugMessage& request : fileRequests) {
            logMessage(request.code, request.payload);
            std::optional<std::string> answer;
            {
                std::lock_guard files_(filesLock);
                answer = files.Answer(request.code, request.payload);
            }
            if (answer) Send(request.code, *answer);
        }
        fileRequests.clear();
        if (idle == kHeldBack) std::this_thread::sleep_for(std::chrono::milliseconds(kReadWaitMs));
        // Outside the send lock, so that the main thread sends while the player is quiet.
        if (idle >= 0) {
            pollfd readable{idle, POLLIN, 0};
            poll(&readable, 1, kReadWaitMs);
        }
    }
}

std::vector<DebugMessage> DebugServer::TakeMessages() {
    // What the last call handed over has been handled since.
    heldBytes -= std::exchange(lastTaken, 0);
    if (!handedOver) return {};
    DebugMessageQueue messages;
    {
        std::lock_guard lock(queueLock);
        handedOver = !sessionChanges.empty();
        messages.Append(std::move(queue));
    }
    lastTaken = messages.Bytes();
    // Made messages outside the lock: the server's thread queues the next ones meanwhile.
    return messages.Take();
}

std::vector<std::string> DebugServer::TakeSessionChanges() {
    if (!handedOver) return {};
    std::lock_guard lock(queueLock);
    handedOver = !queue.empty();
    return std::exchange(sessionChanges, {});
}
