#include "script/orvex/runtime/ArrayEnumerators.h"

#include <cstring>
#include <new>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/ScriptObjectNew.h"

namespace {

struct NativeEnumerator {
    void* const* table;
    uint64_t references;
    void* array;
    int32_t index;
    int32_t elementSize;
    ValueCopyFunction copy; // elements copied into the caller's result slot
};

// The element at the index, or null when the index lies outside the array as it is now.
const char* CurrentElement(const NativeEnumerator* e) {
    if (e->index < 0 || e->index >= ArrayCount(e->array)) return nullptr;
    return static_cast<const char*>(e->array) + ArrayElementsOffset + int64_t{e->index} * e->elementSize;
}

// The index stops one past the end, so that a finished walk stays finished until Reset.
bool MoveNext(NativeEnumerator* e) {
    const int64_t count = ArrayCount(e->array);
    if (e->index < count) ++e->index;
    return e->index < count;
}

void Reset(NativeEnumerator* e) {
    e->index = -1;
}

template <class T> T CurrentValue(const NativeEnumerator* e) {
    T value{};
    if (const char* element = CurrentElement(e)) std::memcpy(&value, element, sizeof value);
    return value;
}

void* CurrentObject(const NativeEnumerator* e) {
    void* object = CurrentValue<void*>(e);
    RetainScriptObject(object);
    return object;
}

// Outside the array the result is the zeroed (empty) value.
void* CurrentCopy(const NativeEnumerator* e, void* result) {
    alignas(8) static const char empty[64] = {};
    const char* element = CurrentElement(e);
    e->copy(result, element ? element : empty);
    return result;
}

// Every enumerator holds its array: one handed out by a function whose array dies at its return
// would otherwise read freed memory.
void DestroyEnumerator(void* object, int32_t) {
    ReleaseScriptObject(static_cast<NativeEnumerator*>(object)->array);
}

const TypeLocator EnumeratorLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};

template <class Current, class Destroy> struct ProtocolTable {
    void* slots[5];
    ProtocolTable(Destroy destroy, Current current)
        : slots{const_cast<TypeLocator*>(&EnumeratorLocator), reinterpret_cast<void*>(destroy),
                reinterpret_cast<void*>(&MoveNext), reinterpret_cast<void*>(&Reset),
                reinterpret_cast<void*>(current)} {}
    void* const* Table() const { return slots + 1; }
};

template <class T> void* const* ValueTable() {
    static const ProtocolTable table(&DestroyEnumerator, &CurrentValue<T>);
    return table.Table();
}

enum class Reading { None, Value, Object, Copy };

Reading ReadingOf(const bpType& element) {
    if (element.isRef) return Reading::None;
    switch (element.kind) {
    case TypeKind::Class:
    case TypeKind::Array:
    case TypeKind::Func:
        return Reading::Object;
    case TypeKind::String:
    case TypeKind::Struct:
    case TypeKind::Range:
        return Reading::Copy;
    default:
        return Reading::Value;
    }
}

void* const* ValueTableFor(TypeKind kind) {
    switch (kind) {
    case TypeKind::Bool:
    case TypeKind::Byte:
        return ValueTable<uint8_t>();
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Enum:
        return ValueTable<int32_t>();
    case TypeKind::Float:
        return ValueTable<float>();
    case TypeKind::Double:
        return ValueTable<double>();
    case TypeKind::Long:
        return ValueTable<int64_t>();
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::IntPtr:
        return ValueTable<void*>();
    default:
        return nullptr;
    }
}

} // namespace

void* ArrayGetEnumerator(void* array) {
    static const ProtocolTable objects(&DestroyEnumerator, &CurrentObject);
    static const ProtocolTable copies(&DestroyEnumerator, &CurrentCopy);
    if (!array) return nullptr;
    const bpType& element = ArrayClassOf(array).elementType;
    const Reading reading = ReadingOf(element);
    void* const* table = reading == Reading::Object  ? objects.Table()
                         : reading == Reading::Copy  ? copies.Table()
                         : reading == Reading::Value ? ValueTableFor(element.kind)
                                                     : nullptr;
    ValueCopyFunction copy = reading == Reading::Copy ? GetRuntimeTypeInfo(element)->assign : nullptr;
    // A struct that cannot be copied, or is wider than the empty value, has no enumerator.
    if (!table || (reading == Reading::Copy && (!copy || element.SizeOf() > 64))) return nullptr;
    auto* e = new (ScriptObjectNew(sizeof(NativeEnumerator)))
        NativeEnumerator{table, 1, array, -1, element.SizeOf(), copy};
    RetainScriptObject(array);
    return e;
}
