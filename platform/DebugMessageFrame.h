// The debugger link's message framing, spoken by the player and the editor alike: the code's
// four letters, the payload's length with its low byte first, then the payload.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kDebugHeaderBytes = 8;

std::array<char, kDebugHeaderBytes> DebugMessageHeader(uint32_t code, uint32_t length);
// The header with the payload after it.
std::string FrameDebugMessage(uint32_t code, std::string_view payload);
// The payload length announced by the header at the front of bytes (at least a header long).
uint32_t DebugMessageLength(std::string_view bytes);
// Takes the oldest whole message off the front of buffer; false while it is incomplete.
bool TakeDebugMessage(std::string& buffer, uint32_t& code, std::string& payload);
