/*
 * Flattens a token list into start and end pairs, finds the token at a position by binary search
 * over them, and turns them into coloured spans. Assign has to run first for a new text, since the
 * lookups answer from the last list given. Stored ends are inclusive, while the spans and markers
 * built here end one past the last byte. The marker helpers keep a caller's vector ordered by
 * start, provided it was so before.
 */
#include "script/services/TokenSpans.h"

#include <algorithm>

#include "gui/core/SkinManager.h"

uint32_t ScriptColorByName(const char* name) {
    const SkinManager* skins = GetSkinManager();
    return skins != nullptr ? skins->GetScriptColor(Utf8CStringToWxString(name)) : 0;
}

void TokenSpans::Assign(const TTokenStream::TokenList& tokens) {
    spans.clear();
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < tokens.size(); i++) {
        spans.push_back(static_cast<int32_t>(tokens[i]->getStartIndex()));
        spans.push_back(static_cast<int32_t>(tokens[i]->getStopIndex()));
    }
}

bool TokenSpans::Span(int32_t token, int32_t& start, int32_t& end) const {
    if (token < 0 || size_t(token) >= Count()) return false;
    start = spans[size_t(token) * 2];
    end = spans[size_t(token) * 2 + 1];
    return true;
}

int32_t TokenSpans::TokenAt(int32_t position) const {
    const auto count = static_cast<int32_t>(Count());
    // The first token whose end is at or after the position.
    int32_t low = 0, high = count;
    // Needs ascending ends. With tokens at 0..2 and 4..6, position 3 passes the first token and
    // yields 1; position 7 passes both and leaves low at count.
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (spans[size_t(middle) * 2 + 1] < position)
            low = middle + 1;
        else
            high = middle;
    }
    return low < count ? low : -1;
}

void TokenSpans::Highlight(std::vector<HighlightSpan>& out,
                           const std::function<uint32_t(size_t)>& color) const {
    out.clear();
    out.reserve(Count());
    for (size_t token = 0; token < Count(); token++)
        out.push_back(HighlightSpan{uint64_t(spans[token * 2]), uint64_t(spans[token * 2 + 1]) + 1,
                                    color(token), -1, nullptr});
}

void InsertDiagnosticMarker(std::vector<ScriptMarker>& markers, ScriptMarker marker) {
    auto place = std::find_if(markers.begin(), markers.end(),
                              [&](const ScriptMarker& other) { return other.start >= marker.start; });
    if (place != markers.end() && place->start == marker.start && place->end == marker.end) return;
    markers.insert(place, std::move(marker));
}

void InsertOccurrenceMarker(std::vector<ScriptMarker>& markers, ScriptMarker marker) {
    // Strictly greater: with starts 3, 8, 8 a new 8 lands at index 3, where a diagnostic with
    // another end would land at index 1.
    auto place = std::find_if(markers.begin(), markers.end(),
                              [&](const ScriptMarker& other) { return other.start > marker.start; });
    markers.insert(place, std::move(marker));
}

void MarkOccurrence(std::vector<ScriptMarker>& markers, int32_t first, int32_t last) {
    InsertOccurrenceMarker(markers, ScriptMarker{uint64_t(first), uint64_t(last) + 1,
                                                 ScriptColorByName("scope"), 0, std::string()});
}

void ClearOccurrenceMarkers(std::vector<ScriptMarker>& markers) {
    const uint32_t scope = ScriptColorByName("scope");
    std::erase_if(markers,
                  [&](const ScriptMarker& marker) { return marker.color == scope && marker.line == 0; });
}
