// Memory of new script objects for generated code ("operator new"): a failed allocation fails the
// script call instead of throwing through generated frames.
#pragma once

#include <cstdint>

extern "C" void* ScriptObjectNew(uint64_t size);
// A zeroed array of count elements of the size with the method table and one reference; a
// negative count, or one whose bytes do not fit, fails the script call as an index out of range.
extern "C" void* ScriptArrayNew(void* const* table, int64_t count, int64_t elementSize);

void RegisterObjectImports();
