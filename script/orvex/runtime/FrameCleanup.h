// Frames of generated functions that hold strings, object references or built-in values that own
// storage, innermost last. A failure's jump to the guard skips their own cleanup: it clears their
// strings and releases their references and values first (the guard passes the count it saw on
// entry).
#pragma once

#include <cstddef>

size_t LiveCleanupFrames();
void CleanUpFramesAbove(size_t mark);

// "frame::Enter" (frame, list) on entry to such a function and "frame::Leave" at its returns.
// The list holds the string slots' offsets, -1, then one word per reference slot (offset × 4, plus
// 1 for a weak reference, 2 for an object under construction), -1, then three words per built-in
// value that owns storage (its offset and the two halves of its release native's address), -1.
void RegisterFrameCleanupImports();
