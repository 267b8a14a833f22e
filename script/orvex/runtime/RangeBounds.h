// A range value as generated code lays it out, and the bounds that slicing by it gives; strings
// and arrays slice alike, so that -1 and an omitted end both reach the last element.
#pragma once

#include <cstdint>

constexpr int32_t OmittedBound = INT32_MIN;

struct RangeValue {
    int32_t from;
    int32_t to;
    int32_t stride; // 1 as written
    int32_t kind;   // 0 "...", 1 "..<", 2 "..>"
};
static_assert(sizeof(RangeValue) == 16);

// The slice's bounds with an exclusive end; omitted ones stay omitted. False for a slice that lies
// outside a sequence of n elements.
bool SliceBounds(const RangeValue* range, int64_t n, int64_t& from, int64_t& to);
