// Big-endian words, resolutions and hexadecimal colours.
#include "files/SmallCodecs.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c) {
    if (IsDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Decimal digits from start up to end; saturates instead of overflowing.
int32_t ParseDigits(const wxString& text, size_t start, size_t end) {
    int64_t value = 0;
    for (size_t i = start; i < end; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return int32_t(value);
}

} // namespace

uint32_t ReadBigEndianU32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

bool ParseResolution(const wxString& text, int32_t& width, int32_t& height) {
    size_t x = 0;
    while (x < text.size() && IsDigit(text[x]))
        ++x;
    if (x == 0 || x >= text.size() || text[x] != u'x' || x + 1 == text.size()) return false;
    for (size_t i = x + 1; i < text.size(); ++i)
        if (!IsDigit(text[i])) return false;
    width = ParseDigits(text, 0, x);
    height = ParseDigits(text, x + 1, text.size());
    return true;
}

bool ParseHexColour(const wxString& text, TColor& colour) {
    if (text.size() != 6) return false;
    for (char16_t c : text)
        if (HexValue(c) < 0) return false;
    auto pair = [&](int i) { return uint8_t(HexValue(text[i]) * 16 + HexValue(text[i + 1])); };
    colour.Set(pair(0), pair(2), pair(4), 0);
    return true;
}
