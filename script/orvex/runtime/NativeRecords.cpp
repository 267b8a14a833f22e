/*
 * Turns static tables of native records into the members of a ClassDef. DeclareNativeRecords walks
 * the method, property and field tables and sends each method record to the constructor, interface
 * or ordinary path by its name and hook mark. Types come from the records' type codes through
 * NativeTypeOf. ResolveNativeRecordTypes is a separate pass that resolves these types in place, so
 * it has to run after the records are declared.
 */
#include "script/orvex/runtime/NativeRecords.h"

#include <memory>
#include <string>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// The list ends at the first entry with a null name, which is not counted; a null list has no
// parameters.
size_t ParamCount(const NativeParam* params) {
    size_t n = 0;
    while (params && params[n].name)
        ++n;
    return n;
}

// A kind class (range) owns the values of its kind, which carry no name.
bool IsOwnType(const ClassDef& cls, const bpType& type) {
    // A range type is matched by kind: the class owns it when its own name is listed as the
    // primitive name of that kind.
    if (type.kind == TypeKind::Range) {
        const uint8_t* kind = PrimitiveTypeNames().Find(cls.symbol);
        return kind && *kind == static_cast<uint8_t>(TypeKind::Range);
    }
    // The symbol alone is not enough: a type of another kind, such as an enum, does not count as
    // the class's own value even under the same symbol.
    return type.symbol == cls.symbol &&
           (type.kind == TypeKind::Struct || type.kind == TypeKind::Class || type.kind == TypeKind::String ||
            type.kind == TypeKind::IntPtr);
}

// When names are given there must be one for each parameter. Generated names count from the start
// of the record, receiver included, so the first argument after a receiver is b, not a.
std::string RecordParamName(const NativeMethodRecord& record, size_t i) {
    if (record.paramNames) return record.paramNames[i];
    return std::string(1, static_cast<char>('a' + i));
}

// Call this last, once the role, parameters and return type are set, because it copies them.
// Constructors get a member function type, other functions a plain one.
void DeclareSignature(FunctionDef& f) {
    f.signature = bpType(f.role == RoleConstructor ? TypeKind::MemFuncPtr : TypeKind::FuncPtr);
    for (const auto& param : f.params)
        f.signature.typeArgs.push_back(param->type);
    f.signature.typeArgs.push_back(f.returnType);
}

// Init: the value built (by address) comes first, then the constructor's own parameters.
void DeclareConstructor(ClassDef& cls, const NativeMethodRecord& record, size_t n) {
    auto f = std::make_unique<FunctionDef>(&cls, RoleConstructor);
    f->nativeAddress = record.function;
    // An in-place record already lists the value as its first parameter. That entry is replaced by
    // the receiver made below, so the loop starts at 1: (value, x, y) and a value-returning (x, y)
    // both become (this, x, y).
    const bool inPlace = record.result == 3 && n > 0; // Init(value, arguments...) of void
    bpType self(TypeKind::Struct, true, cls.symbol);
    if (!cls.isStruct) self.kind = TypeKind::Class;
    // This comes after the struct or class choice because it overrides it: a class named for a
    // primitive kind gets a receiver of that kind, without a symbol.
    if (const uint8_t* kind = PrimitiveTypeNames().Find(cls.symbol)) // range: a value of the kind
        self = bpType(static_cast<TypeKind>(*kind), true);
    f->params.push_back(std::make_unique<bpParam>(int16_t(SymThis), self));
    for (size_t i = inPlace ? 1 : 0; i < n; ++i)
        f->params.push_back(std::make_unique<bpParam>(InternSymbol(RecordParamName(record, i)),
                                                      NativeTypeOf(record.params[i].type)));
    // The result is void even when the record names one, since the value built is passed as the
    // receiver.
    f->returnType = VoidType;
    DeclareSignature(*f);
    if (!cls.constructors) cls.constructors = std::make_unique<OverloadNode>();
    cls.constructors->AddFunction(f.release());
}

void DeclareInterfaceMethod(ClassDef& cls, const NativeMethodRecord& record, size_t n) {
    // One hook record without a hook table is enough to make the whole class an interface.
    cls.isInterface = 1;
    auto method = std::make_unique<IFunctionDef>(InternSymbol(record.name), NativeTypeOf(record.result));
    // Implementations are matched by their signatures, which begin with the receiver.
    method->signature = bpType(TypeKind::MemFuncPtr);
    // The receiver appears only in the signature; unlike DeclareMethod, this adds no receiver to
    // the parameter list.
    method->signature.typeArgs.push_back(bpType(TypeKind::Class, false, cls.symbol));
    for (size_t i = 0; i < n; ++i) {
        const bpType& type = NativeTypeOf(record.params[i].type);
        method->signature.typeArgs.push_back(type);
        // Without names the parameter list stays empty, and the signature alone tells the number
        // and types of the arguments.
        if (record.paramNames)
            method->params.push_back(
                std::make_unique<bpParam>(InternSymbol(RecordParamName(record, i)), type));
    }
    method->signature.typeArgs.push_back(method->returnType);
    cls.interfaceMethods.push_back(std::move(method));
}

