// TransitionTag: transition attributes, segment progress and the per-kind callbacks.
#include "text/markup/TransitionTag.h"

#include <algorithm>
#include <cmath>

#include "graphics/tweens/EaseFunctions.h"
#include "graphics/tweens/TTween.h"

namespace {

// Turns a tag's words into a timed reveal and writes its current state into the drawing's effect
// records. On each draw, ApplyGlyphEffects walks the segments; Progress maps time, delay and
// stagger to an eased value from which offset, alpha, cut or scale follow. Fading segments that
// reach full progress are reported to the shared listeners, and Finish jumps to the end. innerText
// has to be set before ParseAttributes, and segmentCount before Finish.
const char16_t* const kTransitionNames[] = {
    u"MoveUp",    u"MoveDown",   u"MoveLeft",    u"MoveRight", u"MoveRandom", u"SlideUp", u"SlideDown",
    u"SlideLeft", u"SlideRight", u"SlideRandom", u"Fade",      u"Wipe",       u"Scale"};

struct Direction {
    float dx, dy;
};

// Up, down, left, right: where a segment starts, one line height away.
const Direction kDirections[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

// Not random but a fixed cycle, so a segment keeps its direction from frame to frame: index 5
// gives 5 % 4 = 1, a start one line height above. A negative remainder gives no movement.
Direction RandomDirection(int32_t index) {
    switch (index % 4) {
    case 0:
        return {-1, 0};
    case 1:
        return {0, -1};
    case 2:
        return {1, 0};
    case 3:
        return {0, 1};
    default:
        return {0, 0};
    }
}

// The first and last glyph of the segment of a call.
void SegmentGlyphs(int32_t splitMode, const SegmentCall& call, int32_t& first, int32_t& last) {
    // With glyphStart 10, a = 3 and b = 4, the word covers glyphs 13 to 16.
    if (splitMode == FXTag::kSplitWords) {
        first = call.glyphStart + call.a;
        last = first + call.b - 1;
    } else if (splitMode == FXTag::kSplitLetters) {
        first = last = call.glyphStart + call.k;
    } else {
        first = call.glyphStart;
        last = call.glyphStart + call.glyphCount - 1;
    }
}

// Reads only x: the left edge of the first glyph and the right edge of the last, so 100 and 180
// give 140. Indices are clamped because a segment may reach past the glyphs laid out.
float SegmentMiddle(const GlyphEffectContext& context, int32_t first, int32_t last, float* left = nullptr,
                    float* right = nullptr) {
    const int32_t glyphs = int32_t(context.recordOfGlyph.size());
    first = std::clamp(first, 0, glyphs - 1);
    last = std::clamp(last, 0, glyphs - 1);
    const float l = context.corners[8 * size_t(first)];
    const float r = context.corners[8 * size_t(last) + 2];
    if (left) *left = l;
    if (right) *right = r;
    return (l + r) * 0.5f;
}

} // namespace

float EaseProgress(float from, float to, float t, int32_t easeKind) {
    // The negated test also catches NaN, for which t <= 1 is false: NaN becomes 0, and 3 becomes
    // 1.
    if (!(t <= 1)) t = std::isnan(t) ? 0 : 1;
    if (t < 0) t = 0;
    // A new tween stepped once by t carries nothing over between calls, so progress may also go
    // backwards.
    TTween tween;
    InitTween(tween, from, to, 1, GetEaseFunction(easeKind), false, false);
    StepTween(tween, t);
    return float(tween.value);
}

std::vector<std::function<void(int32_t)>>& TextTransitionListeners() {
    // ApplyGlyphEffects calls the listeners while iterating over this vector, so a listener must
    // not add or remove entries.
    static std::vector<std::function<void(int32_t)>> listeners;
    return listeners;
}

// Resets duration, split mode and stagger first, then lets the words override them; a later word
// wins over an earlier one. The default stagger spreads one second over the text: 20 characters
// give 0.05. Words that match nothing are ignored.
void TransitionTag::ParseAttributes(const std::vector<wxString>& words) {
    timed = true;
    duration = 1.0f;
    splitMode = kSplitWhole;
    // An empty inner text has no stagger to spread.
    stagger = innerText.empty() ? 0.0f : 1.0f / float(innerText.size());
    for (const wxString& word : words) {
        double value = 0;
        bool matched = false;
        // The index of a name is its TransitionKind value ("Wipe" is 11), so kTransitionNames and
        // the enum must keep the same order.
        for (int32_t kind = 0; kind <= kScale && !matched; ++kind) {
            if (word == kTransitionNames[kind]) {
                transitionKind = kind;
                matched = true;
            }
        }
        if (matched) continue;
        if (word == u"ww") {
            splitMode = kSplitWords;
        } else if (word == u"lw") {
            splitMode = kSplitLetters;
        } else if (word == u"wt") {
            splitMode = kSplitWhole;
        } else if (word == u"rev") {
            reverse = true;
        } else if (const int32_t ease = FindEaseType(WxStringToUtf8(word).c_str()); ease >= 0) {
            easeKind = ease;
        } else if (ReadTagNumber(word, u"d", value)) {
            duration = float(value);
        } else if (ReadTagNumber(word, u"dl", value)) {
            delay = float(value);
        } else if (ReadTagNumber(word, u"s", value)) {
            stagger = float(value);
        } else if (ReadTagNumber(word, u"ease", value)) {
            // Numbers beyond any kind ease linearly, like every kind outside the table.
            easeKind = value > -1e9 && value < 1e9 ? int32_t(value) : -1;
        }
    }
}

float TransitionTag::Progress(const SegmentCall& call) const {
    float offset;
    switch (splitMode) {
    case kSplitWhole:
        offset = 0;
        break;
    case kSplitWords:
        offset = float(call.word) * stagger;
        break;
    case kSplitLetters:
        offset = float(call.b) * stagger;
        break;
    default:
        // An unknown split mode holds the segment at its starting state.
        return reverse ? 1.0f : 0.0f;
    }
    // With time 1.2, delay 0.5, stagger 0.1 and word 2, elapsed is 0.5; a duration of 1 then gives
    // t = 0.5. Segments whose turn has not come have a negative t, which EaseProgress raises to 0.
    const float elapsed = time - delay - offset;
    // Without a positive duration a segment appears whole at its start time.
    const float t = duration > 0 ? elapsed / duration : (elapsed >= 0 ? 1.0f : 0.0f);
    const float p = EaseProgress(0, 1, t, easeKind);
    // Reversed, the text starts fully shown and disappears.
    return reverse ? 1 - p : p;
}

bool TransitionTag::Finish() {
    // Ten segments at stagger 0.05, duration 1 and delay 0.5 end at 2.0.
    const float endTime = float(segmentCount) * stagger + duration + delay;
    // Set even when the time is already past the end; fading segments with indices up to 99999
    // then no longer reach the listeners.
    highestRevealed = 99999;
    if (time >= endTime) return false;
    time = endTime;
    return true;
}

void TransitionTag::ApplyGlyphEffects(const GlyphEffectContext& context) {
    if (transitionKind < 0 || transitionKind > kScale) return;
    const int32_t records = int32_t(context.records.size());
    ForEachSegment(context.first, context.recordOfGlyph, context.visible, [&](const SegmentCall& call) {
        // The record index is checked before it is used, as the reference below needs an existing
        // record.
        if (call.record < 0 || call.record >= records) return;
        GlyphEffect& effect = context.records[size_t(call.record)];
        Direction direction{0, 0};
        if (transitionKind <= kMoveRight)
            direction = kDirections[transitionKind];
        else if (transitionKind == kMoveRandom)
            direction = RandomDirection(splitMode == kSplitWords     ? call.word
                                        : splitMode == kSplitLetters ? call.b
                                                                     : 0);
        else if (transitionKind >= kSlideUp && transitionKind <= kSlideRight)
            direction = kDirections[transitionKind - kSlideUp];
        const float p = Progress(call);
        const float h = context.lineHeight;
        if (transitionKind <= kSlideRandom) {
            // Offsets add up and alpha multiplies, so effects of several tags on one record
            // combine. MoveUp at p = 0.25 and line height 40 starts from dy = 1 and gives offsetY
            // 30, shrinking to 0 at p = 1.
            effect.offsetX += (1 - p) * direction.dx * h;
            effect.offsetY += (1 - p) * direction.dy * h;
            effect.alpha *= p;
            if (transitionKind >= kSlideUp) {
                effect.cut = (1 - p) * direction.dy * h;
                effect.smoothness = 0.1f;
                effect.directionX = -direction.dx;
                effect.directionY = -direction.dy;
            }
            // Leaves only this segment's callback; the walk goes on.
            return;
        }
        int32_t first = 0, last = 0;
        SegmentGlyphs(splitMode, call, first, last);
        if (transitionKind == kFade) {
            effect.alpha *= p;
            const int32_t n = call.record + context.first;
            // p stays at 1 on later frames, so the raised mark is what prevents a second report of
            // the same index.
            if (p >= 1 && n > highestRevealed) {
                highestRevealed = n;
                for (const auto& listener : TextTransitionListeners())
                    listener(n);
            }
        } else if (transitionKind == kWipe) {
            float left = 0, right = 0;
            SegmentMiddle(context, first, last, &left, &right);
            // The cut travels from the left edge to the right: edges 100 and 180 at p = 0.25 give
            // 120. Unlike offset and alpha it is overwritten, so the last tag to write it wins.
            effect.cut = (1 - p) * left + p * right;
            effect.smoothness = 0.4f;
            effect.directionX = -1;
            effect.directionY = 0;
        } else {
            effect.scaleX *= p;
            effect.scaleY *= p;
            // The centre is the segment's own horizontal middle, so each word or letter has its
            // own centre when the text is split.
            effect.centerX = SegmentMiddle(context, first, last);
            effect.centerY = 0;
        }
    });
}
