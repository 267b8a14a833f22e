#pragma once
// The share of a module's functions that each writer thread takes: contiguous runs of the
// functions in order, of about equal numbers of instructions, and no more runs than make each
// worth a thread of its own.

#include "script/orvex/jit/MirInternal.h"

#include <vector>

// The position in order of each run's first function (the first is 0): one run alone for a small
// module, at most threads of them.
std::vector<size_t> MirSliceStarts(const std::vector<MIR_item*>& order, size_t threads);
// The threads that writing a module may use: the processors it may run on, at most four.
size_t MirWriterThreads();
