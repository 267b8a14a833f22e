// The built-in library's name tables and the primitive type names.
#include "script/orvex/compiler/BuiltinTables.h"

#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"

SymbolMap<ClassDef*>& LibraryClassMap() {
    static SymbolMap<ClassDef*> map;
    return map;
}

SymbolMap<EnumDef*>& BuiltinEnums() {
    static SymbolMap<EnumDef*> map;
    return map;
}

SymbolMap<ClassDef*>& GameClassMap() {
    static SymbolMap<ClassDef*> map;
    return map;
}

SymbolMap<EnumDef*>& GlobalEnums() {
    static SymbolMap<EnumDef*> map;
    return map;
}

KindMap<ClassDef*>& PrimitiveClassMap() {
    static KindMap<ClassDef*> map;
    return map;
}

SymbolMap<uint8_t>& PrimitiveTypeNames() {
    static SymbolMap<uint8_t> map;
    return map;
}

SymbolMap<BuiltinGlobal*>& GlobalSymbolMap() {
    static SymbolMap<BuiltinGlobal*> map;
    return map;
}

void RegisterPrimitiveTypeNames() {
    static const struct {
        const char* name;
        TypeKind kind;
    } rows[] = {
        {"void", TypeKind::Void},         {"any", TypeKind::Any},         {"int", TypeKind::Int},
        {"string", TypeKind::String},     {"char", TypeKind::Char},       {"bool", TypeKind::Bool},
        {"float", TypeKind::Float},       {"double", TypeKind::Double},   {"long", TypeKind::Long},
        {"Array", TypeKind::Array},       {"Func", TypeKind::Func},       {"MemFuncPtr", TypeKind::MemFuncPtr},
        {"FuncPtr", TypeKind::FuncPtr},   {"range", TypeKind::Range},     {"byte", TypeKind::Byte},
        {"IntPtr", TypeKind::IntPtr},
    };
    for (const auto& row : rows)
        PrimitiveTypeNames().Set(InternSymbol(row.name), static_cast<uint8_t>(row.kind));
}
