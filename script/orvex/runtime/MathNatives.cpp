/*
 * Implements the script class Math as plain C++ functions and registers their addresses.
 * RegisterMathClass gathers one row per overload, gives the rows to AddNativeMethods, adds Pi as a
 * static property and publishes the class last, when its members are complete. The row's kinds
 * tell the compiler how to call the address, so they must agree with the C++ signature behind it.
 * The functions keep no state.
 */
#include "script/orvex/runtime/MathNatives.h"

#include <cmath>
#include <iterator>
#include <type_traits>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/runtime/NativeMembers.h"

namespace {

using K = TypeKind;

// The minimum stays itself, as the language's integers wrap.
template <class T> T AbsInteger(T f) {
    // The negation is done unsigned because negating the minimum as a signed value would overflow.
    // For int32_t, 0 - 0x80000000 is 0x80000000 again, so the minimum comes back unchanged.
    return f < 0 ? static_cast<T>(0 - static_cast<std::make_unsigned_t<T>>(f)) : f;
}
float AbsFloat(float f) {
    return std::fabs(f);
}
double AbsDouble(double f) {
    return std::fabs(f);
}
template <class T> T MaxInteger(T f, T f2) {
    return f2 < f ? f : f2;
}
// A comparison with NaN is false, so the second argument is returned when either one is NaN: (NaN,
// 1) gives 1 and (1, NaN) gives NaN.
template <class T> T MaxReal(T f, T f2) {
    return f > f2 ? f : f2;
}
// Serves integers and reals alike. With a NaN on either side the first argument is returned, the
// reverse of MaxReal: (1, NaN) gives 1.
template <class T> T MinOf(T f, T f2) {
    return f2 < f ? f2 : f;
}

template <class T> bool SignOf(T value) {
    return !std::signbit(value);
}

// The a term is computed in double and b * f in float, so results can differ in the last bits from
// LerpDouble. The factor is not limited to 0..1: a = 0, b = 10, f = 1.5 gives 15.
float LerpFloat(float a, float b, float f) {
    return static_cast<float>((1.0 - static_cast<double>(f)) * static_cast<double>(a) +
                              static_cast<double>(b * f));
}
double LerpDouble(double a, double b, double f) {
    return (1 - f) * a + b * f;
}

// Moves f from one range to the other by its relative position: 5 in 0..10 mapped to 100..200 is
// 0.5 * 100 + 100 = 150, and 15 goes past the end to 250. An empty source range divides by zero
// and yields an infinity or NaN.
float MapRangeUnclamped(float f, float start, float end, float toStart, float toEnd) {
    return (f - start) / (end - start) * (toEnd - toStart) + toStart;
}
float MapRangeClamped(float f, float start, float end, float toStart, float toEnd) {
    // The position is held to 0..1 before scaling, so 15 in 0..10 maps to toEnd. It also works for
    // a target range that runs downwards. fmin and fmax pass over a NaN operand, so 0/0 (f, start
    // and end all equal) becomes 1 and gives toEnd.
    const float t = std::fmax(0.0f, std::fmin((f - start) / (end - start), 1.0f));
    return t * (toEnd - toStart) + toStart;
}
// The relative position alone, not limited to 0..1: 15 in 0..10 gives 1.5.
float NormalizeToRange(float f, float start, float end) {
    return (f - start) / (end - start);
}

// The upper bound is tested first.
template <class T> T ClampOf(T value, T upper, T lower) {
    // The upper bound is also the second argument, ahead of the lower. If the bounds cross, the
    // first test that holds decides: (5, 3, 8) gives 3, but (2, 3, 8) gives 8. A NaN value fails
    // both tests and is returned as it is.
    return value > upper ? upper : value < lower ? lower : value;
}

float Pi() {
    return 3.14159265358979f;
}

// The array's element type picks the double or float overload of each function. Both tables and
// OneArgumentNames are read with the same index, so an entry must be added at the same position in
// all three.
double (*const DoubleFunctions[])(double) = {std::round, std::floor, std::ceil, std::sqrt, std::sin,
                                             std::cos,   std::tan,   std::asin, std::acos, std::atan};
float (*const FloatFunctions[])(float) = {std::round, std::floor, std::ceil, std::sqrt, std::sin,
                                          std::cos,   std::tan,   std::asin, std::acos, std::atan};
const char* const OneArgumentNames[] = {"Round", "Floor", "Ceil", "Sqrt", "Sin",
                                        "Cos",   "Tan",   "Asin", "Acos", "Atan"};
// These two tables run parallel to MoreNames in the same way.
double (*const MoreDoubleFunctions[])(double) = {std::log, std::log10, std::trunc, std::exp, std::exp2};
float (*const MoreFloatFunctions[])(float) = {std::log, std::log10, std::trunc, std::exp, std::exp2};
const char* const MoreNames[] = {"Log", "Log10", "Truncate", "Exp", "Exp2"};

} // namespace

