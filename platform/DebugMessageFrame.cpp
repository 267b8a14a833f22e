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

bool TakeDebugMessage(std::string& buffer, uint32_t& code, std::string& payload) {
    if (buffer.size() < kDebugHeaderBytes) return false;
    const uint32_t length = DebugMessageLength(buffer);
    if (buffer.size() - kDebugHeaderBytes < length) return false;
    const auto byte = [&](size_t i) { return uint32_t(uint8_t(buffer[i])); };
    code = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    payload.assign(buffer, kDebugHeaderBytes, length);
    buffer.erase(0, kDebugHeaderBytes + size_t(length));
    return true;
}
