// TransitionTag: reveals the text it covers segment after segment (moving, sliding, fading,
// wiping or scaling it in), and reports each newly revealed index to the listeners.
#pragma once

#include <functional>

#include "text/markup/FXTag.h"

class TransitionTag : public FXTag {
public:
    enum TransitionKind : int32_t {
        kMoveUp,
        kMoveDown,
        kMoveLeft,
        kMoveRight,
        kMoveRandom,
        kSlideUp,
        kSlideDown,
        kSlideLeft,
        kSlideRight,
        kSlideRandom,
        kFade,
        kWipe,
        kScale
    };

    TransitionTag() : FXTag(kTransition) {}
    void ParseAttributes(const std::vector<wxString>& words) override;
    void ApplyStyle(TagRange& range) override { range.tag = this; }
    void ApplyGlyphEffects(const GlyphEffectContext& context) override;
    void Advance(float seconds) override { time += seconds; }
    // Sets the time to the end of the reveal; true when it was not there yet.
    bool Finish();

    float time = 0;
    float duration = 1.0f;
    float stagger = 0.5f;
    float delay = 0;
    bool reverse = false;
    int32_t easeKind = 0;
    int32_t highestRevealed = -1;
    int32_t transitionKind = kFade;

private:
    float Progress(const SegmentCall& call) const;
};

// The eased value between from and to at progress t (clamped to 0 ... 1); kinds outside
// 0 ... 32 ease linearly.
float EaseProgress(float from, float to, float t, int32_t easeKind);

// Called with each newly revealed index of a fading text, in list order; main thread only.
std::vector<std::function<void(int32_t)>>& TextTransitionListeners();
