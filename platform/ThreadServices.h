// Waiting and the processor count.
#pragma once

// Suspends the calling thread; 0 (or less) only yields the rest of its time slice.
void SleepMilliseconds(int milliseconds);

// Number of logical processors online; at least 1.
int GetProcessorCount();
// Number of those that this process may run on (fewer where it is bound to some); at least 1.
int GetUsableProcessorCount();
