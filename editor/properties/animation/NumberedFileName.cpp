// Splitting numbered file names and reading sequence numbers, without format strings.
#include "editor/properties/animation/NumberedFileName.h"

#include <climits>
#include <cstdint>

namespace {
constexpr int kMaxNameLength = 1024;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// The blanks a decimal read skips before the number.
bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The range is the caller's duty: start + part.Length() must not pass the end of text. An empty
// part matches everywhere.
bool EqualNoCase(const wxString& text, int start, const wxString& part) {
    for (int i = 0; i < part.Length(); ++i)
        if (WideToLower(text[size_t(start + i)]) != WideToLower(part[size_t(i)])) return false;
    return true;
}
} // namespace

bool SplitNumberedFileName(const wxString& name, wxString& prefix, wxString& suffix) {
    const int length = name.Length();
    if (length == 0 || length >= kMaxNameLength) return false;
    int last = length - 1;
    while (last >= 0 && !IsDigit(name[size_t(last)]))
        --last;
    if (last < 0) return false;
    int first = last;
    // Stops at the first non-digit going left, so only the last run counts: "img2_07b.png" gives
    // the prefix "img2_" and the suffix "b.png".
    while (first > 0 && IsDigit(name[size_t(first - 1)]))
        --first;
    prefix += name.Substring(0, first);
    suffix += name.Substring(last + 1, length - last - 1);
    return true;
}

std::optional<int> ReadSequenceNumber(const wxString& name, const wxString& prefix, const wxString& suffix) {
    const int length = name.Length();
    // Keeps both comparisons inside the name and stops prefix and suffix from sharing characters:
    // the name "a1" with prefix "a1" and suffix "1" is refused, since 3 > 2.
    if (prefix.Length() + suffix.Length() > length) return std::nullopt;
    const int end = length - suffix.Length();
    if (!EqualNoCase(name, 0, prefix) || !EqualNoCase(name, end, suffix)) return std::nullopt;
    int i = prefix.Length();
    while (i < end && IsBlank(name[size_t(i)]))
        ++i;
    bool negative = false;
    if (i < end && (name[size_t(i)] == u'+' || name[size_t(i)] == u'-')) negative = name[size_t(i++)] == u'-';
    if (i >= end || !IsDigit(name[size_t(i)])) return std::nullopt;
    int64_t value = 0;
    for (; i < end && IsDigit(name[size_t(i)]); ++i) {
        value = value * 10 + (name[size_t(i)] - u'0');
        // One above INT_MAX is kept so that "-2147483648" still reaches INT_MIN exactly; a
        // positive value is brought down to INT_MAX after the loop. Clamping at each digit also
        // keeps the 64-bit value from overflowing, however long the run is.
        if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1; // stays clamped
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return int(value);
}
