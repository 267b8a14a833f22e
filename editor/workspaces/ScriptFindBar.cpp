// Find-bar searching and counting over a script's bytes.
#include "editor/workspaces/ScriptFindBar.h"

#include <algorithm>

namespace {

char LowerScriptByte(char c) {
    // Bytes outside A to Z pass unchanged, so the bytes of a multi-byte UTF-8 character have to
    // match exactly.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

std::optional<uint64_t> FindScriptTextNoCase(std::string_view text, std::string_view needle, uint64_t from) {
    // A start equal to the text size is allowed and finds nothing; callers that step one byte past
    // the last match rely on this.
    if (needle.empty() || from > text.size()) return std::nullopt;
    const auto found = std::search(text.begin() + from, text.end(), needle.begin(), needle.end(),
                                   [](char a, char b) { return LowerScriptByte(a) == LowerScriptByte(b); });
    if (found == text.end()) return std::nullopt;
    return uint64_t(found - text.begin());
}

std::string StripSearchPrefixes(std::string text) {
    for (const std::string_view prefix : {std::string_view("ldef:"), std::string_view("lref:")})
        for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
            text.erase(at, prefix.size());
    return text;
}

void ScriptFindBar::Recount(std::string_view text, std::string_view query,
                            std::vector<HighlightSpan>& spans) {
    if (query.empty()) return;
    RemoveHighlights(spans);
    matchCount = 0;
    matchNumber = 0;
    std::vector<HighlightSpan> found;
    // Stepping one byte past each match start lets matches overlap: "aa" in "aaa" gives the spans
    // 0-2 and 1-3, a count of 2.
    for (auto at = FindScriptTextNoCase(text, query, 0); at;
         at = FindScriptTextNoCase(text, query, *at + 1)) {
        found.push_back({*at, *at + query.size(), kHighlightColour});
        ++matchCount;
    }
    // One merge keeps a large script's many hits linear; ties keep the editor's spans first.
    std::vector<HighlightSpan> merged;
    merged.reserve(spans.size() + found.size());
    // The merge needs both inputs sorted by start. The new matches are found in that order; the
    // editor's spans must already be in it.
    std::merge(spans.begin(), spans.end(), found.begin(), found.end(), std::back_inserter(merged),
               [](const HighlightSpan& a, const HighlightSpan& b) { return a.start < b.start; });
    spans = std::move(merged);
}

// Counts the matches starting at or before the anchor, which gives the 0-based number of the one
// returned. With matches at 2, 10 and 20, anchor 10 passes two and returns 20 as number 2; anchor
// 20 runs out and wraps to 2 as number 0.
std::optional<std::pair<uint64_t, uint64_t>>
ScriptFindBar::FindNext(std::string_view text, std::string_view query, uint64_t anchor) {
    matchNumber = 0;
    std::optional<uint64_t> at = FindScriptTextNoCase(text, query, 0);
    if (!at) return std::nullopt;
    while (at && *at <= anchor) {
        ++matchNumber;
        at = FindScriptTextNoCase(text, query, *at + 1);
    }
    if (!at) {
        at = FindScriptTextNoCase(text, query, 0);
        matchNumber = 0;
    }
    return std::pair{*at, *at + query.size()};
}

void ScriptFindBar::RemoveHighlights(std::vector<HighlightSpan>& spans) {
    // Colour is the only mark of ownership, so any other span using this colour would be removed
    // too.
    std::erase_if(spans, [](const HighlightSpan& span) { return span.color == kHighlightColour; });
}

void ScriptFindBar::Close(std::vector<HighlightSpan>& spans) {
    RemoveHighlights(spans);
    matchCount = 0;
    matchNumber = 0;
}

std::string ScriptFindBar::CounterText() const {
    if (matchCount <= 0) return std::string();
    return std::to_string(matchNumber + 1) + "/" + std::to_string(matchCount);
}
