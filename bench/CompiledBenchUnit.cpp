#include "bench/CompiledBenchUnit.h"

#include <cstdlib>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/stdlib/StandardLibraryUnits.h"

CompiledBenchUnit::CompiledBenchUnit(const char* unitSource, const char* unitClass, const char* setUp)
    : source(unitSource), className(unitClass) {
    LoadLibrary();
    result = ParseSource(source, context);
    if (!context.diagnostics.empty() || !CompilePluginScripts(result, source)) std::abort();
    if (Function(setUp).Run() != 1) std::abort();
}

FunctionDef& CompiledBenchUnit::Function(const char* name) {
    for (auto& cls : result.classes)
        if (cls && GetSymbolName(cls->symbol) == className)
            for (auto& m : cls->methods)
                if (std::string(GetSymbolName(m->symbol)) == name) return *m;
    std::abort();
}

void CompiledBenchUnit::LoadLibrary() {
    static const bool loaded = [] {
        RegisterOrvexLibrary();
        for (const char* text : StandardLibraryUnits()) {
            std::string packed;
            if (!DecodePrecompiledText(text, packed)) std::abort();
            LoadPrecompiledUnit(packed);
        }
        return true;
    }();
    (void)loaded;
}
