// Members of built-in library classes made from rows: inline operations (an instruction code,
// or one of the engine's codes from 1001) and natives (a free function's address). A native
// takes the receiver first (by address when it is a string or held by reference), then the
// address of its string result when it returns one, then the arguments.
#pragma once

#include <cstdint>
#include <vector>

#include "script/orvex/compiler/bpType.h"

class CheckContext;
class ClassDef;

struct NativeRow {
    const char* name;
    uint64_t code;
    TypeKind result;
    std::vector<TypeKind> params;
    bool ref = false;      // the receiver is written through
    bool isStatic = false; // no receiver
};

template <class F> uint64_t NativeCode(F* f) {
    return reinterpret_cast<uint64_t>(f);
}
template <class F> void* NativeAddress(F* f) {
    return reinterpret_cast<void*>(f);
}

// A class of the library, kept for the life of the process.
ClassDef* NewLibraryClass(const char* name);
void AddNativeMethods(ClassDef& cls, TypeKind receiver, const std::vector<NativeRow>& rows);
// One native whose parameters or result the kind rows cannot name (arrays); no receiver when it
// is null.
void AddNativeMethod(ClassDef& cls, const char* name, uint64_t code, const bpType* receiver,
                     const bpType& result, const std::vector<bpType>& params);
// A constructor (Init) of a value class whose native writes the new value: (result, arguments) for a
// value returned in memory, else (arguments) -> value.
void AddNativeConstructor(ClassDef& cls, uint64_t code, const bpType& result,
                          const std::vector<bpType>& params);
// A read-only property whose getter is a native: (receiver[, result]) or ([result]) when static.
void AddNativeProperty(ClassDef& cls, const char* name, TypeKind type, void* getter, bool isStatic = false);
// Enters the class among the built-in classes by its name, or as the class of a kind.
void PublishLibraryClass(ClassDef& cls, CheckContext& context);
void PublishKindClass(ClassDef& cls, TypeKind kind, CheckContext& context);
