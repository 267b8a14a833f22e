/*
 * Derives a line's start x from the anchor x; only the last three kinds use the block width.
 */
#include "text/TextAlignment.h"

int32_t GetAlignedX(int32_t kind, int32_t x, int32_t lineWidth, int32_t blockWidth) {
    switch (kind) {
    case TextAlignLeft:
        return x;
    case TextAlignRight:
        return x - lineWidth;
    case TextAlignCentered:
        return x - (lineWidth >> 1);
    case TextAlignLeftWithCenterPos:
        return x - (blockWidth >> 1);
    case TextAlignRightWithCenterPos:
        return x + (blockWidth >> 1) - lineWidth;
    case TextAlignCenteredWithLeftPos:
        return x + ((blockWidth - lineWidth) >> 1);
    default:
        return 0;
    }
}
