// FastMath: the arctangent approximation.
#include "platform/FastMath.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

float ApproximateAtan(float z) {
    return z * (0.9723941f - 0.19194795f * z * z);
}

} // namespace

float FastAtan2(float y, float x) {
    if (x == 0.0f) {
        if (y > 0.0f) return kTwoPi;
        if (y < 0.0f) return -kTwoPi;
        return 0.0f;
    }
    if (std::fabs(x) >= std::fabs(y)) {
        const float angle = ApproximateAtan(y / x);
        if (x > 0.0f) return angle;
        return angle + (std::signbit(y) ? -kPi : kPi);
    }
    const float angle = (y >= 0.0f ? kTwoPi : -kTwoPi) - ApproximateAtan(x / y) + kHalfPi;
    return y < 0.0f ? angle - kPi : angle;
}
