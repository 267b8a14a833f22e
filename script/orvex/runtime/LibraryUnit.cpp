#include "script/orvex/runtime/LibraryUnit.h"

#include <vector>

#include "platform/MessageLog.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/resolve/DeclarationPasses.h"
#include "script/orvex/runtime/CompilePluginScripts.h"

void AddLibraryUnitClasses(CompileResult unit) {
    static std::vector<CompileResult>* const units = new std::vector<CompileResult>;
    for (auto& cls : unit.classes)
        BuiltinClasses().Set(cls->symbol, cls.get());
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
    for (auto& cls : context.ownedClasses) {
        BuiltinClasses().Set(cls->symbol, cls.get());
        unit.classes.push_back(std::move(cls));
    }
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
