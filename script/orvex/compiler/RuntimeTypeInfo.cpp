// Run-time descriptors of script types, release selection, boxes and reference assignment.
#include "script/orvex/compiler/RuntimeTypeInfo.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/bpType.h"

namespace {

constexpr uint32_t CacheBuckets = 128;

// Made on first use, so installation works during static initialization too; until then every
// function pointer is null.
ValueRuntime& Runtime() {
    static ValueRuntime runtime;
    return runtime;
}

struct CacheEntry {
    bpType type;
    // Held by pointer so that a descriptor's address survives when its chain's vector grows and
    // moves the entries.
    std::unique_ptr<RuntimeTypeInfo> info;
};

std::vector<std::vector<CacheEntry>>& Cache() {
    static std::vector<std::vector<CacheEntry>> cache(CacheBuckets);
    return cache;
}

// Only the kinds of the arguments are hashed, so types differing just in an argument's name share
// a bucket and are told apart by Equals. With symbol 5 and one argument, the symbol adds 23 * 5 *
// 2 = 230. Unsigned wrap-around does not disturb the result, as 128 divides 2^32.
uint32_t CacheBucket(const bpType& type) {
    auto n = static_cast<uint32_t>(type.typeArgs.size());
    auto kind = static_cast<uint32_t>(type.kind);
    auto symbol = static_cast<uint32_t>(static_cast<int32_t>(type.symbol));
    uint32_t h = 23054 * kind + n + 23 * symbol * (n + 1);
    for (const bpType& arg : type.typeArgs)
        h += static_cast<uint32_t>(arg.kind);
    return h % CacheBuckets;
}

// Copies the function pointers as they are now, and the cache keeps the result, so the runtime
// must be installed before the first string descriptor is requested.
RuntimeTypeInfo MakeInfo(const bpType& type) {
    const ValueRuntime& runtime = Runtime();
    switch (type.kind) {
    case TypeKind::String:
        return {runtime.stringRelease, runtime.stringAssign, runtime.stringClone, 0, 32};
    case TypeKind::Struct:
    case TypeKind::Range: {
        const ClassDef* c = type.classDef;
        // Without a class definition neither size nor functions are known, and the descriptor is
        // empty with size 0.
        if (!c) return {nullptr, nullptr, nullptr, 0, 0};
        return {c->structRelease,
                c->structAssign,
                c->structClone,
                0,
                static_cast<uint32_t>(c->structSize),
                static_cast<uint8_t>(type.kind == TypeKind::Struct ? 1 : 0)};
    }
    case TypeKind::Func:
        // The value is the 8-byte closure pointer itself, hence refCounted is 1.
        return {ReleaseClosure, nullptr, nullptr, 1, 8};
    case TypeKind::Bool:
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Float:
    case TypeKind::Enum:
        return {nullptr, nullptr, nullptr, 0, 4};
    default:
        // Class and array references land here too, with no release function; GetReleaseFunction
        // supplies theirs.
        return {nullptr, nullptr, nullptr, 0, 8};
    }
}

} // namespace

const ValueRuntime& InstalledValueRuntime() {
    return Runtime();
}

void InstallValueRuntime(const ValueRuntime& runtime) {
    Runtime() = runtime;
}

ValueFunction GetReleaseFunction(const bpType& type, bool force, bool weak) {
    switch (type.kind) {
    case TypeKind::String:
        return Runtime().stringRelease;
    case TypeKind::Class:
    case TypeKind::Array:
        if (type.isRef && !force) return nullptr;
        // The weak flag matters only for classes and arrays.
        return weak ? ReleaseWeakScriptObject : ReleaseScriptObject;
    case TypeKind::Struct:
        return type.classDef ? type.classDef->structRelease : nullptr;
    case TypeKind::Func:
        return type.isRef && !force ? nullptr : ReleaseClosure;
    default:
        return nullptr;
    }
}

const RuntimeTypeInfo* GetRuntimeTypeInfo(const bpType& type) {
    std::vector<CacheEntry>& chain = Cache()[CacheBucket(type)];
    for (const CacheEntry& e : chain)
        if (e.type.Equals(type)) return e.info.get();
    chain.push_back(CacheEntry{type, std::make_unique<RuntimeTypeInfo>(MakeInfo(type))});
    return chain.back().info.get();
}

void DestroyStringArray(void* array, int32_t) {
    char* start = static_cast<char*>(array);
    int64_t count;
    std::memcpy(&count, start + ArrayCountOffset, sizeof count);
    // Strings lie inline, 32 bytes apart, so element 3 starts 96 bytes past ArrayElementsOffset.
    // Release gets the element's address; the array block itself is not freed here.
    for (int64_t i = 0; i < count; ++i)
        Runtime().stringRelease(start + ArrayElementsOffset + i * 32);
}

bool IsBoxOf(const void* object, const RuntimeTypeInfo* expectedInfo) {
    if (!object || !Runtime().boxClassTable) return false;
    // An object that is no box may be shorter than a box's header: its table is read first.
    const void* table;
    std::memcpy(&table, object, sizeof table);
    if (table != Runtime().boxClassTable) return false;
    const void* info;
    // The descriptor is the third word, at byte 16. Comparing addresses is enough because equal
    // types share one descriptor.
    std::memcpy(&info, static_cast<const char*>(object) + 2 * sizeof(void*), sizeof info);
    return info == expectedInfo;
}

void ObjectAssign(void** slot, void* object) {
    void* previous = *slot;
    *slot = object;
    RetainScriptObject(object);
    // Runs last, so any code this release triggers already finds the new object in the slot.
    ReleaseScriptObject(previous);
}

void ObjectAssignWeak(void** slot, void* object) {
    void* previous = *slot;
    *slot = object;
    RetainWeakScriptObject(object);
    ReleaseWeakScriptObject(previous);
}

void AssignPlain(void** destination, void* value) {
    *destination = value;
}

void ReleaseClosure(void* closure) {
    if (!closure) return;
    auto* words = static_cast<uint64_t*>(closure);
    // The old count is compared: 3 becomes 2 and returns, while 1 becomes 0 and goes on to
    // destroy.
    if (words[1]-- != 1) return;
    ScriptDestructor destroy;
    void** table;
    std::memcpy(&table, closure, sizeof table);
    std::memcpy(&destroy, table, sizeof destroy);
    // The destructor is the table's first slot. It must leave the block allocated, since the next
    // statement frees it.
    destroy(closure, 0);
    ::operator delete(closure);
}
