// Multiplying colour by alpha in place for 4-byte pixels, value x alpha / 255 truncated.
#pragma once

#include <cstdint>

void PremultiplyPixels(uint8_t* pixels, int64_t count);
