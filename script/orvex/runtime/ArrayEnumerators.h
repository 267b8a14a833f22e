// The native enumerators that arrays hand out: script objects whose method table follows the
// enumerator protocol (slot 0 the destructor, 1 MoveNext, 2 Reset, 3 the getter of Current), one
// kind per way of reading an element. An enumerator starts before the first element and reads the
// array's count on every step, so a walk sees stores made during it and stops at a shrunk end.
#pragma once

#include <cstdint>

// Protocol slots of the main method table.
constexpr int32_t EnumeratorMoveNextSlot = 1;
constexpr int32_t EnumeratorResetSlot = 2;
constexpr int32_t EnumeratorCurrentSlot = 3;

// A new enumerator over the array (count 1 for the caller), or null for an element kind that has
// none. The enumerator holds a reference of the array until it is destroyed.
void* ArrayGetEnumerator(void* array);
