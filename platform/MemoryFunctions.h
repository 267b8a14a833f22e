// Advice to the system about how a block of memory will be used.
#pragma once

#include <cstddef>

// Asks for huge pages under the parts of the block that can hold whole ones. A large block read
// at random (a big map's entries and buckets) otherwise spends much of its time on address
// translation misses of 4 KB pages; a block too small to hold one is left as it is.
void AdviseHugePages(void* memory, size_t bytes);
