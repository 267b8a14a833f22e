#include "script/orvex/codegen/MethodTables.h"

#include <algorithm>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/resolve/ClassLayout.h"

void InstallMethodTables(ClassDef& cls) {
    if (cls.noSource || cls.isStruct || cls.runtimeTables.empty() || cls.typeLocators.empty()) return;
    void** table = cls.runtimeTables[0].get() + 1;
    table[-1] = cls.typeLocators[0];
    for (size_t slot = 0; slot < cls.virtualTable.size(); ++slot)
        table[slot] = cls.virtualTable[slot] ? cls.virtualTable[slot]->codeAddress : nullptr;
    for (size_t i = 0; i + 1 < cls.runtimeTables.size() && i + 1 < cls.typeLocators.size(); ++i)
        cls.runtimeTables[i + 1][0] = cls.typeLocators[i + 1];
    // An inherited interface part has the entries of the base that lists it (they reach a virtual
    // implementation through the object's own table) under this class's locator.
    size_t next = 1 + cls.interfaces.size();
    for (const InheritedInterfacePart& part : InheritedInterfaceParts(cls)) {
        const size_t at = next++;
        if (at >= cls.runtimeTables.size() || part.index >= part.lister->interfaceTables.size() ||
            part.index + 1 >= part.lister->runtimeTables.size())
            continue;
        const size_t slots = part.lister->interfaceTables[part.index].size();
        std::copy_n(part.lister->runtimeTables[part.index + 1].get() + 1, slots,
                    cls.runtimeTables[at].get() + 1);
    }
}
