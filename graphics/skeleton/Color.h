// A colour of four floats in 0..1, as the skeleton files write them ("RRGGBBAA").
#pragma once

namespace spine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

} // namespace spine
