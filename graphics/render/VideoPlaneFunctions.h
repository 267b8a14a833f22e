// Video planes travel to the device four bytes to a texel; rows whose stride differs from
// the texture's row length are repacked.
#pragma once

#include <cstdint>

// Bytes per texture row of a plane: kind 4 for Y and alpha, 8 for U and V.
int32_t PlaneRowLength(int32_t width, int32_t kind);

// Returns the plane itself when its rows already fit, else packs it into buffer (rows of
// PlaneRowLength bytes, padded with 0 for kind 4 and 128 for kind 8).
const uint8_t* RepackPlane(const uint8_t* plane, int32_t stride, int32_t width, int32_t height, int32_t kind,
                           uint8_t* buffer);
