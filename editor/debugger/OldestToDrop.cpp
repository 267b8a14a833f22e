/*
 * Drops items from the oldest on until what is kept fits both lowered limits or one item is left.
 */
#include "editor/debugger/OldestToDrop.h"

size_t OldestToDrop(size_t count, size_t& bytes, size_t newestBytes, size_t countBound, size_t byteBound,
                    const std::function<size_t(size_t index)>& bytesOf) {
    const auto over = [&](size_t kept, size_t countLimit, size_t byteLimit) {
        return kept > countLimit || bytes - newestBytes > byteLimit;
    };
    if (!over(count, countBound, byteBound)) return 0;
    size_t drop = 0;
    // With a count bound of 100000, 100001 small items lose 25001 and 75000 stay.
    while (drop + 1 < count && over(count - drop, countBound / 4 * 3, byteBound / 4 * 3))
        bytes -= bytesOf(drop++);
    return drop;
}
