#include "script/orvex/codegen/MethodTables.h"

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"

void InstallMethodTables(ClassDef& cls) {
    if (cls.noSource || cls.isStruct || cls.runtimeTables.empty() || cls.typeLocators.empty()) return;
    void** table = cls.runtimeTables[0].get() + 1;
    table[-1] = cls.typeLocators[0];
    for (size_t slot = 0; slot < cls.virtualTable.size(); ++slot)
        table[slot] = cls.virtualTable[slot] ? cls.virtualTable[slot]->codeAddress : nullptr;
    for (size_t i = 0; i + 1 < cls.runtimeTables.size() && i + 1 < cls.typeLocators.size(); ++i)
        cls.runtimeTables[i + 1][0] = cls.typeLocators[i + 1];
}
