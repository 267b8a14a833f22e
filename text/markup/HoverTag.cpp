// HoverTag: the hover rectangle, frozen while the mouse is over it, and forwarding to the inner tag.
#include "text/markup/HoverTag.h"

#include <algorithm>
#include <optional>

#include "graphics/Matrix3.h"

namespace {

// Measures the screen rectangle of the covered glyphs and lets an inner tag act while hovered is
// set. ApplyGlyphEffects does one or the other on each draw: it refreshes the rectangle, or it
// keeps the old one and runs the inner tag's effects. Attributes, time and segmentation go
// straight to the inner tag. hoverTransform is shared by all hover tags, so it has to be set
// before they draw and cleared afterwards.
std::optional<Matrix3> hoverTransform;

wxPoint Through(const Matrix3& m, wxPoint p) {
    // The third component 1 lets the matrix's translation count; the casts cut towards zero, so
    // 12.9 becomes 12.
    const Vector3 v = m.TransformVector(Vector3(float(p.x), float(p.y), 1.0f));
    return wxPoint(int32_t(v.x), int32_t(v.y));
}

} // namespace

void HoverTag::SetHoverTransform(const Matrix3* transform) {
    // Keeps a copy, so the caller's matrix need not outlive the call.
    if (transform)
        hoverTransform = *transform;
    else
        hoverTransform.reset();
}

void HoverTag::ParseAttributes(const std::vector<wxString>& words) {
    if (!inner) return;
    std::vector<wxString> innerWords = words;
    // Drops the leading letter that CreateTag also skipped: "h#..." reaches the inner tag as
    // "#...".
    if (!innerWords.empty() && !innerWords[0].empty()) innerWords[0].erase(0, 1);
    inner->start = start;
    inner->end = end;
    inner->visibleStart = visibleStart;
    inner->visibleEnd = visibleEnd;
    // The inner tag segments and staggers over the same text.
    inner->innerText = innerText;
    inner->ParseAttributes(innerWords);
}

void HoverTag::ApplyStyle(TagRange& range) {
    range.tag = this;
    if (!inner) return;
    // Only colour and sub-font wait for the mouse; other inner kinds style the range at once.
    const bool waitsForHover = inner->kind == kColor || inner->kind == kSubfont;
    if (!waitsForHover || hovered) inner->ApplyStyle(range);
}

void HoverTag::ApplyGlyphEffects(const GlyphEffectContext& context) {
    const TagGlyphRange range = GetTagGlyphRange(context.first, context.visible);
    const int32_t glyphs = int32_t(context.recordOfGlyph.size());
    if (range.empty || range.start >= glyphs) return;
    // Start 5 and count 10 with 8 glyphs laid out give last = 7.
    const int32_t last = std::min(range.start + range.count, glyphs) - 1;
    const float* firstCorners = context.corners + 8 * size_t(range.start);
    const float* lastCorners = context.corners + 8 * size_t(last);
    wxPoint p0{int32_t(firstCorners[0]), int32_t(firstCorners[1])};
    // Index 2 is the last glyph's right edge and 5 its bottom edge.
    wxPoint p1 = p0 + wxPoint(int32_t(lastCorners[2] - float(p0.x)), int32_t(lastCorners[5] - float(p0.y)));
    p0 = context.toScreen(float(p0.x), float(p0.y));
    p1 = context.toScreen(float(p1.x), float(p1.y));
    if (hoverTransform) {
        p0 = Through(*hoverTransform, p0);
        p1 = Through(*hoverTransform, p1);
    }
    if (!hovered) {
        x = p0.x;
        y = p0.y;
        width = p1.x - p0.x;
        height = p1.y - p0.y;
    } else if (inner) {
        inner->ApplyGlyphEffects(context);
    }
}

void HoverTag::Advance(float seconds) {
    // Inner time runs on even while the tag is not hovered.
    if (inner) inner->Advance(seconds);
}

std::vector<int32_t> HoverTag::ComputeSegments(int32_t first, int32_t count, int32_t limit,
                                               const std::vector<uint8_t>& visible) {
    if (inner) return inner->ComputeSegments(first, count, limit, visible);
    return FXTag::ComputeSegments(first, count, limit, visible);
}
