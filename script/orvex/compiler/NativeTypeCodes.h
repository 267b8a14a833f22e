// The native type codes: the 122 script types that the built-in library's member records name
// by number (parameter, result, property and field types). Named entries carry their kind and
// name symbol only; the declaration passes resolve the copies the records' declarations get.
#pragma once

#include <cstdint>

struct bpType;

constexpr int32_t NativeTypeCodeCount = 122;

// The type of the code; void for a code outside the table. Built on first use, kept for good.
const bpType& NativeTypeOf(int32_t code);
