// Pin codes: input pin i is i, output pin i is 1000 + i; the canvas's hit codes put signature
// rows from 2000 on.
#pragma once

#include <cstdint>

#include "script/orvex/blocks/BlockInfo.h"

constexpr int32_t OutputPinBase = 1000;

inline bool IsOutputPinCode(int32_t code) {
    return code >= OutputPinBase;
}

// A pin the block has.
inline bool BlockHasPin(const BlockInfo& block, int32_t code) {
    return IsOutputPinCode(code) ? code - OutputPinBase < block.OutputCount() : code >= 0 && code < block.InputCount();
}