void RegisterMathClass(CheckContext& context) {
    ClassDef* cls = NewLibraryClass("Math");
    std::vector<NativeRow> rows{
        {"Abs", NativeCode(&AbsInteger<int32_t>), K::Int, {K::Int}, false, true},
        {"Abs", NativeCode(&AbsInteger<int64_t>), K::Long, {K::Long}, false, true},
        {"Abs", NativeCode(&AbsFloat), K::Float, {K::Float}, false, true},
        {"Abs", NativeCode(&AbsDouble), K::Double, {K::Double}, false, true},
        {"Max", NativeCode(&MaxInteger<int32_t>), K::Int, {K::Int, K::Int}, false, true},
        {"Max", NativeCode(&MaxInteger<int64_t>), K::Long, {K::Long, K::Long}, false, true},
        {"Max", NativeCode(&MaxReal<float>), K::Float, {K::Float, K::Float}, false, true},
        {"Max", NativeCode(&MaxReal<double>), K::Double, {K::Double, K::Double}, false, true},
        {"Min", NativeCode(&MinOf<int32_t>), K::Int, {K::Int, K::Int}, false, true},
        {"Min", NativeCode(&MinOf<int64_t>), K::Long, {K::Long, K::Long}, false, true},
        {"Min", NativeCode(&MinOf<float>), K::Float, {K::Float, K::Float}, false, true},
        {"Min", NativeCode(&MinOf<double>), K::Double, {K::Double, K::Double}, false, true}};
    // Angles are in radians, as in the C library, and Round takes halves away from zero: 2.5 gives
    // 3 and -2.5 gives -3.
    for (size_t i = 0; i < std::size(OneArgumentNames); ++i)
        rows.push_back(
            {OneArgumentNames[i], NativeCode(DoubleFunctions[i]), K::Double, {K::Double}, false, true});
    for (size_t i = 0; i < std::size(OneArgumentNames); ++i)
        rows.push_back(
            {OneArgumentNames[i], NativeCode(FloatFunctions[i]), K::Float, {K::Float}, false, true});
    // std::pow is overloaded, so the cast is needed to choose the function whose address is taken.
    rows.push_back({"Pow",
                    NativeCode(static_cast<double (*)(double, double)>(std::pow)),
                    K::Double,
                    {K::Double, K::Double},
                    false,
                    true});
    rows.push_back({"Pow",
                    NativeCode(static_cast<float (*)(float, float)>(std::pow)),
                    K::Float,
                    {K::Float, K::Float},
                    false,
                    true});
    // std::remainder rounds the quotient to the nearest integer, so the result can be negative for
    // positive arguments: (5, 3) gives 5 - 2 * 3 = -1, where fmod would give 2.
    rows.push_back({"Remainder",
                    NativeCode(static_cast<double (*)(double, double)>(std::remainder)),
                    K::Double,
                    {K::Double, K::Double},
                    false,
                    true});
    rows.push_back({"Remainder",
                    NativeCode(static_cast<float (*)(float, float)>(std::remainder)),
                    K::Float,
                    {K::Float, K::Float},
                    false,
                    true});
    for (size_t i = 0; i < std::size(MoreNames); ++i)
        rows.push_back(
            {MoreNames[i], NativeCode(MoreDoubleFunctions[i]), K::Double, {K::Double}, false, true});
    for (size_t i = 0; i < std::size(MoreNames); ++i)
        rows.push_back({MoreNames[i], NativeCode(MoreFloatFunctions[i]), K::Float, {K::Float}, false, true});
    const std::vector<NativeRow> rest{
        {"Sign", NativeCode(&SignOf<float>), K::Bool, {K::Float}, false, true},
        {"Sign", NativeCode(&SignOf<double>), K::Bool, {K::Double}, false, true},
        {"Lerp", NativeCode(&LerpFloat), K::Float, {K::Float, K::Float, K::Float}, false, true},
        {"Lerp", NativeCode(&LerpDouble), K::Double, {K::Double, K::Double, K::Double}, false, true},
        {"MapRangeUmclamped",
         NativeCode(&MapRangeUnclamped),
         K::Float,
         {K::Float, K::Float, K::Float, K::Float, K::Float},
         false,
         true},
        {"MapRangeClamped",
         NativeCode(&MapRangeClamped),
         K::Float,
         {K::Float, K::Float, K::Float, K::Float, K::Float},
         false,
         true},
        {"NormalizeToRange",
         NativeCode(&NormalizeToRange),
         K::Float,
         {K::Float, K::Float, K::Float},
         false,
         true},
        {"Clamp", NativeCode(&ClampOf<int32_t>), K::Int, {K::Int, K::Int, K::Int}, false, true},
        {"Clamp", NativeCode(&ClampOf<float>), K::Float, {K::Float, K::Float, K::Float}, false, true},
        {"Clamp", NativeCode(&ClampOf<double>), K::Double, {K::Double, K::Double, K::Double}, false, true}};
    rows.insert(rows.end(), rest.begin(), rest.end());
    // The receiver kind is not used here, since each row is marked static.
    AddNativeMethods(*cls, K::Void, rows);
    AddNativeProperty(*cls, "Pi", K::Float, NativeAddress(&Pi), true);
    PublishLibraryClass(*cls, context);
}
