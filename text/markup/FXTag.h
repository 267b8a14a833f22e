// FXTag: one markup tag of a text (colour, sub-font, hover, transition or effect), the range
// record that text drawing reads, the per-segment effect record the tags write every frame,
// and the segmentation that decides which glyphs move together.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/wxPoint.h"
#include "platform/wxString.h"
#include "text/markup/TagRange.h"

// The four uniform vectors of the effect shader for one segment.
struct GlyphEffect {
    float offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    float red = 1, green = 1, blue = 1, alpha = 1;
    float rotation = 0, centerX = 0, centerY = 0, unused = 0;
    float cut = -1000, smoothness = -1, directionX = 0, directionY = 0;
};

// What a drawing hands to every tag once its glyphs are laid out.
struct GlyphEffectContext {
    int32_t first = 0; // character index of the drawn text's first character
    int32_t count = 0; // characters laid out
    std::vector<GlyphEffect>& records;
    const std::vector<int32_t>& recordOfGlyph;
    const std::vector<uint8_t>& visible; // per character: 1 glyph, 0 blank
    const float* corners;                // 8 floats per glyph: TL, TR, BR, BL
    float lineHeight = 0;
    std::function<wxPoint(float, float)> toScreen;
};

// The tag's characters as glyphs of one drawing.
struct TagGlyphRange {
    int32_t skipped = 0; // tag characters lying before the drawn text
    int32_t start = 0;
    int32_t count = 0;
    bool empty = true;
};

// One call of the segment walk: the record, the glyph offset a, the range start and length,
// the word index, b (running counter, or the glyphs left in the word) and the glyph k.
struct SegmentCall {
    int32_t record, a, glyphStart, glyphCount, word, b, k;
};

class FXTag {
public:
    enum Kind : uint32_t { kColor = 0, kSubfont = 1, kHover = 2, kTransition = 3, kEffect = 4 };
    enum SplitMode : int32_t { kSplitWhole = 0, kSplitWords = 1, kSplitLetters = 2 };

    explicit FXTag(uint32_t tagKind) : kind(tagKind) {}
    virtual ~FXTag() = default;
    FXTag(const FXTag&) = delete;
    FXTag& operator=(const FXTag&) = delete;

    virtual void ParseAttributes(const std::vector<wxString>& /*words*/) {}
    virtual void ApplyStyle(TagRange& /*range*/) {}
    virtual void ApplyGlyphEffects(const GlyphEffectContext& /*context*/) {}
    virtual void Advance(float /*seconds*/) {}
    virtual std::vector<int32_t> ComputeSegments(int32_t first, int32_t count, int32_t limit,
                                                 const std::vector<uint8_t>& visible);

    TagGlyphRange GetTagGlyphRange(int32_t first, const std::vector<uint8_t>& visible) const;
    void ForEachSegment(int32_t first, const std::vector<int32_t>& recordOfGlyph,
                        const std::vector<uint8_t>& visible,
                        const std::function<void(const SegmentCall&)>& call);

    uint32_t kind;
    std::vector<int32_t> wordGlyphCounts;
    std::vector<int32_t> wordCharCounts;
    int32_t start = -1;
    int32_t end = -1;
    int32_t visibleStart = -1;
    int32_t visibleEnd = -1;
    int32_t visibleInnerCount = 0;
    wxString name;
    wxString content;
    wxString innerText;
    int32_t splitMode = kSplitWhole;
    bool timed = false;
    uint32_t segmentCount = 0;

protected:
    void RebuildWords();
};

// The ranges of a drawing's tags in tag-list order, each completed by its tag's style; empty
// without tags.
void BuildTagRanges(std::vector<TagRange>& out, const std::vector<FXTag*>* tags);
// Combines two segmentations over count glyphs: every boundary of either is one of the result.
std::vector<int32_t> MergeSegments(const std::vector<int32_t>& a, const std::vector<int32_t>& b,
                                   int32_t count);
// A key=value word's number (C decimal reading; unreadable gives 0); false when the word is
// not of that key.
bool ReadTagNumber(const wxString& word, const char16_t* key, double& value);
