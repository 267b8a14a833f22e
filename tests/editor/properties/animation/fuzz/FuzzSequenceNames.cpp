// Fuzz step of the sequence name matcher: the input is a name and a pattern name split at the
// first NUL. The split must stay inside the name and give back the name around its digits;
// the number read must equal a reference read of the digits, clamped to the int range.
#include "FuzzSequenceNames.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "editor/properties/animation/NumberedFileName.h"

namespace {
// The number after the prefix by plain arithmetic on the parsed digits, for comparison.
long long ReferenceNumber(const wxString& middle, bool& found) {
    size_t i = 0;
    while (i < middle.size() && (middle[i] == u' ' || (middle[i] >= u'\t' && middle[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < middle.size() && (middle[i] == u'+' || middle[i] == u'-')) negative = middle[i++] == u'-';
    found = i < middle.size() && middle[i] >= u'0' && middle[i] <= u'9';
    long long value = 0;
    for (; i < middle.size() && middle[i] >= u'0' && middle[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (middle[i] - u'0'), 1LL << 40);
    value = negative ? -value : value;
    return std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value));
}
} // namespace

void FuzzSequenceNames(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const wxString name = Utf8ToWxString(input.substr(0, cut));
    const wxString pattern = cut == std::string::npos ? name : Utf8ToWxString(input.substr(cut + 1));

    wxString prefix, suffix;
    if (!SplitNumberedFileName(pattern, prefix, suffix)) {
        if (!prefix.empty() || !suffix.empty()) std::abort();
    } else if (prefix.size() + suffix.size() >= pattern.size() ||
               pattern.compare(0, prefix.size(), prefix) != 0 ||
               pattern.compare(pattern.size() - suffix.size(), suffix.size(), suffix) != 0) {
        std::abort();
    }

    const std::optional<int> number = ReadSequenceNumber(name, prefix, suffix);
    if (!number) return;
    if (prefix.size() + suffix.size() > name.size()) std::abort();
    wxString lowerName = name, lowerPrefix = prefix;
    lowerName.MakeLower();
    lowerPrefix.MakeLower();
    if (lowerName.compare(0, lowerPrefix.size(), lowerPrefix) != 0) std::abort();
    bool found = false;
    const long long expected =
        ReferenceNumber(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), found);
    if (!found || expected != *number) std::abort();
}
