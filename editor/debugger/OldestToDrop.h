// The trimming of what a player sends without end (log lines, frame reports): the newest items
// are kept within a count and a byte bound, and past either bound the oldest go a quarter of the
// bound at a time, so that the items kept move once per quarter, not once per item.
#pragma once

#include <cstddef>
#include <functional>

// How many of the oldest of count items go. None while there are at most countBound items and
// bytes (all of them together) besides the newest's newestBytes are at most byteBound; else as
// many as leave three quarters of each bound, the newest always kept. bytes loses what goes.
size_t OldestToDrop(size_t count, size_t& bytes, size_t newestBytes, size_t countBound, size_t byteBound,
                    const std::function<size_t(size_t index)>& bytesOf);
