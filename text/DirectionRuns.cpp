/*
 * Cuts a text into runs of one writing direction in a single pass. Characters without a direction,
 * such as spaces, stay in the run that is open. Arabic runs parted by digits are collected from a
 * remembered index and reversed into display order.
 */
#include "text/DirectionRuns.h"

#include <algorithm>

namespace {

bool IsRunLineBreak(char16_t c) {
    return c == 10 || c == 13;
}
bool IsRightToLeft(char16_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F);
}
bool IsLatin(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

struct Splitter {
    const wxString& text;
    std::vector<TDirectionRun> runs;
    size_t start = 0;

    void Emit(size_t end, int32_t direction) {
        runs.push_back({wxString(text.substr(start, end - start)), direction});
        start = end;
    }
    void Reverse(size_t from) { std::reverse(runs.begin() + long(from), runs.end()); }
};

} // namespace

std::vector<TDirectionRun> SplitDirectionRuns(const wxString& input) {
    const size_t zero = input.find(char16_t(0));
    // The text ends at the first null character. The splitter refers to this local string, so it
    // must not outlive the function.
    const wxString text = zero == wxString::npos ? input : wxString(input.substr(0, zero));
    Splitter s{text, {}, 0};
    int32_t d = -1;
    long pending = -1;
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (IsRightToLeft(c)) {
            if (d == 0) s.Emit(i, 0);
            d = 1;
        } else if (IsLatin(c)) {
            if (d == 1) {
                if (pending >= 0) {
                    s.Reverse(size_t(pending));
                    pending = -1;
                }
                s.Emit(i, 1);
            }
            d = 0;
        } else if (IsDigit(c)) {
            if (d == 1) {
                // Remembers the index of the Arabic run about to be emitted, where a later
                // reversal begins.
                if (pending < 0) pending = long(s.runs.size());
                s.Emit(i, 1);
            }
            d = 0;
        } else if (IsRunLineBreak(c)) {
            if (d != -1) s.Emit(i, d);
            // A row of line breaks becomes one run.
            while (i + 1 < text.size() && IsRunLineBreak(text[i + 1]))
                ++i;
            s.Emit(i + 1, d);
            d = -1;
        }
        ++i;
    }
    // Emitted even when nothing is left, so an empty text gives one empty run with direction -1.
    s.Emit(text.size(), d);
    if (pending >= 0) {
        s.Reverse(size_t(pending));
        // With X and Y as Arabic letters, "X 12 Y" is cut into "X ", "12 ", "Y" and reversed. The
        // space after the digits then has to move in front of them, giving " 12".
        for (TDirectionRun& run : s.runs) {
            if (run.direction != 0 || run.text.empty() || run.text.back() != u' ') continue;
            run.text.pop_back();
            run.text.insert(run.text.begin(), u' ');
        }
    }
    return std::move(s.runs);
}
