// Easing functions: each family defines In; Out and InOut are derived from it, except None,
// whose three types share one step.
#include "graphics/tweens/EaseFunctions.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.141592653589793;

// Four arcs of one parabola that meet at height 1, dipping to 0.75, 0.9375 and 0.984375 between
// the joins.
double BounceCurve(double a) {
    if (a < 0.36363636363636365) return 7.5625 * a * a;
    if (a < 0.7272727272727273) {
        a -= 0.5454545454545454;
        return 7.5625 * a * a + 0.75;
    }
    if (a < 0.9090909090909091) {
        a -= 0.8181818181818182;
        return 7.5625 * a * a + 0.9375;
    }
    a -= 0.9545454545454546;
    return 7.5625 * a * a + 0.984375;
}

// Goes below 0 before rising: t = 0.5 gives about -0.088.
double BackIn(double t) {
    return t * t * (2.70158 * t - 1.70158);
}
// The curve is written in its Out form, so this mirrors it; Out<BounceIn> mirrors it back.
double BounceIn(double t) {
    return 1.0 - BounceCurve(1.0 - t);
}
// Beyond 1 the root would be of a negative number and give NaN, so t must stay in range.
double CircIn(double t) {
    return 1.0 - std::sqrt(1.0 - t * t);
}
double CubicIn(double t) {
    return t * t * t;
}
double ElasticIn(double t) {
    // Without this the curve starts 2^-10 below 0, so every Out and InOut tween would end
    // beside its target.
    if (t == 0.0) return 0.0;
    const double u = t - 1.0;
    return -(std::pow(2.0, 10.0 * u)) * std::sin((u - 0.075) * 2.0 * kPi / 0.3);
}
double LinearIn(double t) {
    return t;
}
double QuadIn(double t) {
    return t * t;
}
double QuartIn(double t) {
    return t * t * t * t;
}
double QuintIn(double t) {
    return t * t * t * t * t;
}
double SineIn(double t) {
    return 1.0 - std::cos(t * kPi / 2.0);
}

// Stays at 0 until t is exactly 1; even 0.999 gives 0.
double NoneStep(double t) {
    return t == 1.0 ? 1.0 : 0.0;
}

// Plays In backwards and upside down: QuadIn turns 0.25 into 1 - 0.5625 = 0.4375.
template <double (*In)(double)> double Out(double t) {
    return 1.0 - In(1.0 - t);
}

// In at half size, then its mirror image: for QuadIn, 0.25 gives 0.125 and 0.75 gives 0.875.
template <double (*In)(double)> double InOut(double t) {
    if (t < 0.5) return In(2.0 * t) * 0.5;
    return (1.0 - In(1.0 - (2.0 * t - 1.0))) * 0.5 + 0.5;
}

struct EaseEntry {
    const char* name;
    EaseFunction function;
};

#define QEL_EASE_FAMILY(Family)                                                                              \
    {#Family "In", Family##In}, {#Family "Out", Out<Family##In>}, {                                          \
#Family "InOut", InOut < Family##In>                                                                 \
    }

// Indexed by EaseType, so the rows must keep the enum's order, with In, Out and InOut together for
// each family.
const EaseEntry kEases[kEaseTypeCount] = {
    QEL_EASE_FAMILY(Back),    QEL_EASE_FAMILY(Bounce), QEL_EASE_FAMILY(Circ),  QEL_EASE_FAMILY(Cubic),
    QEL_EASE_FAMILY(Elastic), QEL_EASE_FAMILY(Linear), {"NoneIn", NoneStep},   {"NoneOut", NoneStep},
    {"NoneInOut", NoneStep},  QEL_EASE_FAMILY(Quad),   QEL_EASE_FAMILY(Quart), QEL_EASE_FAMILY(Quint),
    QEL_EASE_FAMILY(Sine),
};

#undef QEL_EASE_FAMILY

} // namespace

EaseFunction GetEaseFunction(int32_t type) {
    if (type < 0 || type >= kEaseTypeCount) return kEases[kEaseLinearInOut].function;
    return kEases[type].function;
}

const char* GetEaseTypeName(int32_t type) {
    if (type < 0 || type >= kEaseTypeCount) return nullptr;
    return kEases[type].name;
}

// The match is exact, including case, and `name` must not be null.
int32_t FindEaseType(const char* name) {
    for (int32_t type = 0; type < kEaseTypeCount; ++type)
        if (std::strcmp(kEases[type].name, name) == 0) return type;
    return -1;
}
