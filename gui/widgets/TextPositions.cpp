#include "gui/widgets/TextPositions.h"

#include <cstring>

size_t Utf8PrevCharLength(const char* text, size_t position) {
    const auto at = [text](size_t i) { return size_t(Utf8SequenceLength(static_cast<uint8_t>(text[i]))); };
    if (position > 3 && at(position - 4) == 4) return 4;
    if (position > 2 && at(position - 3) == 3) return 3;
    if (position >= 2 && at(position - 2) == 2) return 2;
    return 1;
}

size_t Utf8BytesForChars(const char* text, size_t start, size_t count) {
    size_t i = start;
    for (size_t n = 0; n < count && text[i] != '\0'; ++n) {
        const size_t length = size_t(Utf8SequenceLength(static_cast<uint8_t>(text[i])));
        // A sequence cut by the terminator ends at it.
        size_t taken = 1;
        while (taken < length && text[i + taken] != '\0')
            ++taken;
        i += taken;
    }
    return i - start;
}

size_t Utf8CharCount(const char* text, size_t start, size_t length) {
    size_t count = 0;
    for (size_t i = start; i < start + length; ++count)
        i += size_t(Utf8SequenceLength(static_cast<uint8_t>(text[i])));
    return count;
}

bool IsWordDelimiter(char c) {
    return c != '\0' && std::strchr("\t\n \"(),.[]{}", c) != nullptr;
}

size_t WordStartBefore(const char* text, size_t position, bool skipSpaces) {
    if (position == 0) return 0;
    size_t i = position - 1;
    if (skipSpaces)
        while (i > 0 && text[i] == ' ')
            --i;
    for (size_t j = i;; --j) {
        if (IsWordDelimiter(text[j])) return j == i ? j : j + 1;
        if (j == 0) return 0;
    }
}

size_t WordEndAfter(const char* text, size_t position, bool skipSpaces) {
    if (text[position] == '\0') return position;
    size_t i = position;
    if (skipSpaces && text[i] == ' ') {
        while (text[i] == ' ')
            ++i;
        if (text[i] == '\0') return i;
    }
    for (; text[i] != '\0'; ++i) {
        if (!IsWordDelimiter(text[i])) continue;
        if (i == position) ++i;
        while (text[i] == ' ')
            ++i;
        return i;
    }
    return i;
}
