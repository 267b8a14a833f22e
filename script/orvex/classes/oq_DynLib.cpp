/*
 * Lets scripts load a dynamic library and look up addresses in it. Load wraps the platform's
 * handle in a counted script object, GetSymbol reads that handle, and the destroy function in the
 * object's slot table frees it. Any address obtained is therefore usable just as long as the
 * library object lives.
 */
#include "script/orvex/classes/oq_DynLib.h"

#include <new>
#include <string>

#include "platform/DynamicLibraryFunctions.h"
#include "platform/TStandardPaths.h"
#include "platform/wxFile.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

// Built by hand in the layout of a script object: the slot table pointer first, then the reference
// count. It owns the handle.
struct oq_DynLib {
    void* const* table;
    uint64_t references;
    DynamicLibraryHandle handle;
};

namespace {

// The load flag the scripts' loader passes: a plain load (not only a library already loaded).
constexpr int DynLibLoadFlags = 2;

// The handle is cleared after freeing, so a second call frees nothing.
void DestroyDynLib(void* object, int32_t) {
    auto* library = static_cast<oq_DynLib*>(object);
    if (library->handle) FreeDynamicLibrary(library->handle);
    library->handle = nullptr;
}

const TypeLocator DynLibLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
// Objects point at the second entry, so the destroy function is at index 0 of their table and the
// type locator at index -1.
void* const DynLibSlots[2] = {const_cast<TypeLocator*>(&DynLibLocator), reinterpret_cast<void*>(&DestroyDynLib)};

bool IsBareLibraryName(const wxString& name) {
    return name.find(u'/') == wxString::npos && name.find(u'\\') == wxString::npos;
}

DynamicLibraryHandle LoadScriptLibrary(const wxString& name) {
    // A bare name such as "codec.dll" is tried in the program's directory first. If it is not
    // there or does not load, the name goes to the platform's own search; a name with a separator
    // goes there directly.
    if (IsBareLibraryName(name)) {
        const wxString beside = TStandardPaths().GetProgramDir() + name;
        if (!TStandardPaths().GetProgramDir().empty() && FileExists(beside))
            if (DynamicLibraryHandle handle = LoadDynamicLibrary(beside, DynLibLoadFlags)) return handle;
    }
    return LoadDynamicLibrary(name, DynLibLoadFlags);
}

constexpr int32_t kLibString = 0, kLibIntPtr = 2, kLibDynLib = 74;
const NativeParam DynLibPathParam[] = {{"path", kLibString}, {nullptr, 0}};
const NativeParam DynLibNameParams[] = {{"this", kLibDynLib}, {"name", kLibString}, {nullptr, 0}};
const char* const DynLibPathNames[] = {"path"};
const char* const DynLibNameNames[] = {"this", "name"};

// clang-format off
const NativeMethodRecord DynLibMethods[] = {
    {"Load", 1, NativeCode(&DynLibLoad), kLibDynLib, DynLibPathParam, 0, DynLibPathNames},
    {"GetSymbol", 1, NativeCode(&DynLibGetSymbol), kLibIntPtr, DynLibNameParams, 0, DynLibNameNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

oq_DynLib* DynLibLoad(const ScriptString* path) {
    const DynamicLibraryHandle handle = path ? LoadScriptLibrary(Utf8ToWxString(std::string(path->View()))) : nullptr;
    // A null path and a failed load both give the script null instead of raising a failure. On
    // success the object starts with one reference, which passes to the caller.
    if (!handle) return nullptr;
    return new (ScriptObjectNew(sizeof(oq_DynLib))) oq_DynLib{DynLibSlots + 1, 1, handle};
}

int64_t DynLibGetSymbol(oq_DynLib* library, const ScriptString* name) {
    // A null library is a script failure, whereas a null name or a freed handle gives 0.
    if (!library) nullcheck_fail();
    if (!name || !library->handle) return 0;
    return reinterpret_cast<int64_t>(GetDynamicSymbol(library->handle, Utf8ToWxString(std::string(name->View()))));
}

void AddDynLibMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, DynLibMethods, nullptr, nullptr);
}
