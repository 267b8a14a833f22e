/*
 * Builds the compiler's descriptions of library classes whose members are implemented by native
 * code. A class starts in NewLibraryClass, gains methods, constructors and properties through the
 * Add functions, and is entered in a lookup map by one of the Publish functions. Methods and
 * constructors share NativeFunction, which lays out parameters and signature in the order the
 * native is called.
 */
#include "script/orvex/runtime/NativeMembers.h"

#include <memory>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassHierarchy.h"

namespace {

// The library's classes live as long as the process; the maps that name them are emptied at exit.
std::vector<ClassDef*>* const LibraryClasses = new std::vector<ClassDef*>;

} // namespace

// The list keeps the pointer for good, so callers must not delete the class. It cannot be found by
// name until it is published.
ClassDef* NewLibraryClass(const char* name) {
    LibraryClasses->push_back(new ClassDef());
    ClassDef* cls = LibraryClasses->back();
    cls->symbol = InternSymbol(name);
    cls->noSource = 1;
    return cls;
}

void AddNativeMethods(ClassDef& cls, TypeKind receiver, const std::vector<NativeRow>& rows) {
    for (const NativeRow& row : rows) {
        // The receiver's type is made per row because the row's ref flag is part of it.
        const bpType self(receiver, row.ref);
        const std::vector<bpType> params(row.params.begin(), row.params.end());
        AddNativeMethod(cls, row.name, row.code, row.isStatic ? nullptr : &self, bpType(row.result), params);
    }
}

namespace {

// A null receiver gives a static function; otherwise the receiver becomes the first parameter, and
// so the first type in the signature.
std::unique_ptr<FunctionDef> NativeFunction(ClassDef& cls, const char* name, uint64_t code,
                                            const bpType* receiver, const bpType& result,
                                            const std::vector<bpType>& params) {
    auto f = std::make_unique<FunctionDef>(NoSpan);
    f->symbol = InternSymbol(name);
    f->nativeAddress = code;
    f->ownerClass = &cls;
    f->isStatic = receiver ? 0 : 1;
    if (receiver) f->params.push_back(std::make_unique<bpParam>(int16_t(SymThis), *receiver));
    for (size_t i = 0; i < params.size(); ++i) {
        // Arguments are named a, b, c by position, and the receiver does not count: the first
        // argument is a for static and instance functions alike.
        const char parameterName[2] = {static_cast<char>('a' + i), 0};
        f->params.push_back(std::make_unique<bpParam>(InternSymbol(parameterName), params[i]));
    }
    f->returnType = result;
    // A native's signature is made here: its parameter types, then the result.
    f->signature = bpType(TypeKind::FuncPtr);
    // The signature holds copies of the types, so a later change to a parameter must be repeated
    // here. A static (float, float) -> bool is listed as float, float, bool.
    for (const auto& param : f->params)
        f->signature.typeArgs.push_back(param->type);
    f->signature.typeArgs.push_back(f->returnType);
    return f;
}

} // namespace

void AddNativeMethod(ClassDef& cls, const char* name, uint64_t code, const bpType* receiver,
                     const bpType& result, const std::vector<bpType>& params) {
    cls.methods.push_back(NativeFunction(cls, name, code, receiver, result, params));
}

void AddNativeConstructor(ClassDef& cls, uint64_t code, const bpType& result,
                          const std::vector<bpType>& params) {
    auto f = NativeFunction(cls, "Init", code, nullptr, result, params);
    // The null receiver made NativeFunction mark the function static, which a constructor is not.
    // It still has no receiver parameter.
    f->isStatic = 0;
    f->role = RoleConstructor;
    if (!cls.constructors) cls.constructors = std::make_unique<OverloadNode>();
    cls.constructors->AddFunction(f.release());
}

// No setter is stored. isStatic and isInstance are kept as opposites and must be changed together.
void AddNativeProperty(ClassDef& cls, const char* name, TypeKind type, void* getter, bool isStatic) {
    auto property = std::make_unique<FieldDef>(NoSpan);
    property->ownerClass = &cls;
    property->symbol = InternSymbol(name);
    property->type = bpType(type);
    property->nativeGetter = getter;
    property->isReadOnly = 1;
    property->isStatic = isStatic ? 1 : 0;
    property->isInstance = isStatic ? 0 : 1;
    cls.fields.push_back(std::move(property));
}

// The class enters the map before its hierarchy is resolved, so a lookup of its own name during
// that step can find it.
void PublishLibraryClass(ClassDef& cls, CheckContext& context) {
    LibraryClassMap().Set(cls.symbol, &cls);
    ResolveClassHierarchy(cls, context);
}

// The map's key is the kind, not the class's symbol, and the class is not entered by name here.
void PublishKindClass(ClassDef& cls, TypeKind kind, CheckContext& context) {
    PrimitiveClassMap().Set(static_cast<uint8_t>(kind), &cls);
    ResolveClassHierarchy(cls, context);
}
