// Memory of new script objects for generated code ("operator new"): a failed allocation fails the
// script call instead of throwing through generated frames.
#pragma once

#include <cstdint>

extern "C" void* ScriptObjectNew(uint64_t size);

void RegisterObjectImports();
