#include "script/orvex/runtime/ScriptObjectNew.h"

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptFailure.h"

void* ScriptObjectNew(uint64_t size) {
    void* memory = AllocateScriptObject(size);
    if (!memory) ScriptFail("out of memory");
    return memory;
}

void RegisterObjectImports() {
    MirSession::Get().SetRuntimeImport("operator new", reinterpret_cast<void*>(&ScriptObjectNew));
}
