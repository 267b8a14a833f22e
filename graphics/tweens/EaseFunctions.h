// The 33 easing types: pure functions of t in [0, 1] giving the eased fraction.
#pragma once

#include <cstdint>

using EaseFunction = double (*)(double t);

enum EaseType : int32_t {
    kEaseBackIn,
    kEaseBackOut,
    kEaseBackInOut,
    kEaseBounceIn,
    kEaseBounceOut,
    kEaseBounceInOut,
    kEaseCircIn,
    kEaseCircOut,
    kEaseCircInOut,
    kEaseCubicIn,
    kEaseCubicOut,
    kEaseCubicInOut,
    kEaseElasticIn,
    kEaseElasticOut,
    kEaseElasticInOut,
    kEaseLinearIn,
    kEaseLinearOut,
    kEaseLinearInOut,
    kEaseNoneIn,
    kEaseNoneOut,
    kEaseNoneInOut,
    kEaseQuadIn,
    kEaseQuadOut,
    kEaseQuadInOut,
    kEaseQuartIn,
    kEaseQuartOut,
    kEaseQuartInOut,
    kEaseQuintIn,
    kEaseQuintOut,
    kEaseQuintInOut,
    kEaseSineIn,
    kEaseSineOut,
    kEaseSineInOut,
    kEaseTypeCount
};

// The function of the type; any number outside 0..32 gives "LinearInOut".
EaseFunction GetEaseFunction(int32_t type);
// The name that text transition tags use ("BackIn" ...); null outside 0..32.
const char* GetEaseTypeName(int32_t type);
// The type of a name, -1 when none matches.
int32_t FindEaseType(const char* name);
