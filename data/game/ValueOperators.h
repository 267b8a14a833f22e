// The comparison operators of values in conditions, dialog parts and action parts.
#pragma once

#include <cstdint>

// 0 equal, 1 not equal, 2 less or equal, 3 less, 4 greater or equal, 5 greater; any other
// operator gives `otherwise`.
bool CompareByValueOperator(int32_t left, int32_t op, int32_t right, bool otherwise);
