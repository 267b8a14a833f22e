// The debugger link's message framing, spoken by the player and the editor alike: the code's
// four letters, the payload's length with its low byte first, then the payload.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr size_t kDebugHeaderBytes = 8;
// Above any message either side sends (the editor sends file contents whole only below
// 100 MiB), so that a hostile length cannot make a receiver wait for, and keep, any amount.
constexpr uint32_t kMaxDebugPayloadBytes = 128u << 20;

std::array<char, kDebugHeaderBytes> DebugMessageHeader(uint32_t code, uint32_t length);
// The header with the payload after it.
std::string FrameDebugMessage(uint32_t code, std::string_view payload);
// The code and the payload length announced by the header at the front of bytes (at least a
// header long).
uint32_t DebugMessageCode(std::string_view bytes);
uint32_t DebugMessageLength(std::string_view bytes);
// From this payload length on, a message is received straight into its own payload.
constexpr size_t kDirectPayloadBytes = 64 << 10;

// The bytes received and not yet taken as messages. Taking moves a read position; the taken
// bytes are dropped when new ones come and they make up half of the buffer, so a burst of
// small messages costs no move of the rest per message. A large message's payload is received
// straight into its own string, which taking hands over whole: a call stack of megabytes is
// not copied on its way from the socket to the reader.
class DebugMessageBuffer {
public:
    void Append(std::string_view bytes);
    // Where the next received bytes go, at most `size` of them: the rest of the large message
    // being received, else the buffer's end. Commit tells how many were written there.
    std::span<char> Space(size_t size);
    void Commit(size_t count);
    // The oldest whole message; false while it is incomplete.
    bool Take(uint32_t& code, std::string& payload);
    // The same without taking it, the payload viewed in place until the next change; Skip
    // then drops it.
    bool Peek(uint32_t& code, std::string_view& payload) const;
    void Skip();
    void Clear();
    // The bytes not taken yet.
    size_t Pending() const;
    // The next message's header is there and announces more than kMaxDebugPayloadBytes.
    bool NextIsTooLarge() const;

private:
    // Moves a cut message of at least kDirectPayloadBytes into its own payload string.
    void StartLargePayload();

    std::string bytes; // [start, end) received; the rest is room for more
    size_t start = 0;
    size_t end = 0;
    // The large message on its way: its code, and its payload with the received part filled.
    bool receivingLarge = false;
    uint32_t largeCode = 0;
    uint32_t largeLength = 0;
    size_t largeFilled = 0;
    std::string largePayload;
    bool spaceIsLarge = false; // the last Space was in the large payload
};
