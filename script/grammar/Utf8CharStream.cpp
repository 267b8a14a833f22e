// The UTF-8 character stream with byte indexes.
#include "script/grammar/Utf8CharStream.h"

#include <algorithm>

size_t DecodeUtf8Sequence(const std::string& text, size_t pos, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    codePoint = 0xFFFD;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length;
    uint32_t value, minimum;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, value = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, value = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, value = lead & 0x07, minimum = 0x10000;
    else
        return 1;
    if (pos + length > text.size()) return 1;
    for (size_t i = 1; i < length; i++) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 1;
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
    codePoint = value;
    return length;
}

Utf8CharStream::Utf8CharStream(std::string source) : text(std::move(source)) {}

void Utf8CharStream::consume() {
    if (position >= text.size()) throw antlr4::IllegalStateException("cannot consume EOF");
    uint32_t ignored;
    position += DecodeUtf8Sequence(text, position, ignored);
}

size_t Utf8CharStream::LA(ssize_t i) {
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
    position = std::min(index, text.size());
}

std::string Utf8CharStream::getText(const antlr4::misc::Interval& interval) {
    if (interval.a < 0 || interval.b < interval.a) return std::string();
    size_t start = static_cast<size_t>(interval.a);
    if (start >= text.size()) return std::string();
    size_t last = std::min(static_cast<size_t>(interval.b), text.size() - 1);
    // Extend to the end of the character that the last byte belongs to.
    size_t end = last + 1;
    for (size_t begin = last + 1 > 4 ? last + 1 - 4 : 0; begin <= last; begin++) {
        uint32_t ignored;
        size_t length = DecodeUtf8Sequence(text, begin, ignored);
        if (begin + length > last) {
            end = std::max(end, begin + length);
            break;
        }
    }
    return text.substr(start, end - start);
}
