/*
 * Frames messages for a byte stream and cuts a received stream back into messages. Received bytes
 * enter through Append, or through Space followed by Commit with the count really written. Peek or
 * Take then gives the front message once it is complete, and Skip drops it after a Peek. Messages
 * gather in a shared buffer between start and end, but a large payload that is still incomplete
 * moves to a buffer of its own, which Take can hand over without copying.
 */
#include "platform/DebugMessageFrame.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The code goes out with its high byte first, the length with its low byte first: code 0x01020304
// and length 5 give 01 02 03 04 05 00 00 00.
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
    // The cast to uint8_t keeps a char of 0x80 or more from being sign-extended over the higher
    // bytes. The caller makes sure that a whole header is there.
    const auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes[i])); };
    return byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
}

uint32_t DebugMessageCode(std::string_view bytes) {
    const auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes[i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

void DebugMessageBuffer::Append(std::string_view more) {
    while (!more.empty()) {
        // Space may give less than asked for. If a large payload lacks 10 bytes and 25 arrive, the
        // first pass takes 10 and the second puts 15 into the shared buffer.
        const std::span<char> room = Space(more.size());
        std::memcpy(room.data(), more.data(), room.size());
        Commit(room.size());
        more.remove_prefix(room.size());
    }
}

std::span<char> DebugMessageBuffer::Space(size_t size) {
    if (!receivingLarge) StartLargePayload();
    // Remembered for Commit, which must count the bytes in the same buffer that Space handed out.
    spaceIsLarge = receivingLarge && largeFilled < largeLength;
    if (spaceIsLarge) {
        const size_t count = std::min<size_t>(size, largeLength - largeFilled);
        largePayload.resize(largeFilled + count);
        return {largePayload.data() + largeFilled, count};
    }
    // Moves the unread bytes to the front only when at least half of the used range has been
    // consumed, so a move never copies more bytes than were consumed before it.
    if (start > 0 && start * 2 >= end) {
        std::memmove(bytes.data(), bytes.data() + start, end - start);
        end -= start;
        start = 0;
    }
    if (bytes.size() - end < size) bytes.resize(end + size);
    return {bytes.data() + end, size};
}

void DebugMessageBuffer::Commit(size_t count) {
    if (spaceIsLarge) {
        largeFilled += count;
        // Cuts off the part of the space that was not filled, so the payload holds received bytes
        // only.
        largePayload.resize(largeFilled);
    } else {
        end += count;
    }
}

void DebugMessageBuffer::StartLargePayload() {
    const std::string_view pending(bytes.data() + start, end - start);
    if (pending.size() < kDebugHeaderBytes) return;
    const uint32_t length = DebugMessageLength(pending);
    // Small, oversized and already complete payloads stay in the shared buffer. Only a complete
    // one can have another message behind it.
    if (length < kDirectPayloadBytes || length > kMaxDebugPayloadBytes || pending.size() - kDebugHeaderBytes >= length)
        return;
    receivingLarge = true;
    largeCode = DebugMessageCode(pending);
    largeLength = length;
    // Address space only: the pages are written, and so taken, as the bytes come.
    largePayload.reserve(length);
    largePayload.assign(pending.substr(kDebugHeaderBytes));
    largeFilled = largePayload.size();
    // The message is cut, so everything after its header is its payload.
    start = end = 0;
}

bool DebugMessageBuffer::Take(uint32_t& code, std::string& payload) {
    std::string_view view;
    if (!Peek(code, view)) return false;
    if (receivingLarge) {
        payload = std::exchange(largePayload, {});
        receivingLarge = false;
        return true;
    }
    payload.assign(view);
    Skip();
    return true;
}

// The view points into the buffer, so it is good only until the next call that changes the buffer.
bool DebugMessageBuffer::Peek(uint32_t& code, std::string_view& payload) const {
    if (receivingLarge) {
        if (largeFilled < largeLength) return false;
        code = largeCode;
        payload = largePayload;
        return true;
    }
    const std::string_view pending(bytes.data() + start, end - start);
    if (pending.size() < kDebugHeaderBytes) return false;
    const uint32_t length = DebugMessageLength(pending);
    if (pending.size() - kDebugHeaderBytes < length) return false;
    code = DebugMessageCode(pending);
    payload = pending.substr(kDebugHeaderBytes, length);
    return true;
}

// Does nothing while the front message is incomplete.
void DebugMessageBuffer::Skip() {
    uint32_t code = 0;
    std::string_view payload;
    if (!Peek(code, payload)) return;
    if (receivingLarge) {
        largePayload = std::string();
        receivingLarge = false;
        return;
    }
    start += kDebugHeaderBytes + payload.size();
    if (start == end) start = end = 0;
}

void DebugMessageBuffer::Clear() {
    bytes = std::string();
    start = end = 0;
    receivingLarge = false;
    largePayload = std::string();
}

size_t DebugMessageBuffer::Pending() const {
    // The header of a large message has already left the shared buffer, so it is added back here.
    return (receivingLarge ? kDebugHeaderBytes + largeFilled : 0) + end - start;
}

bool DebugMessageBuffer::NextIsTooLarge() const {
    return !receivingLarge && end - start >= kDebugHeaderBytes &&
           DebugMessageLength(std::string_view(bytes.data() + start, end - start)) > kMaxDebugPayloadBytes;
}
