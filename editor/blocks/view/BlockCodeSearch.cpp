/*
 * Finds a text by byte offset and keeps its marks among a pane's other highlight spans. Marking
 * and jumping both build on FindCodeOccurrences, whose ascending starts the merge and the binary
 * search depend on.
 */
#include "editor/blocks/view/BlockCodeSearch.h"

#include <algorithm>
#include <iterator>

std::vector<uint64_t> FindCodeOccurrences(std::string_view text, std::string_view search) {
    std::vector<uint64_t> starts;
    if (search.empty()) return starts;
    // Stepping by one keeps overlaps: "aa" in "aaaa" gives 0, 1 and 2.
    for (size_t at = text.find(search); at != std::string_view::npos; at = text.find(search, at + 1))
        starts.push_back(at);
    return starts;
}

void RemoveCodeSearchMarks(std::vector<HighlightSpan>& spans) {
    std::erase_if(spans, [](const HighlightSpan& span) { return span.color == kBlockSearchMarkColor; });
}

void MarkCodeOccurrences(std::vector<HighlightSpan>& spans, std::string_view text, std::string_view search) {
    if (search.empty()) return;
    // Old marks go first, or a repeated search would pile up duplicates.
    RemoveCodeSearchMarks(spans);
    std::vector<HighlightSpan> marks;
    for (const uint64_t start : FindCodeOccurrences(text, search))
        marks.push_back({start, start + search.size(), kBlockSearchMarkColor});
    // A mark goes before the first span that starts after it: on equal starts the span stays first.
    std::vector<HighlightSpan> merged;
    merged.reserve(spans.size() + marks.size());
    // Both inputs must already be ordered by start, so callers have to pass `spans` sorted.
    std::merge(spans.begin(), spans.end(), marks.begin(), marks.end(), std::back_inserter(merged),
               [](const HighlightSpan& a, const HighlightSpan& b) { return a.start < b.start; });
    spans = std::move(merged);
}

std::optional<uint64_t> FindNextCodeOccurrence(std::string_view text, std::string_view search, uint64_t caret) {
    const std::vector<uint64_t> starts = FindCodeOccurrences(text, search);
    if (starts.empty()) return std::nullopt;
    // Strictly after the caret: with starts 2, 8 and 14, caret 8 gives 14 and caret 14 wraps to 2.
    const auto next = std::upper_bound(starts.begin(), starts.end(), caret);
    return next != starts.end() ? *next : starts.front();
}
