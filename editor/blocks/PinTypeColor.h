// The colour of a script type's kind, in which the canvas draws pins, curves and headers and the
// choosers write type names.
#pragma once

#include <cstdint>

struct bpType;

struct PinColor {
    float r = 0, g = 0, b = 0, a = 1;
};

PinColor PinTypeColor(const bpType& type);
// Each channel times 255, truncated, with red in the low byte (0xBBGGRR).
uint32_t PackedPinColor(const PinColor& color);
