// FXTag: the tag glyph range, segmentation, the segment walk and merging of segmentations.
#include "text/markup/FXTag.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsWhitespace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

// Turns the tag's character span into a glyph span relative to first, the first character drawn. A
// tag that began earlier starts at 0 and reports the hidden characters in skipped. The count is
// capped at the size of visible, not at what remains after start, so the span may reach past the
// last glyph and callers must also stop at the end of their map.
TagGlyphRange FXTag::GetTagGlyphRange(int32_t first, const std::vector<uint8_t>& visible) const {
    TagGlyphRange range;
    const int32_t offset = start - first;
    int32_t length;
    if (offset < 0) {
        range.skipped = -offset;
        range.start = 0;
        length = end - first;
    } else {
        range.start = offset;
        length = end - start;
    }
    const int32_t size = int32_t(visible.size());
    range.count = std::min(length, size);
    int32_t seen = 0;
    for (uint8_t byte : visible) {
        // Characters without a glyph before the tag move its start down, and those inside shorten
        // it. For visible 1 0 1 1 and a tag over characters 2 to 4, the blank is met with seen = 1
        // < 2, so start becomes 1 and count stays 2.
        if (byte) {
            ++seen;
        } else if (seen < range.start) {
            --range.start;
        } else if (seen < range.start + range.count) {
            --range.count;
        }
    }
    range.empty = range.start >= size || range.count <= 0;
    return range;
}

// A word keeps the blank that ends it, and further blanks join the next word: "ab  cd" with two
// spaces gives character counts {3, 3} and glyph counts {2, 2}. Line breaks end a word but are not
// counted as characters. Both lists have equal length and at least one entry; a trailing blank
// leaves a last word without glyphs.
void FXTag::RebuildWords() {
    wordGlyphCounts.assign(1, 0);
    wordCharCounts.assign(1, 0);
    for (char16_t c : innerText) {
        if (c != u'\n' && c != u'\r') ++wordCharCounts.back();
        if (!IsWhitespace(c)) ++wordGlyphCounts.back();
        if (IsWhitespace(c) && wordGlyphCounts.back() != 0) {
            wordGlyphCounts.push_back(0);
            wordCharCounts.push_back(0);
        }
    }
}

std::vector<int32_t> FXTag::ComputeSegments(int32_t first, int32_t count, int32_t limit,
                                            const std::vector<uint8_t>& visible) {
    std::vector<int32_t> segments;
    if (start - first > 0) segments.push_back(start - first);
    // The overlap of tag and drawn text is held at 0 or more, since the letter split converts it
    // to an unsigned count.
    const int32_t drawn = std::max(0, std::min(end, first + count) - std::max(start, first));
    switch (splitMode) {
    case kSplitWhole:
        segments.push_back(drawn);
        break;
    case kSplitWords: {
        // The counts are refreshed here because ForEachSegment builds them only when they are
        // empty and would otherwise go on using those of an older innerText.
        RebuildWords();
        size_t word = 0;
        for (int32_t skipped = std::max(first - start, 0);
             word < wordCharCounts.size() && skipped >= wordCharCounts[word]; ++word)
            skipped -= wordCharCounts[word];
        segments.insert(segments.end(),
                        wordCharCounts.begin() + std::ptrdiff_t(std::min(word, wordCharCounts.size())),
                        wordCharCounts.end());
        break;
    }
    case kSplitLetters:
        visibleInnerCount = int32_t(
            std::count_if(innerText.begin(), innerText.end(), [](char16_t c) { return !IsWhitespace(c); }));
        segments.insert(segments.end(), size_t(drawn), 1);
        break;
    default:
        break;
    }
    if (limit + first - end > 0) segments.push_back(first + count - end);

    // Blanks make no glyph: take them off the segment they fall in. Empty segments take none.
    const std::vector<int32_t> lengths = segments;
    // The walk follows the untouched copy, as segments shrinks on the way. Lengths {2, 3} with
    // visible 1 0 1 1 1 become {1, 3}.
    size_t cursor = 0;
    int32_t used = 0;
    for (int32_t j = 0; j < count && j < int32_t(visible.size()); ++j) {
        while (cursor < lengths.size() && lengths[cursor] <= 0)
            ++cursor;
        if (cursor >= lengths.size()) break;
        if (visible[size_t(j)] == 0) --segments[cursor];
        if (++used >= lengths[cursor]) {
            ++cursor;
            used = 0;
        }
    }
    segmentCount = uint32_t(segments.size());
    return segments;
}

