// Pin codes: input pin i is i, output pin i is 1000 + i; the canvas's hit codes put signature
// rows from 2000 on.
#pragma once

#include <cstdint>

#include "script/orvex/blocks/BlockInfo.h"

constexpr int32_t OutputPinBase = 1000;

// Hit codes beside the pin codes: nothing, the header or body, the add-input button, and the
// first signature row.
constexpr int32_t kHitNone = -1;
constexpr int32_t kHitBody = -2;
constexpr int32_t kHitAddInput = -3;
constexpr int32_t kHitFirstRow = 2000;

inline bool IsOutputPinCode(int32_t code) {
    return code >= OutputPinBase;
}

// A pin the block has.
inline bool BlockHasPin(const BlockInfo& block, int32_t code) {
    return IsOutputPinCode(code) ? code - OutputPinBase < block.OutputCount() : code >= 0 && code < block.InputCount();
}
