// NineSliceLayout: the nine pieces of a picture drawn as a stretchable box. The border widths
// (left, top, right, bottom) are picture pixels; the corners keep their size, the edges and
// the middle stretch to fill the destination.
#pragma once

#include <array>
#include <cstdint>

#include "platform/TRect.h"

struct NineSlice {
    TRect source;
    TRect destination;
};

struct NineSliceBorders {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Row by row from the top left. A destination narrower than left + right keeps the left
// column whole and gives the right one what remains (nothing once that is none).
std::array<NineSlice, 9> LayoutNineSlices(int32_t pictureWidth, int32_t pictureHeight,
                                          const NineSliceBorders& borders, const TRect& destination);