// Calls back once per run of glyphs sharing a record, not once per glyph. As previous starts at
// -1, leading glyphs mapped to -1 make no call. Splits by whole or letters number the calls in b
// from the skipped count; the word split passes the glyphs left in the word there.
void FXTag::ForEachSegment(int32_t first, const std::vector<int32_t>& recordOfGlyph,
                           const std::vector<uint8_t>& visible,
                           const std::function<void(const SegmentCall&)>& call) {
    const TagGlyphRange range = GetTagGlyphRange(first, visible);
    if (range.empty) return;
    const int32_t mapSize = int32_t(recordOfGlyph.size());
    int32_t previous = -1;
    if (splitMode == kSplitWhole || splitMode == kSplitLetters) {
        int32_t b = range.skipped;
        for (int32_t k = 0; k < range.count && range.start + k < mapSize; ++k) {
            const int32_t record = recordOfGlyph[size_t(range.start + k)];
            if (record == previous) continue;
            previous = record;
            const int32_t a = splitMode == kSplitLetters ? k : 0;
            call({record, a, range.start, range.count, 0, b++, k});
        }
        return;
    }
    if (splitMode != kSplitWords) return;
    if (wordCharCounts.empty()) RebuildWords();
    const size_t words = wordGlyphCounts.size();
    size_t word = 0;
    int32_t skipped = range.skipped;
    while (word < words && skipped >= wordCharCounts[word])
        skipped -= wordCharCounts[word++];
    // After the fully skipped words, the rest comes off the current word: "ab cd" with 4 skipped
    // passes "ab " and leaves 1 glyph of "cd". The min keeps the result from going negative.
    int32_t left = word < words ? wordGlyphCounts[word] - std::min(skipped, wordGlyphCounts[word]) : 0;
    int32_t wordStart = 0;
    for (int32_t k = 0; k < range.count && range.start + k < mapSize; ++k) {
        if (left <= 0) {
            // Words without glyphs, such as the one after a trailing blank, must be stepped over
            // or left would stay 0.
            do
                ++word;
            while (word < words && wordGlyphCounts[word] == 0);
            if (word >= words) return;
            left = wordGlyphCounts[word];
            wordStart = k;
        }
        const int32_t record = recordOfGlyph[size_t(range.start + k)];
        if (record != previous) {
            previous = record;
            call({record, wordStart, range.start, range.count, int32_t(word), left, k});
        }
        --left;
    }
}

// Makes one range per tag in the same order. The bounds are set before ApplyStyle, so a tag sees
// them and can change them. A null list just empties out, but its entries must not be null.
void BuildTagRanges(std::vector<TagRange>& out, const std::vector<FXTag*>* tags) {
    out.clear();
    if (!tags) return;
    for (FXTag* tag : *tags) {
        TagRange& range = out.emplace_back();
        range.start = tag->start;
        range.end = tag->end;
        tag->ApplyStyle(range);
    }
}

// Cuts count items wherever either list has a boundary: {2, 3} and {3, 2} over 5 give {2, 1, 2}.
// The result's entries add up to count, and items beyond the end of both lists form one last
// segment.
std::vector<int32_t> MergeSegments(const std::vector<int32_t>& a, const std::vector<int32_t>& b,
                                   int32_t count) {
    std::vector<int32_t> result(1, 0);
    size_t ia = 0, ib = 0;
    int64_t endA = a.empty() ? INT64_MAX : a[0];
    int64_t endB = b.empty() ? INT64_MAX : b[0];
    // Moves past every segment that ends at or before l; false when none did.
    auto advance = [](const std::vector<int32_t>& s, size_t& i, int64_t& runningEnd, int32_t l) {
        if (i >= s.size() || l < runningEnd) return false;
        while (i < s.size() && runningEnd <= l) {
            ++i;
            runningEnd = i < s.size() ? runningEnd + s[i] : INT64_MAX;
        }
        return true;
    };
    for (int32_t l = 0; l < count; ++l) {
        const bool cutA = advance(a, ia, endA, l);
        if (cutA) result.push_back(0);
        // The call to advance must come before the cutA test, so that b moves on even when a cut
        // at the same place; a shared boundary then adds one segment, not two.
        if (advance(b, ib, endB, l) && !cutA) result.push_back(0);
        ++result.back();
    }
    return result;
}

// The prefix includes the equals sign, so "w" does not match "ww" or "wt". Text that is not a
// number still returns true, with value 0; on false, value is untouched.
bool ReadTagNumber(const wxString& word, const char16_t* key, double& value) {
    const wxString prefix = wxString(key) + u'=';
    if (word.size() < prefix.size() || word.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string text = WxStringToUtf8(word.substr(prefix.size()));
    value = std::strtod(text.c_str(), nullptr);
    return true;
}
