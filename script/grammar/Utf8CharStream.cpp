// The UTF-8 character stream with byte indexes.
#include "script/grammar/Utf8CharStream.h"

#include <algorithm>

#include "platform/wxString.h"

// Reads UTF-8 text as one symbol per sequence while positions stay byte offsets. Consuming,
// looking around and widening a token's end all take their lengths from DecodeUtf8Sequence, so
// they agree on how long a character is, broken bytes included. The header's inline paths handle
// the common ASCII cases and hand the rest to ConsumeSequence, LookAround and LongerTextView.
size_t DecodeUtf8Sequence(const std::string& text, size_t pos, uint32_t& codePoint) {
    const auto* start = reinterpret_cast<const uint8_t*>(text.data()) + pos;
    const uint8_t* next = start + 1;
    const int32_t value =
        DecodeUtf8Char(*start, next, reinterpret_cast<const uint8_t*>(text.data()) + text.size());
    // Surrogate halves and values past Unicode are as invalid as a broken sequence.
    if (value < 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        codePoint = 0xFFFD;
        // The length is never 0, so loops that advance by it always make progress.
        return 1;
    }
    codePoint = static_cast<uint32_t>(value);
    return static_cast<size_t>(next - start);
}

Utf8CharStream::Utf8CharStream(std::string source) : text(std::move(source)) {}

void Utf8CharStream::ConsumeSequence() {
    if (position >= text.size()) throw antlr4::IllegalStateException("cannot consume EOF");
    uint32_t ignored;
    position += DecodeUtf8Sequence(text, position, ignored);
}

size_t Utf8CharStream::LookAround(ssize_t i) {
    if (i == 0) return 0;
    size_t pos = position;
    uint32_t codePoint = 0;
    if (i > 0) {
        for (ssize_t step = 1;; step++) {
            if (pos >= text.size()) return antlr4::IntStream::EOF;
            size_t length = DecodeUtf8Sequence(text, pos, codePoint);
            if (step == i) return codePoint;
            pos += length;
        }
    }
    // Backwards: the nearest earlier start whose sequence ends exactly here.
    for (ssize_t step = 0; step < -i; step++) {
        if (pos == 0) return antlr4::IntStream::EOF;
        size_t start = pos - 1;
        // The longest candidate has to be tried first. Behind C3 A9, back = 2 decodes with length
        // 2 and matches; starting at back = 1 would accept the lone A9 as an invalid byte of
        // length 1. If nothing fits, the step is one byte.
        for (size_t back = std::min<size_t>(pos, 4); back >= 1; back--) {
            if (DecodeUtf8Sequence(text, pos - back, codePoint) == back) {
                start = pos - back;
                break;
            }
        }
        pos = start;
    }
    DecodeUtf8Sequence(text, pos, codePoint);
    return codePoint;
}

void Utf8CharStream::seek(size_t index) {
    // May land inside a sequence; reading then starts at that byte.
    position = std::min(index, text.size());
}

std::string Utf8CharStream::getText(const antlr4::misc::Interval& interval) {
    return std::string(TextView(interval));
}

std::string_view Utf8CharStream::TextView(const antlr4::misc::Interval& interval) const {
    if (interval.a < 0 || interval.b < interval.a) return {};
    return TextView(static_cast<size_t>(interval.a), static_cast<size_t>(interval.b));
}

std::string_view Utf8CharStream::LongerTextView(size_t start, size_t last) const {
    if (start >= text.size()) return {};
    last = std::min(last, text.size() - 1);
    const std::string_view all(text);
    // An ASCII byte is never inside a longer sequence.
    if (static_cast<unsigned char>(text[last]) < 0x80) return all.substr(start, last + 1 - start);
    // Extend to the end of the character that the last byte belongs to.
    size_t end = last + 1;
    // A sequence has at most 4 bytes, so the one covering last starts no earlier than last - 3.
    // For E2 82 AC at 0 to 2 and last = 1, begin 0 has length 3, which reaches past 1, and end
    // becomes 3.
    for (size_t begin = last + 1 > 4 ? last + 1 - 4 : 0; begin <= last; begin++) {
        uint32_t ignored;
        size_t length = DecodeUtf8Sequence(text, begin, ignored);
        if (begin + length > last) {
            end = std::max(end, begin + length);
            break;
        }
    }
    return all.substr(start, end - start);
}
