// The search of the block control's code pane: every occurrence of the search text marked
// (case-sensitive, overlapping occurrences counted), and the next one after the caret
// selected, wrapping to the first. Its marks are told from the pane's other spans by their
// colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gui/widgets/HighlightSpan.h"

// Red 255, green 153, blue 0, packed with red in the lowest byte.
constexpr uint32_t kBlockSearchMarkColor = 0x0099FF;

// Starts of the occurrences, each search going on one character after the last start.
std::vector<uint64_t> FindCodeOccurrences(std::string_view text, std::string_view search);
// An empty search changes nothing; otherwise the old search marks give way to one per
// occurrence, the list kept ordered by start.
void MarkCodeOccurrences(std::vector<HighlightSpan>& spans, std::string_view text, std::string_view search);
void RemoveCodeSearchMarks(std::vector<HighlightSpan>& spans);
// The first occurrence starting after the caret, else the first one; none when the text does
// not occur.
std::optional<uint64_t> FindNextCodeOccurrence(std::string_view text, std::string_view search, uint64_t caret);
