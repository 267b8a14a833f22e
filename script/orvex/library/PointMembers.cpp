/*
 * Implements the script type Point, two 32-bit integers, with its arithmetic, text form and
 * conversion to Vec2. Sums and differences are exact integer operations that wrap around, while
 * products and quotients, by integer as well as by float, go through PointScale in single
 * precision and drop the fraction. The in-place forms call the value forms with the left operand
 * as the result as well.
 */
#include "script/orvex/library/PointMembers.h"

#include <cstdio>

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The layout is part of the script interface: PointFields gives x at byte 0 and y at byte 4.
struct Point {
    int32_t x;
    int32_t y;
};

// Keeps the low 32 bits. Callers add in 64 bits, because signed 32-bit overflow is undefined in
// C++: 2147483647 + 1 gives 2147483648 there, and -2147483648 here.
int32_t WrapPointSum(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void PointInitZero(Point* self) {
    *self = {0, 0};
}
void PointInit(Point* self, int32_t x, int32_t y) {
    *self = {x, y};
}
void PointClone(const Point* self, Point* result) {
    *result = *self;
}
void PointAssign(Point* a, const Point* b) {
    *a = *b;
}
bool PointEq(const Point* a, const Point* b) {
    return a->x == b->x && a->y == b->y;
}
bool PointNeq(const Point* a, const Point* b) {
    return !PointEq(a, b);
}
// The result storage comes right after the first operand, in the order shared by the other
// operators that return a Point. It may be the same storage as a or b, since both components are
// computed before either is written.
void PointAdd(const Point* a, Point* result, const Point* b) {
    *result = {WrapPointSum(int64_t(a->x) + b->x), WrapPointSum(int64_t(a->y) + b->y)};
}
void PointSub(const Point* a, Point* result, const Point* b) {
    *result = {WrapPointSum(int64_t(a->x) - b->x), WrapPointSum(int64_t(a->y) - b->y)};
}
void PointAddAssign(Point* a, const Point* b) {
    PointAdd(a, a, b);
}
void PointSubAssign(Point* a, const Point* b) {
    PointSub(a, a, b);
}
// Float holds integers exactly only up to 16777216 in size, so (16777217,0) times 1 gives
// (16777216,0). A zero divisor doesn't trap: 5 / 0 is infinity and 0 / 0 is NaN, and
// TruncatePointComponent turns both into INT32_MIN.
void PointScale(const Point* a, Point* result, float factor, bool divide) {
    const float x = static_cast<float>(a->x), y = static_cast<float>(a->y);
    *result = {TruncatePointComponent(divide ? x / factor : x * factor),
               TruncatePointComponent(divide ? y / factor : y * factor)};
}
void PointMulInt(const Point* a, Point* result, int32_t b) {
    PointScale(a, result, static_cast<float>(b), false);
}
// Rounds towards zero, as integer division does: (7,-7) / 2 gives 3.5 and -3.5, hence (3,-3).
void PointDivInt(const Point* a, Point* result, int32_t b) {
    PointScale(a, result, static_cast<float>(b), true);
}
// Multiplying (5,-5) by 0.5 gives (2,-2).
void PointMulFloat(const Point* a, Point* result, float b) {
    PointScale(a, result, b, false);
}
void PointDivFloat(const Point* a, Point* result, float b) {
    PointScale(a, result, b, true);
}
void PointMulAssignInt(Point* a, int32_t b) {
    PointMulInt(a, a, b);
}
void PointDivAssignInt(Point* a, int32_t b) {
    PointDivInt(a, a, b);
}
void PointMulAssignFloat(Point* a, float b) {
    PointMulFloat(a, a, b);
}
void PointDivAssignFloat(Point* a, float b) {
    PointDivFloat(a, a, b);
}
void PointToString(const Point* self, ScriptString* result) {
    // The longest text, (-2147483648,-2147483648), has 25 characters and fits with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d)", self->x, self->y);
    result->Set(text);
}
// The result is two floats in a row, x then y; components beyond 16777216 in size may be rounded.
void PointVec2(const Point* self, float* result) {
    result[0] = static_cast<float>(self->x);
    result[1] = static_cast<float>(self->y);
}

const NativeParam NoPointParams[] = {{nullptr, 0}};
// Only the script's arguments are listed; Init's native function gets the storage of the new Point
// ahead of them.
const NativeParam PointXY[] = {{"x", TypeCode::Int}, {"y", TypeCode::Int}, {nullptr, 0}};
const NativeParam PointSelf[] = {{"i", TypeCode::Point}, {nullptr, 0}};
const NativeParam PointPair[] = {{"a", TypeCode::Point}, {"b", TypeCode::Point}, {nullptr, 0}};
// The left operand is a RefPoint, because the native function writes the new value through it.
const NativeParam PointInPlace[] = {{"a", TypeCode::RefPoint}, {"b", TypeCode::Point}, {nullptr, 0}};
const NativeParam PointByInt[] = {{"a", TypeCode::Point}, {"b", TypeCode::Int}, {nullptr, 0}};
const NativeParam PointInPlaceByInt[] = {{"a", TypeCode::RefPoint}, {"b", TypeCode::Int}, {nullptr, 0}};
// Mul, Div and their assigning forms are registered twice under the same names; the type of b, Int
// or Float, tells the two apart.
const NativeParam PointByFloat[] = {{"a", TypeCode::Point}, {"b", TypeCode::Float}, {nullptr, 0}};
const NativeParam PointInPlaceByFloat[] = {{"a", TypeCode::RefPoint}, {"b", TypeCode::Float}, {nullptr, 0}};
const char* const XYNames[] = {"x", "y"};

// clang-format off
const NativeMethodRecord PointMethods[] = {
    {"Init", 1, NativeCode(&PointInitZero), TypeCode::Point, NoPointParams, 0, nullptr},
    {"Init", 1, NativeCode(&PointInit), TypeCode::Point, PointXY, 0, XYNames},
    {"Clone", 1, NativeCode(&PointClone), TypeCode::Point, PointSelf, 0, nullptr},
    {"Assign", 1, NativeCode(&PointAssign), TypeCode::Void, PointInPlace, 0, nullptr},
    {"Eq", 1, NativeCode(&PointEq), TypeCode::Bool, PointPair, 0, nullptr},
    {"Neq", 1, NativeCode(&PointNeq), TypeCode::Bool, PointPair, 0, nullptr},
    {"Add", 1, NativeCode(&PointAdd), TypeCode::Point, PointPair, 0, nullptr},
    {"Sub", 1, NativeCode(&PointSub), TypeCode::Point, PointPair, 0, nullptr},
    {"AddAssign", 1, NativeCode(&PointAddAssign), TypeCode::Void, PointInPlace, 0, nullptr},
    {"SubAssign", 1, NativeCode(&PointSubAssign), TypeCode::Void, PointInPlace, 0, nullptr},
    {"Mul", 1, NativeCode(&PointMulInt), TypeCode::Point, PointByInt, 0, nullptr},
    {"Div", 1, NativeCode(&PointDivInt), TypeCode::Point, PointByInt, 0, nullptr},
    {"MulAssign", 1, NativeCode(&PointMulAssignInt), TypeCode::Void, PointInPlaceByInt, 0, nullptr},
    {"DivAssign", 1, NativeCode(&PointDivAssignInt), TypeCode::Void, PointInPlaceByInt, 0, nullptr},
    {"Mul", 1, NativeCode(&PointMulFloat), TypeCode::Point, PointByFloat, 0, nullptr},
    {"Div", 1, NativeCode(&PointDivFloat), TypeCode::Point, PointByFloat, 0, nullptr},
    {"MulAssign", 1, NativeCode(&PointMulAssignFloat), TypeCode::Void, PointInPlaceByFloat, 0, nullptr},
    {"DivAssign", 1, NativeCode(&PointDivAssignFloat), TypeCode::Void, PointInPlaceByFloat, 0, nullptr},
    {"ToString", 1, NativeCode(&PointToString), TypeCode::String, PointSelf, 0, nullptr},
    {"Vec2", 1, NativeCode(&PointVec2), TypeCode::Vec2, PointSelf, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativeFieldRecord PointFields[] = {{"x", TypeCode::Int, 0}, {"y", TypeCode::Int, 4}, {nullptr, 0, 0}};
// clang-format on

} // namespace

// Drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3. Values that don't fit an int32_t
// give INT32_MIN, whatever their sign.
int32_t TruncatePointComponent(float value) {
    // The test is written as a negated range so that NaN, which fails both comparisons, is caught
    // as well; casting such values would be undefined. The upper bound is exclusive because
    // 2147483647 has no float of its own and would round up to 2147483648.
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void AddPointMembers(ClassDef& point) {
    DeclareNativeRecords(point, PointMethods, nullptr, PointFields);
}
