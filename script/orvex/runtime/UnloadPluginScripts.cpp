#include "script/orvex/runtime/UnloadPluginScripts.h"

#include <algorithm>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/resolve/Extensions.h"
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
    DetachUnit(result);
}

void DetachUnit(CompileResult& result) {
    RemoveBorrowedInstances(result);
    CheckContext context;
    for (auto& extension : result.extensions)
        if (extension) DetachExtension(*extension, context);
}

void RemoveBorrowedInstances(CompileResult& result) {
    for (FunctionDef* instance : result.borrowedInstances) {
        RemoveCompiledFunction(*instance);
        ClassDef& owner = *instance->ownerClass;
        owner.members.Remove(instance->symbol);
        std::erase_if(owner.methods, [&](const auto& method) { return method.get() == instance; });
    }
    result.borrowedInstances.clear();
}
