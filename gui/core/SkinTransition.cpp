/*
 * Compares two faces, makes one transition per differing field that can animate, and moves these
 * on with each drawing. AddFaceTransitions stores start and end values with a kind, and WriteInto
 * uses the kind to pick the field to write. AdvanceTransitions drives them by GuiFrameStep and
 * asks for another frame while some are unfinished, so a fade keeps itself going without input.
 */
#include "gui/core/SkinTransition.h"

#include <algorithm>

#include "gui/core/RedrawRequests.h"
#include "gui/skin/ColorConversions.h"
#include "gui/skin/SkinValue.h"

int32_t GuiFrameStep = 16;

namespace {
constexpr int32_t kKindGradient = 1;
constexpr int32_t kKindOpacity = 30;
constexpr int32_t kKindBottomWidth = 35;

// The colour fields that animate, in the order their transitions are made.
struct ColorField {
    int32_t kind;
    uint32_t CssFace::*field;
};
constexpr ColorField kColorFields[] = {
    {6, &CssFace::borderColorLeft},   {8, &CssFace::borderColorRight}, {5, &CssFace::borderColorTop},
    {7, &CssFace::borderColorBottom}, {27, &CssFace::textColor},       {4, &CssFace::backgroundColor},
};

// Null for a kind that is not in the colour table, in which case WriteInto leaves the face alone.
uint32_t* ColorOf(CssFace& face, int32_t kind) {
    for (const ColorField& f : kColorFields)
        if (f.kind == kind) return &(face.*f.field);
    return nullptr;
}
} // namespace

float SkinTransition::Progress() const {
    // Clamped so that a step past 200 ms ends at exactly 1. Halfway, at 100 ms, t is 0.5 and the
    // eased result 0.75.
    const float t = std::clamp(float(elapsed) / 200.0f, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

void SkinTransition::WriteInto(CssFace& face, float e) const {
    if (kind == kKindGradient) {
        // Only the first two stops are mixed, further ones stay as the face has them. The
        // transition's own lists hold at least two, as AddFaceTransitions checks before making it.
        if (face.gradientStops.size() < 2) return;
        face.gradientStops[0].color = LerpColor(startStops[0].color, endStops[0].color, e);
        face.gradientStops[1].color = LerpColor(startStops[1].color, endStops[1].color, e);
    } else if (kind == kKindOpacity) {
        face.opacity = startNumber * (1 - e) + endNumber * e;
    } else if (kind == kKindBottomWidth) {
        face.borderWidthBottom = startNumber * (1 - e) + endNumber * e;
    } else if (uint32_t* color = ColorOf(face, kind)) {
        *color = LerpColor(startColor, endColor, e);
    }
}

// Older transitions of the same field are not removed; the newer one stands later in the list, is
// written last and so decides the value.
void AddFaceTransitions(const CssFace& from, const CssFace& to, std::vector<SkinTransition>& transitions) {
    for (const ColorField& f : kColorFields) {
        uint32_t start = from.*f.field;
        uint32_t end = to.*f.field;
        // Past this test at most one side is unset, so the other can lend its colour: unset to
        // 0xFF102030 starts from 0x00102030.
        if (start == end) continue;
        // An unset side fades in or out from the other colour made transparent.
        if (start == kSkinColorUnset) start = end & 0x00FFFFFF;
        if (end == kSkinColorUnset) end = start & 0x00FFFFFF;
        SkinTransition transition;
        transition.kind = f.kind;
        transition.startColor = start;
        transition.endColor = end;
        transitions.push_back(std::move(transition));
    }
    // A gradient that appears or disappears takes effect at once: there are no two stops
    // on both sides to mix.
    if (from.gradientStops != to.gradientStops && from.gradientStops.size() >= 2 &&
        to.gradientStops.size() >= 2) {
        SkinTransition transition;
        transition.kind = kKindGradient;
        transition.startStops = from.gradientStops;
        transition.endStops = to.gradientStops;
        transitions.push_back(std::move(transition));
    }
    const std::pair<int32_t, float CssFace::*> numbers[] = {{kKindOpacity, &CssFace::opacity},
                                                            {kKindBottomWidth, &CssFace::borderWidthBottom}};
    for (const auto& [kind, field] : numbers) {
        if (from.*field == to.*field) continue;
        SkinTransition transition;
        transition.kind = kind;
        transition.startNumber = from.*field;
        transition.endNumber = to.*field;
        transitions.push_back(std::move(transition));
    }
}

void AdvanceTransitions(std::vector<SkinTransition>& transitions, CssFace& face) {
    for (SkinTransition& transition : transitions) {
        // Stepped before writing, so the first drawing already shows movement: at 16 ms a step,
        // progress is about 0.15, and the 13th call, at 208 ms, finishes.
        transition.elapsed += GuiFrameStep;
        transition.WriteInto(face, transition.Progress());
    }
    // Removed only after the loop has written progress 1, which leaves the face at the end value.
    std::erase_if(transitions, [](const SkinTransition& t) { return t.Progress() >= 1.0f; });
    // A fade goes on frame by frame.
    if (!transitions.empty()) RequestRedrawIn(0);
}
