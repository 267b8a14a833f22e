// AllocationCounter: a benchmark linked with it counts every operator new of the process, so
// that a frame can be checked for allocations.
#pragma once

#include <cstdint>

// Allocations since the program started.
uint64_t AllocationCount();
