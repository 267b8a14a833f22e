/*
 * Allocates zeroed objects and arrays for generated code; a request that cannot be met leaves
 * through the script guard, so callers get no null to test.
 */
#include "script/orvex/runtime/ScriptObjectNew.h"

#include <cstring>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptFailure.h"

void* ScriptObjectNew(uint64_t size) {
    void* memory = AllocateScriptObject(size);
    if (!memory) ScriptFail("out of memory");
    // Zeroed, so that an object whose constructor fails holds nothing it must release.
    std::memset(memory, 0, size);
    return memory;
}

void* ScriptArrayNew(void* const* table, int64_t count, int64_t elementSize) {
    // Dividing beforehand keeps the multiplication below from overflowing: for 8-byte elements the
    // largest count is about INT64_MAX / 8. An element size of 0 divides by 1 instead.
    const int64_t most = (INT64_MAX - ArrayElementsOffset) / (elementSize > 0 ? elementSize : 1);
    if (count < 0 || count > most) rangecheck_fail();
    const uint64_t size = ArrayElementsOffset + static_cast<uint64_t>(count * elementSize);
    auto* array = static_cast<char*>(ScriptObjectNew(size));
    // Method table, one reference, element count; the elements after them stay zero.
    const uint64_t header[3] = {reinterpret_cast<uint64_t>(table), 1, static_cast<uint64_t>(count)};
    std::memcpy(array, header, sizeof header);
    return array;
}

void RegisterObjectImports() {
    MirSession::Get().SetRuntimeImport("operator new", reinterpret_cast<void*>(&ScriptObjectNew));
    MirSession::Get().SetRuntimeImport("ScriptArrayNew", reinterpret_cast<void*>(&ScriptArrayNew));
}
