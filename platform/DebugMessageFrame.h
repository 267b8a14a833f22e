// The debugger link's message framing, spoken by the player and the editor alike: the code's
// four letters, the payload's length with its low byte first, then the payload.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kDebugHeaderBytes = 8;
// Above any message either side sends (the editor sends file contents whole only below
// 100 MiB), so that a hostile length cannot make a receiver wait for, and keep, any amount.
constexpr uint32_t kMaxDebugPayloadBytes = 128u << 20;

std::array<char, kDebugHeaderBytes> DebugMessageHeader(uint32_t code, uint32_t length);
// The header with the payload after it.
std::string FrameDebugMessage(uint32_t code, std::string_view payload);
// The payload length announced by the header at the front of bytes (at least a header long).
uint32_t DebugMessageLength(std::string_view bytes);

// The bytes received and not yet taken as messages. Taking moves a read position; the taken
// bytes are dropped when new ones come and they make up half of the buffer, so a burst of
// small messages costs no move of the rest per message.
class DebugMessageBuffer {
public:
    void Append(std::string_view bytes);
    // The oldest whole message; false while it is incomplete.
    bool Take(uint32_t& code, std::string& payload);
    void Clear();
    // The bytes not taken yet.
    size_t Pending() const { return bytes.size() - start; }
    // The next message's header is there and announces more than kMaxDebugPayloadBytes.
    bool NextIsTooLarge() const;

private:
    std::string bytes;
    size_t start = 0;
};
