/*
 * Implements the script members of range as plain functions over a RangeValue and lists them in
 * record tables that AddRangeMembers hands to the class. UpperOf turns both forms of range into
 * one last value, on which ToArray and Upper rest, and Shuffled starts from the array ToArray
 * makes. Random, Contains and Map work from the bounds alone and ignore the stride.
 */
#include "script/orvex/library/RangeMembers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

using R = RangeValue;

// The inclusive form's last value is its end; the other forms stop one before.
int64_t UpperOf(const R* r) {
    // Widened to 64 bits first, so that taking one from the smallest 32-bit end does not overflow.
    return r->kind == 0 ? int64_t{r->to} : int64_t{r->to} - 1;
}

void RangeInitZero(R* r) {
    *r = {0, 0, 1, 0};
}
// Makes the inclusive form with a stride of 1, so a start of 2 and an end of 5 list 2, 3, 4 and 5.
void RangeInit(R* r, int32_t start, int32_t end) {
    *r = {start, end, 1, 0};
}
void RangeClone(const R* self, R* result) {
    *result = *self;
}
void RangeToString(const R* r, ScriptString* result) {
    // Three numbers of at most 11 characters, four punctuation marks and the final zero need 38
    // bytes.
    char text[48];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", r->from, r->to, r->stride);
    result->Set(text);
}

// The elements lie inside the array object at a fixed offset, so the pointer is good only while
// the array lives.
int32_t* IntElements(void* array) {
    return reinterpret_cast<int32_t*>(static_cast<char*>(array) + ArrayElementsOffset);
}

// Omitted bounds, an upper value below the start and a stride of 0 or less (which would never
// reach the end) give the empty array.
void* RangeToArray(const R* r) {
    const int64_t upper = UpperOf(r);
    const bool empty = r->from == OmittedBound || r->to == OmittedBound || upper < r->from || r->stride <= 0;
    // Whole steps that fit, plus the start itself: 0 to 9 inclusive by 3 gives 9 / 3 + 1 = 4
    // values, namely 0, 3, 6 and 9.
    const int64_t count = empty ? 0 : (upper - r->from) / r->stride + 1;
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::Int), count, sizeof(int32_t));
    int32_t* values = IntElements(array);
    for (int64_t i = 0; i < count; ++i)
        values[i] = static_cast<int32_t>(r->from + i * r->stride);
    return array;
}
// The values, then swaps from the last element down with the C library's generator.
void* RangeShuffled(const R* r) {
    void* array = RangeToArray(r);
    int32_t* values = IntElements(array);
    int64_t count;
    // The element count is read back from the array's header, since RangeToArray returns only the
    // array.
    std::memcpy(&count, static_cast<char*>(array) + ArrayCountOffset, sizeof count);
    // With three values, index 2 swaps with one of 0 to 2, then index 1 with one of 0 to 1. Arrays
    // of no or one element skip the loop.
    for (int64_t i = count - 1; i >= 1; --i)
        std::swap(values[i], values[std::rand() % (i + 1)]);
    return array;
}
// A range of one bound has no remainder to take: its start.
int32_t RangeRandom(const R* r) {
    // The end is left out in both forms: 2 to 5 has a span of 3 and gives 2, 3 or 4.
    const int64_t span = int64_t{r->to} - r->from;
    if (span == 0) return r->from;
    return static_cast<int32_t>(static_cast<uint32_t>(r->from + std::rand() % span));
}
bool RangeContains(const R* r, int32_t i) {
    // An inclusive end of 0 or more is raised by one so that it counts itself: 1 to 5 contains 5.
    // Otherwise the value must lie below the end. Values between strides count too, so 0 to 10 by
    // 5 contains 3.
    const int64_t limit = r->kind == 0 && r->to >= 0 ? int64_t{r->to} + 1 : int64_t{r->to};
    return r->from <= i && i < limit;
}
// The difference of the bounds in 32-bit integers, then in single precision.
float RangeMap(const R* r, float f) {
    // Unsigned subtraction wraps where a signed one would be undefined. With bounds 10 and 20 the
    // value 15 maps to 0.5, and nothing is clamped, so 25 maps to 1.5.
    const auto difference =
        static_cast<int32_t>(static_cast<uint32_t>(r->to) - static_cast<uint32_t>(r->from));
    return (f - static_cast<float>(r->from)) / static_cast<float>(difference);
}
// The stride is not applied: 0 to 10 without the end, by 4, gives 9 here while ToArray ends at 8.
int32_t RangeUpper(const R* r) {
    return static_cast<int32_t>(UpperOf(r));
}

// Parameter lists and record tables end with an entry whose name is null; a new entry must go
// before it.
const NativeParam NoRangeParams[] = {{nullptr, 0}};
const NativeParam RangeStartEnd[] = {{"start", TypeCode::Int}, {"end", TypeCode::Int}, {nullptr, 0}};
const NativeParam RangeSelf[] = {{"r", TypeCode::Range}, {nullptr, 0}};
const NativeParam RangeWithInt[] = {{"_r", TypeCode::Range}, {"i", TypeCode::Int}, {nullptr, 0}};
const NativeParam RangeWithFloat[] = {{"r", TypeCode::Range}, {"f", TypeCode::Float}, {nullptr, 0}};
// The name tables have no end marker, so each needs one name for each entry of its parameter list,
// in the same order.
const char* const BoundNames[] = {"start", "end"};
const char* const ContainsNames[] = {"_r", "i"};
const char* const MapNames[] = {"r", "f"};

// clang-format off
const NativeMethodRecord RangeMethods[] = {
    {"Init", 1, NativeCode(&RangeInitZero), TypeCode::Range, NoRangeParams, 0, nullptr},
    {"Init", 1, NativeCode(&RangeInit), TypeCode::Range, RangeStartEnd, 0, BoundNames},
    {"Clone", 1, NativeCode(&RangeClone), TypeCode::Range, RangeSelf, 0, nullptr},
    {"ToString", 1, NativeCode(&RangeToString), TypeCode::String, RangeSelf, 0, nullptr},
    {"ToArray", 1, NativeCode(&RangeToArray), TypeCode::IntArray, RangeSelf, 0, nullptr},
    {"Shuffled", 1, NativeCode(&RangeShuffled), TypeCode::IntArray, RangeSelf, 0, nullptr},
    {"Random", 1, NativeCode(&RangeRandom), TypeCode::Int, RangeSelf, 0, nullptr},
    {"Contains", 1, NativeCode(&RangeContains), TypeCode::Bool, RangeWithInt, 0, ContainsNames},
    {"Map", 1, NativeCode(&RangeMap), TypeCode::Float, RangeWithFloat, 0, MapNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
const NativePropertyRecord RangeProperties[] = {
    {"Upper", 0, 1, NativeAddress(&RangeUpper), nullptr, TypeCode::Int},
    {nullptr, 0, 0, nullptr, nullptr, 0},
};
// Byte offsets into RangeValue, which must follow its layout. The form has no entry, so this table
// does not expose it as a field.
const NativeFieldRecord RangeFields[] = {
    {"start", TypeCode::Int, 0}, {"end", TypeCode::Int, 4}, {"stride", TypeCode::Int, 8}, {nullptr, 0, 0}};
// clang-format on

} // namespace

void AddRangeMembers(ClassDef& range) {
    DeclareNativeRecords(range, RangeMethods, RangeProperties, RangeFields);
}
