// Test helper: lays out a one-line text as 10-pixel glyph boxes and runs tags over it the way
// text drawing does: merged segmentation, one reset record per segment, then the tags.
#pragma once

#include <vector>

#include "text/markup/FXTag.h"

// Every character moves the pen by 10, but only non-blank ones get a box, 8 wide and 12 high. "ab
// cd" therefore has five visible flags and four glyphs, the third starting at x 30.
struct MarkupTestDrawing {
    std::vector<uint8_t> visible;
    std::vector<float> corners;
    std::vector<int32_t> segments;
    std::vector<int32_t> recordOfGlyph;
    std::vector<GlyphEffect> records;
    int32_t first = 0;
    float lineHeight = 20;

    MarkupTestDrawing(const std::u16string& text, int32_t firstIndex) : first(firstIndex) {
        int32_t pen = 0;
        for (char16_t c : text) {
            const bool glyph = c != u' ' && c != u'\t';
            visible.push_back(glyph ? 1 : 0);
            if (glyph)
                corners.insert(corners.end(),
                               {float(pen), 0, float(pen + 8), 0, float(pen + 8), 12, float(pen), 12});
            pen += 10;
        }
    }
    int32_t Glyphs() const { return int32_t(corners.size() / 8); }

    void Run(const std::vector<FXTag*>& tags) {
        segments.assign(1, Glyphs());
        // Every tag's boundaries have to be merged before any record exists, so applying the tags
        // needs a second loop.
        for (FXTag* tag : tags)
            segments = MergeSegments(
                segments, tag->ComputeSegments(first, int32_t(visible.size()), Glyphs(), visible), Glyphs());
        recordOfGlyph.clear();
        // Segments count glyphs, not characters: {2, 1} gives the record indices 0, 0, 1.
        for (size_t i = 0; i < segments.size(); ++i)
            recordOfGlyph.insert(recordOfGlyph.end(), size_t(segments[i]), int32_t(i));
        // Fresh records on each run keep a repeated Run from adding to the offsets and colours of
        // the last one.
        records.assign(segments.size(), GlyphEffect());
        GlyphEffectContext context{
            first,      int32_t(visible.size()),
            records,    recordOfGlyph,
            visible,    corners.data(),
            lineHeight, [](float x, float y) { return wxPoint(int32_t(x) + 100, int32_t(y) + 50); }};
        for (FXTag* tag : tags)
            tag->ApplyGlyphEffects(context);
    }
    const GlyphEffect& OfGlyph(int32_t glyph) const { return records[size_t(recordOfGlyph[size_t(glyph)])]; }
};
