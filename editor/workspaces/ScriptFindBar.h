// The find bar's search over a script: case-free matches (overlapping ones count), their
// highlights in the editor's span list, and the current match that F3 walks with wrapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/widgets/HighlightSpan.h"

// ASCII letters compared without case, byte by byte; the first occurrence at or after from.
std::optional<uint64_t> FindScriptTextNoCase(std::string_view text, std::string_view needle, uint64_t from);
// The project search's definition and reference prefixes ("ldef:", "lref:") taken out.
std::string StripSearchPrefixes(std::string text);

class ScriptFindBar {
public:
    // Packed with red in the lowest byte; the find bar's highlights are the spans of it.
    static constexpr uint32_t kHighlightColour = 0x0099ff;

    // An empty query changes nothing; else the old highlights are replaced by one span per
    // match, inserted in start order among the editor's other spans.
    void Recount(std::string_view text, std::string_view query, std::vector<HighlightSpan>& spans);
    // The first match after the anchor, or the first one when none follows; the range to
    // select, or none when the text holds no match.
    std::optional<std::pair<uint64_t, uint64_t>> FindNext(std::string_view text, std::string_view query,
                                                          uint64_t anchor);
    static void RemoveHighlights(std::vector<HighlightSpan>& spans);
    // Escape or the close icon.
    void Close(std::vector<HighlightSpan>& spans);
    // "%d/%d", or empty while there is no match.
    std::string CounterText() const;

    int32_t GetMatchCount() const { return matchCount; }
    int32_t GetMatchNumber() const { return matchNumber; }

private:
    int32_t matchCount = 0;
    // 0-based.
    int32_t matchNumber = 0;
};
