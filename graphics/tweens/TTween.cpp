// TTween: initialising and stepping.
#include "graphics/tweens/TTween.h"

#include <algorithm>
#include <utility>

void InitTween(TTween& tween, double from, double to, double duration, EaseFunction ease, bool repeat,
               bool reverse) {
    tween.time = 0;
    // StepTween divides by the duration, so it may not be 0.
    tween.duration = duration <= 0 ? 1 : duration;
    tween.from = from;
    tween.to = to;
    tween.ease = ease ? ease : GetEaseFunction(kEaseLinearInOut);
    tween.repeat = repeat;
    tween.reverse = reverse;
}

double StepTween(TTween& tween, float dt) {
    // With 0.2 left, a dt of 0.5 adds only 0.2.
    tween.time += std::min(static_cast<double>(dt), tween.duration - tween.time);
    tween.value = tween.from + (tween.to - tween.from) * tween.ease(tween.time / tween.duration);
    // Saved before a restart clears it, so the caller still gets the end time.
    const double time = tween.time;
    if (tween.time >= tween.duration && tween.repeat) {
        if (tween.reverse) std::swap(tween.from, tween.to);
        tween.time = 0;
    }
    return time;
}

// A repeating tween is back at 0 once its end step returns, so it does not report itself finished.
bool IsTweenFinished(const TTween& tween) {
    return tween.time >= tween.duration;
}
