#include "script/orvex/runtime/UnloadPluginScripts.h"

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"

void UnloadPluginScripts(CompileResult& result) {
    for (auto cls = result.classes.rbegin(); cls != result.classes.rend(); ++cls) {
        FunctionDef* destructor = *cls ? (*cls)->staticDestructor.get() : nullptr;
        if (!destructor || !destructor->codeItem || destructor->hasRun) continue;
        destructor->hasRun = 1;
        destructor->Run();
    }
    for (auto& cls : result.classes)
        if (cls) RemoveCompiledFunctionsOf(*cls);
}
