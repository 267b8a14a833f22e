/*
 * Maps operator codes 0 to 5 to signed comparisons, left value first, and leaves other codes to
 * the caller's fallback.
 */
#include "data/game/ValueOperators.h"

bool CompareByValueOperator(int32_t left, int32_t op, int32_t right, bool otherwise) {
    switch (op) {
    case 0:
        return left == right;
    case 1:
        return left != right;
    case 2:
        return left <= right;
    case 3:
        return left < right;
    case 4:
        return left >= right;
    case 5:
        return left > right;
    default:
        return otherwise;
    }
}
