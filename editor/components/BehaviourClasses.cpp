#include "editor/components/BehaviourClasses.h"

#include <algorithm>

#include "editor/online/EditorPluginLoader.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"

std::string ClassName(const ClassDef& cls) {
    const char* name = GetSymbolName(cls.symbol);
    return name ? name : "";
}

std::vector<ClassDef*> BehaviourClassesOf(const std::string& baseName) {
    std::vector<ClassDef*> classes;
    GameClassMap().ForEach([&](int16_t, ClassDef* cls) {
        if (cls && cls->baseClass && ClassName(*cls->baseClass) == baseName) classes.push_back(cls);
    });
    std::sort(classes.begin(), classes.end(),
              [](const ClassDef* a, const ClassDef* b) { return ClassName(*a) < ClassName(*b); });
    return classes;
}

ClassDef* FindBehaviourClass(const std::string& name) {
    const int16_t symbol = InternSymbol(name);
    if (ClassDef** found = GameClassMap().Find(symbol)) return *found;
    return FindPluginClass(symbol);
}
