// Advice to the system about how a block of memory will be used.
#pragma once

#include <cstddef>

// Asks for huge pages under the parts of the block that can hold whole ones. A large block read
// at random (a big map's entries and buckets) otherwise spends much of its time on address
// translation misses of 4 KB pages; a block too small to hold one is left as it is.
void AdviseHugePages(void* memory, size_t bytes);

// For a process whose start does much work at once (a game's load: its scripts parsed into some
// tens of megabytes of small objects): the heaps grow in large steps, blocks of up to 32 MB come
// from them, and the main thread's first step is backed by huge pages where the system offers
// them. A fresh process otherwise takes one page fault per 4 KB it touches, and the first parse
// of a game's scripts spent more of its time in those faults than in parsing. Called by the main
// thread before it starts any other; the process keeps what it frees up to 128 MB.
void BackHeapsWithHugePages();
// Within such a process, backs the free top of the calling thread's heap by huge pages too (for a
// thread that takes its share of that work); elsewhere does nothing.
void AdviseHugePagesForThreadHeap();