void DeclareMethod(ClassDef& cls, const NativeMethodRecord& record, size_t n, void* const* hookTable,
                   int32_t& hooks) {
    auto f = std::make_unique<FunctionDef>(NoSpan);
    f->symbol = InternSymbol(record.name);
    f->nativeAddress = record.function;
    f->ownerClass = &cls;
    f->role = record.callKind == 0 ? RoleNative : RoleFunction;
    // Nothing in the record says static or instance: the first parameter decides. A function that
    // takes the class's own type first becomes an instance method with that parameter as its
    // receiver, and others become static.
    const bool member = n > 0 && IsOwnType(cls, NativeTypeOf(record.params[0].type));
    f->isStatic = member ? 0 : 1;
    for (size_t i = 0; i < n; ++i) {
        const int16_t name = member && i == 0 ? int16_t(SymThis) : InternSymbol(RecordParamName(record, i));
        f->params.push_back(std::make_unique<bpParam>(name, NativeTypeOf(record.params[i].type)));
    }
    f->returnType = NativeTypeOf(record.result);
    if (record.hook && hookTable) {
        // Slots are numbered from 1 in record order, and entry 0 of the hook table is not used
        // here. If the first and third methods are hooks, they take slots 1 and 2, so reordering
        // hook records shifts them against the table. The table's entry replaces the record's own
        // function.
        f->virtualSlot = ++hooks;
        f->nativeAddress = reinterpret_cast<uint64_t>(hookTable[hooks]);
        f->modifier = ModifierVirtual;
    }
    DeclareSignature(*f);
    cls.methods.push_back(std::move(f));
}

// The signature has its own copies of the types, so resolving the parameters and result does not
// reach it and it is resolved as well.
void ResolveFunctionTypes(FunctionDef& f, CheckContext& context) {
    for (auto& param : f.params)
        ResolveType(param->type, context, &f);
    ResolveType(f.returnType, context, &f);
    for (bpType& type : f.signature.typeArgs)
        ResolveType(type, context, &f);
}

} // namespace

void ResolveNativeRecordTypes(ClassDef& cls, CheckContext& context) {
    // Methods without a native address are left alone, as are such constructors below.
    for (auto& method : cls.methods)
        if (method->nativeAddress) ResolveFunctionTypes(*method, context);
    if (cls.constructors)
        for (FunctionDef* constructor : cls.constructors->functions)
            if (constructor->nativeAddress) ResolveFunctionTypes(*constructor, context);
    for (auto& variable : cls.memberVariables)
        if (variable->type) ResolveType(*variable->type, context, variable.get());
    // Implementations are matched against these signatures.
    for (auto& method : cls.interfaceMethods) {
        // The return type, the signature and the named parameters are separate copies, so each is
        // resolved.
        ResolveType(method->returnType, context, method.get());
        for (bpType& type : method->signature.typeArgs)
            ResolveType(type, context, method.get());
        for (auto& param : method->params)
            ResolveType(param->type, context, method.get());
    }
}

// Each table may be null and otherwise ends at a record with a null name. A null hook table
// changes the meaning of hook records: they declare interface methods instead of virtual ones.
void DeclareNativeRecords(ClassDef& cls, const NativeMethodRecord* methods,
                          const NativePropertyRecord* properties, const NativeFieldRecord* fields,
                          void* const* hookTable) {
    int32_t hooks = 0;
    for (const NativeMethodRecord* record = methods; record && record->name; ++record) {
        const size_t n = ParamCount(record->params);
        // Init is tested first, so a constructor never takes a hook slot, even if its record is
        // marked as a hook.
        if (std::string(record->name) == "Init")
            DeclareConstructor(cls, *record, n);
        else if (record->hook && !hookTable)
            DeclareInterfaceMethod(cls, *record, n);
        else
            DeclareMethod(cls, *record, n, hookTable, hooks);
    }
    for (const NativePropertyRecord* record = properties; record && record->name; ++record) {
        auto property = std::make_unique<FieldDef>(NoSpan);
        property->ownerClass = &cls;
        property->symbol = InternSymbol(record->name);
        property->type = NativeTypeOf(record->type);
        property->nativeGetter = record->getter;
        property->nativeSetter = record->setter;
        // A record without a setter makes the property read-only.
        property->isReadOnly = record->setter ? 0 : 1;
        property->isStatic = record->isStatic;
        property->isInstance = record->isStatic ? 0 : 1;
        cls.fields.push_back(std::move(property));
    }
    for (const NativeFieldRecord* record = fields; record && record->name; ++record) {
        // The offset is taken from the record as it stands; no layout is computed here.
        auto variable = std::make_unique<VariableDef>(
            InternSymbol(record->name), std::make_unique<bpType>(NativeTypeOf(record->type)), record->offset);
        variable->ownerClass = &cls;
        cls.memberVariables.push_back(std::move(variable));
    }
}
