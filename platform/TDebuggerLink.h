// TDebuggerLink: the player's TCP connection to the editor's debugger server. Messages are
// a four-letter code, a 32-bit little-endian payload length and the payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DebugMessageFrame.h"
#include "platform/TMutex.h"

class TDebuggerLink {
public:
    // "OPEN" -> 'O' in the high byte, so the code's bytes in reading order are the letters.
    static constexpr uint32_t Code(const char (&letters)[5]) {
        return uint32_t(uint8_t(letters[0])) << 24 | uint32_t(uint8_t(letters[1])) << 16 |
               uint32_t(uint8_t(letters[2])) << 8 | uint32_t(uint8_t(letters[3]));
    }

    // The process-wide link while one is connected, else null. The object is never freed,
    // so a pointer taken here stays valid; after Disconnect it sends nothing.
    static TDebuggerLink* Get();
    // Connects the process-wide link (dropping any earlier connection); false on failure,
    // which is logged. Call without holding DebuggerLinkLock.
    static bool Connect(const std::string& host, int port);
    static void Disconnect();

    // Sends one message under the link's own lock; nothing when the socket is down. A
    // transport error closes the socket (a cut message leaves the stream unusable) and is
    // logged later by ReportDeferredErrors, never under the locks of the link.
    void Send(uint32_t code, std::string_view payload);

    // Takes the oldest complete message received: its code (any 32-bit value) and its payload
    // (empty for a zero length); false when no complete message is there. When reading fails it
    // reconnects; when that fails too it logs, disconnects and asks the program to end with code
    // 1 (RequestProgramEnd).
    bool Receive(uint32_t& code, std::string& out);

    // Logs the socket errors recorded since the last call. Call with no lock held that
    // ranks after LogLock; the log does so after each line.
    static void ReportDeferredErrors();

private:
    TDebuggerLink() = default;
    static TDebuggerLink& Instance();
    void CloseSocket();
    void DeferError(const std::string& text);
    bool ReadAvailable(std::string& error);
    bool TakeMessage(uint32_t& code, std::string& out);

    TMutex lock_;
    int socket_ = -1;
    std::string host_;
    int port_ = 0;
    DebugMessageBuffer received_;
    std::vector<std::string> deferredErrors_;
};
