// The alignment kinds of texts and the start x of a line for each.
#pragma once

#include <cstdint>

enum TextAlignment : int32_t {
    TextAlignLeft = 0,
    TextAlignRight = 1,
    TextAlignCentered = 2,
    TextAlignLeftWithCenterPos = 3,
    TextAlignRightWithCenterPos = 4,
    TextAlignCenteredWithLeftPos = 5,
};

// Halvings floor (arithmetic shifts); an unknown kind gives 0.
int32_t GetAlignedX(int32_t kind, int32_t x, int32_t lineWidth, int32_t blockWidth);
