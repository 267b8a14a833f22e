// Base64 encoding and the lenient decoding used for text embedded in other text.
#include "files/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int AlphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Base64Encode(const void* bytes, int32_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    std::string text;
    if (count <= 0) return text;
    // Rounds up to whole groups of four characters: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    text.reserve((size_t(count) + 2) / 3 * 4);
    int32_t i = 0;
    for (; count - i >= 3; i += 3) {
        uint32_t group = uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text.push_back(kAlphabet[(group >> shift) & 63]);
    }
    int32_t rest = count - i;
    if (rest > 0) {
        // One or two bytes are left, padded with zero bits. The single byte 0x4D gives the group
        // 0x4D0000, the indices 19 and 16, and so "TQ==".
        uint32_t group = uint32_t(p[i]) << 16 | (rest == 2 ? uint32_t(p[i + 1]) << 8 : 0);
        text.push_back(kAlphabet[group >> 18]);
        text.push_back(kAlphabet[(group >> 12) & 63]);
        text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

std::string Base64Decode(const std::string& text) {
    std::string bytes;
    // Up to three characters past the last full group add at most two bytes.
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int filled = 0;
    for (char c : text) {
        int value = AlphabetIndex(c);
        if (value < 0) break;
        group = group << 6 | uint32_t(value);
        if (++filled == 4) {
            bytes.push_back(char(group >> 16));
            bytes.push_back(char(group >> 8));
            bytes.push_back(char(group));
            group = 0;
            filled = 0;
        }
    }
    // Moves the leftover bits to where a full group has them: "TQ" holds 0x4D0, which shifted by
    // 12 is 0x4D0000 with the top byte 0x4D. A single leftover character has just 6 bits, too few
    // for a byte, and is dropped.
    if (filled >= 2) {
        group <<= 6 * (4 - filled);
        bytes.push_back(char(group >> 16));
        if (filled == 3) bytes.push_back(char(group >> 8));
    }
    return bytes;
}
