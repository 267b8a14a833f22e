#include "platform/DebugMessageFrame.h"

std::array<char, kDebugHeaderBytes> DebugMessageHeader(uint32_t code, uint32_t length) {
    return {char(code >> 24), char(code >> 16),  char(code >> 8),    char(code),
            char(length),     char(length >> 8), char(length >> 16), char(length >> 24)};
}

std::string FrameDebugMessage(uint32_t code, std::string_view payload) {
    const auto header = DebugMessageHeader(code, uint32_t(payload.size()));
    std::string frame(header.data(), header.size());
    frame.append(payload);
    return frame;
}

uint32_t DebugMessageLength(std::string_view bytes) {
    const auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes[i])); };
    return byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
}

void DebugMessageBuffer::Append(std::string_view more) {
    if (start > 0 && start * 2 >= bytes.size()) {
        bytes.erase(0, start);
        start = 0;
    }
    bytes.append(more);
}

bool DebugMessageBuffer::Take(uint32_t& code, std::string& payload) {
    const std::string_view pending = std::string_view(bytes).substr(start);
    if (pending.size() < kDebugHeaderBytes) return false;
    const uint32_t length = DebugMessageLength(pending);
    if (pending.size() - kDebugHeaderBytes < length) return false;
    const auto byte = [&](size_t i) { return uint32_t(uint8_t(pending[i])); };
    code = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    payload.assign(pending.substr(kDebugHeaderBytes, length));
    start += kDebugHeaderBytes + size_t(length);
    if (start == bytes.size()) Clear();
    return true;
}

void DebugMessageBuffer::Clear() {
    bytes.clear();
    start = 0;
}

bool DebugMessageBuffer::NextIsTooLarge() const {
    return Pending() >= kDebugHeaderBytes &&
           DebugMessageLength(std::string_view(bytes).substr(start)) > kMaxDebugPayloadBytes;
}
