#include "script/orvex/runtime/LibraryUnit.h"

#include <algorithm>
#include <vector>

#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "script/orvex/runtime/CompilePluginScripts.h"

void AddLibraryUnitClasses(CompileResult unit) {
    static std::vector<CompileResult>* const units = new std::vector<CompileResult>;
    for (auto& cls : unit.classes)
        LibraryClassMap().Set(cls->symbol, cls.get());
    CheckContext context;
    context.libraryMode = 1;
    RunDeclarationPasses(unit.classes, {}, unit.extensions, context);
    context.mode = 1;
    for (auto& cls : unit.classes)
        cls->Check(context);
    for (auto& extension : unit.extensions)
        extension->Check(context);
    for (size_t i = 0; i < context.ownedClasses.size(); ++i)
        if (!context.ownedClasses[i]->isChecked) context.ownedClasses[i]->Check(context);
    // Instances that the checks entered among the built-in classes are generated with the unit;
    // so are those the registration made between units (the enumerator of an array class that a
    // built-in member returns), which no unit would generate otherwise.
    for (auto taken = TakeBuiltinClassesWithCode(); !taken.empty(); taken = TakeBuiltinClassesWithCode())
        for (auto& cls : taken) {
            if (!cls->isChecked) cls->Check(context);
            unit.classes.push_back(std::move(cls));
        }
    for (auto& cls : context.ownedClasses) {
        LibraryClassMap().Set(cls->symbol, cls.get());
        unit.classes.push_back(std::move(cls));
    }
    // Instances of generic methods of other units' classes, made by the unit's own code.
    for (FunctionDef* instance : context.methodInstances)
        if (std::none_of(unit.classes.begin(), unit.classes.end(),
                         [&](const auto& cls) { return cls.get() == instance->ownerClass; }))
            unit.borrowedInstances.push_back(instance);
    bool checked = true;
    for (const Diagnostic& d : context.diagnostics) {
        if (d.kind != 1) continue;
        checked = false;
        QEL_LOG(LOG_DEBUG, u"library unit: %s", Utf8ToWxString(d.text));
    }
    // A unit that failed its checks keeps its declarations but gets no code.
    if (checked) GenerateAndLinkUnit(unit);
    units->push_back(std::move(unit));
}
