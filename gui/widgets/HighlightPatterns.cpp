/*
 * Runs PCRE2 patterns over a text and turns their matches into outline entries or coloured spans.
 * Both kinds go through EachMatch, which passes the raw offsets of each match to a callback. The
 * utf flag must be true only for text that IsValidUtf8 accepted, because the searches skip PCRE2's
 * own check. ApplyHighlightRule, run once per rule, keeps the spans sorted by start, and
 * MergeHighlightSpans depends on that order.
 */
#include "gui/widgets/HighlightPatterns.h"

// Must come before the include: it selects the 8-bit functions, which is why offsets count bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// The whole match and up to nine groups.
constexpr uint32_t kOffsetPairs = 15;

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

Code Compile(const std::string& pattern, bool utf) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    return Code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              utf ? PCRE2_UTF : 0, &error, &errorOffset, nullptr));
}

// Calls found (whole-match start, end, offsets) for each non-empty match from offset 0, each
// search starting at the previous match's end.
template <typename Found>
void EachMatch(const std::string& pattern, std::string_view text, bool utf, Found found) {
    const Code code = Compile(pattern, utf);
    if (!code) return;
    const MatchData data(pcre2_match_data_create(kOffsetPairs, nullptr));
    // The text was checked once by the caller; the check is not repeated per search.
    const uint32_t options = utf ? PCRE2_NO_UTF_CHECK : 0;
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    for (PCRE2_SIZE start = 0; start < text.size();) {
        // Negative results cover both "no match" and errors; either ends the walk.
        if (pcre2_match(code.get(), subject, text.size(), start, options, data.get(), nullptr) < 0) return;
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
        // An empty match would leave start in place and repeat forever, so it ends the walk.
        if (offsets[0] == offsets[1]) return;
        found(offsets);
        start = offsets[1];
    }
}

// Slots outside 0 to 29 and groups that took no part read as -1, which Range turns into empty
// text.
int64_t Slot(const PCRE2_SIZE* offsets, int slot) {
    if (slot < 0 || slot >= int(2 * kOffsetPairs) || offsets[slot] == PCRE2_UNSET) return -1;
    return int64_t(offsets[slot]);
}

std::string_view Range(std::string_view text, int64_t from, int64_t to) {
    if (from < 0 || to <= from) return {};
    return text.substr(size_t(from), size_t(to - from));
}
} // namespace

bool IsValidUtf8(std::string_view text) {
    const auto bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = bytes[i];
        size_t length;
        uint32_t code;
        if (lead < 0x80) {
            // Plain ASCII goes eight bytes at a time.
            uint64_t block;
            while (i + sizeof block <= text.size() &&
                   (std::memcpy(&block, bytes + i, sizeof block), (block & 0x8080808080808080ull) == 0))
                i += sizeof block;
            // The block loop stops at the end or at a block holding a non-ASCII byte; the ASCII
            // bytes before that byte then go one per round.
            if (i < text.size() && bytes[i] < 0x80) ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is malformed; this also keeps the loop below
        // inside it.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Indexed by sequence length, to catch overlong forms: E0 80 AF decodes to 0x2F, below
        // 0x800, and is rejected.
        static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void CollectFunctionMatches(const std::string& pattern, std::string_view text,
                            std::vector<FunctionEntry>& entries, int startSlot, int endSlot, int fallbackSlot,
                            int suffixStartSlot, int suffixEndSlot, bool utf) {
    EachMatch(pattern, text, utf, [&](const PCRE2_SIZE* offsets) {
        int64_t labelStart = Slot(offsets, startSlot);
        if (labelStart < 0) labelStart = Slot(offsets, fallbackSlot);
        std::string label(Range(text, labelStart, Slot(offsets, endSlot)));
        if (suffixStartSlot != -1)
            label += Range(text, Slot(offsets, suffixStartSlot), Slot(offsets, suffixEndSlot));
        // With neither slot set the label has no start, and the entry points at offset 0.
        entries.push_back({std::move(label), int32_t(std::max<int64_t>(labelStart, 0))});
    });
}

std::vector<FunctionEntry> CollectLuaFunctions(std::string_view text, bool utf) {
    std::vector<FunctionEntry> entries;
    // Slot 6 is the name's start and slot 1 the whole match's end, so "function Foo:bar(x)" gives
    // "bar(x)" at offset 13.
    CollectFunctionMatches(R"(\b(function)\s+([a-zA-Z_.:]+[.:])?([a-zA-Z_]\w*)\s*(\()([^)]*)(\)))", text,
                           entries, 6, 1, 0, -1, -1, utf);
    // The label starts at the prefix, or at the name without one, and the suffix skips "=
    // function": "Foo.bar = function(x)" gives "Foo.bar(x)" at offset 0.
    CollectFunctionMatches(R"(\b([a-zA-Z_.:]+[.:])?([a-zA-Z_]\w*)\s*=\s*(function)\s*(\()([^)]*)(\)))", text,
                           entries, 2, 5, 4, 8, 13, utf);
    return entries;
}

void ApplyHighlightRule(const HighlightRule& rule, std::string_view text, std::vector<HighlightSpan>& spans,
                        uint32_t color, bool utf) {
    EachMatch(rule.pattern, text, utf, [&](const PCRE2_SIZE* offsets) {
        const auto after =
            std::upper_bound(spans.begin(), spans.end(), uint64_t(offsets[0]),
                             [](uint64_t start, const HighlightSpan& span) { return start < span.start; });
        spans.insert(after, HighlightSpan{offsets[0], offsets[1], color, -1, nullptr});
    });
}

// Needs spans sorted by start. A dropped span blocks nothing: 0-5, 3-9 and 7-8 leave 0-5 and 7-8.
// With equal starts the rule applied first wins.
void MergeHighlightSpans(std::vector<HighlightSpan>& spans) {
    std::vector<HighlightSpan> kept;
    for (const HighlightSpan& span : spans)
        if (kept.empty() || span.start > kept.back().end) kept.push_back(span);
    spans = std::move(kept);
}
