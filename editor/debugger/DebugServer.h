// DebugServer: the editor's end of the debugger link. A worker thread listens on 127.0.0.1,
// accepts one player at a time, takes its messages off the socket (four code letters, a 32-bit
// little-endian length, the payload), serves the project's files to it itself and queues every
// other message for the main thread. A message cut off inside its payload is dropped after 100
// polls in which nothing more came; the main thread sends under the same lock as the polls.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "editor/debugger/RemoteFileService.h"

struct DebugMessage {
    uint32_t code;
    std::string payload;
};

// The port on 127.0.0.1 where the editor waits for a player started with "-deb".
constexpr int kEditorDebuggerPort = 40001;

// The bytes a player sent and not yet taken as messages.
class DebugReceiveBuffer {
public:
    void Append(std::string_view bytes) { buffer.append(bytes); }
    // The oldest whole message; an incomplete payload seen unchanged by 100 takes in a row is
    // discarded with everything after it (a cut header is kept).
    bool Take(DebugMessage& message);
    void Clear();
    size_t Size() const { return buffer.size(); }

private:
    std::string buffer;
    size_t stallSize = 0;
    int32_t stallCount = 0;
};

class DebugServer {
public:
    ~DebugServer() { Stop(); }
    // Listens on 127.0.0.1 at the port (0: one the system picks) and starts the thread; false,
    // logged, when the port cannot be had.
    bool Start(int port);
    void Stop();
    int Port() const { return port; }
    bool IsConnected() const { return connected; }

    // The project whose files a player may read; empty serves none.
    void SetProjectFile(const std::string& path);
    // Nothing while no player is connected.
    void Send(uint32_t code, std::string_view payload = {});

    // Main thread: the queued messages in arrival order, whether a session ended since the last
    // call, and the address of a player that connected since then (empty when none).
    std::vector<DebugMessage> TakeMessages();
    bool TakeSessionEnded() { return sessionEnded.exchange(false); }
    std::string TakePeer();

private:
    void Run();
    // One pass: accept or read, under the send lock.
    void Poll(bool& took, DebugMessage& message);
    void Disconnect();

    std::thread thread;
    std::atomic<bool> quit{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> sessionEnded{false};
    int listener = -1;
    int connection = -1;
    int port = 0;
    std::mutex sendLock;
    DebugReceiveBuffer received;
    std::mutex queueLock;
    std::vector<DebugMessage> queue;
    std::string peer;
    std::mutex filesLock;
    RemoteFileService files;
};

// The editor's server, made on first use.
DebugServer& EditorDebugServer();
