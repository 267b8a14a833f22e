// The process-wide name tables of the built-in library that the compiler reads: classes and
// enums by symbol, the built-in class of each primitive kind, and the primitive type names.
// The library's registration fills them before any unit is compiled; they are never emptied.
#pragma once

#include "script/orvex/compiler/SymbolMap.h"

class ClassDef;
class EnumDef;
struct bpType;

// A built-in global function: its FuncPtr type (parameter types, then the return type), the
// native entry that generated code calls, and whether a call suspends the calling coroutine.
struct BuiltinGlobal {
    const bpType* type = nullptr;
    void* entry = nullptr;
    uint8_t isSuspending = 0;
};

SymbolMap<ClassDef*>& LibraryClassMap();
SymbolMap<EnumDef*>& BuiltinEnums();
SymbolMap<ClassDef*>& GameClassMap(); // classes of the compiled game scripts
SymbolMap<EnumDef*>& GlobalEnums();
KindMap<ClassDef*>& PrimitiveClassMap();  // kind code -> built-in class of that kind
SymbolMap<uint8_t>& PrimitiveTypeNames(); // name symbol -> kind code
SymbolMap<BuiltinGlobal*>& GlobalSymbolMap();

// Enters the 16 primitive type names ("void", "int", ..., "IntPtr") into PrimitiveTypeNames.
void RegisterPrimitiveTypeNames();
