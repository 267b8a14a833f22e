// DebugServer: the editor's end of the debugger link. A worker thread listens on 127.0.0.1,
// accepts one player at a time, takes its messages off the socket (four code letters, a 32-bit
// little-endian length, the payload), serves the project's files to it itself and queues every
// other message for the main thread; the main thread sends under the same lock as the polls.
// A player is a stranger: a message above the size limit drops the link, and so does silence
// for the peer time-out while a message is cut off, before the player said anything whole, or
// while another player waits to connect, and a send the peer does not take for that long. What
// the server holds for the main thread is capped (kMaxHeldDebugBytes): past it the server reads
// nothing more until the main thread has taken and handled what is there, and the player waits.
// The log gets each message's head, not its body.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "editor/debugger/DebugMessageQueue.h"
#include "editor/debugger/RemoteFileService.h"
#include "platform/DebugMessageFrame.h"

// The port on 127.0.0.1 where the editor waits for a player started with "-deb".
constexpr int kEditorDebuggerPort = 40001;
// The payload bytes of the messages queued for the main thread and of those it took last,
// above which the server stops reading: with the one message it may be receiving, it holds
// little more than this and a message of the largest size.
constexpr size_t kMaxHeldDebugBytes = size_t(64) << 20;

class DebugServer {
public:
    ~DebugServer() { Stop(); }
    // Listens on 127.0.0.1 at the port (0: one the system picks) and starts the thread; false,
    // logged, when the port cannot be had.
    bool Start(int port);
    void Stop();
    int Port() const { return port; }
    bool IsConnected() const { return connected; }
    // How long a silent or unreading peer keeps the link (30 s unless set).
    void SetPeerTimeout(std::chrono::milliseconds timeout) { peerTimeout = timeout; }

    // The project whose files a player may read; empty serves none.
    void SetProjectFile(const std::string& path);
    // The files the connected player holds open.
    size_t OpenFileCount();
    // Nothing while no player is connected.
    void Send(uint32_t code, std::string_view payload = {});

    // Called on the server's thread whenever it has handed something over, so that a main
    // loop waiting for input takes it at once; null for none.
    void SetWaker(void (*wake)()) { waker = wake; }

    // Main thread: the queued messages in arrival order, and the sessions that began or ended
    // since the last call, in the order they did: a player's address for one that connected, an
    // empty text for a connection that was lost. The messages of one call count as held until
    // the next, by when the main thread has handled them.
    std::vector<DebugMessage> TakeMessages();
    std::vector<std::string> TakeSessionChanges();

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    // One pass under the send lock: accept, or read once and take every whole message, the
    // file requests apart. The connection when the read found it quiet, for the pass to wait
    // on outside the lock; -1 when the next pass should follow at once.
    int Poll(DebugMessageQueue& taken, std::vector<DebugMessage>& fileRequests);
    void Accept();
    // True when bytes came.
    bool Read(DebugMessageQueue& taken, std::vector<DebugMessage>& fileRequests);
    bool PlayerWaiting() const;
    // Gives the connection up (send lock held): the session ends and the player's files close.
    void Drop();
    void Wake() const;

    std::thread thread;
    std::atomic<bool> quit{false};
    std::atomic<bool> connected{false};
    std::atomic<std::chrono::milliseconds> peerTimeout{std::chrono::seconds(30)};
    int listener = -1;
    int connection = -1;
    int port = 0;
    std::mutex sendLock;
    DebugMessageBuffer received;
    Clock::time_point lastHeard;
    bool spoke = false; // the player sent a whole message
    std::mutex queueLock;
    DebugMessageQueue queue;
    std::vector<std::string> sessionChanges;
    // Something is in the queue or the session changes, so that the main thread's polls of an idle link
    // take no lock.
    std::atomic<bool> handedOver{false};
    std::atomic<size_t> heldBytes{0};
    size_t lastTaken = 0; // main thread
    std::atomic<void (*)()> waker{nullptr};
    std::mutex filesLock;
    RemoteFileService files;
};

// The editor's server, made on first use.
DebugServer& EditorDebugServer();

// The port given to a player the editor starts: the one the editor's server listens on, the
// usual one while it does not listen.
int EditorDebuggerPort();
