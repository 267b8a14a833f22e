#include "script/orvex/runtime/UnloadPluginScripts.h"

#include <algorithm>

#include "script/orvex/compiler/BuiltinTables.h"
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
    // An extension method's record is filed under the class it extends, which may outlive the
    // unit (a built-in class, another unit's).
    for (auto& extension : result.extensions)
        if (extension)
            for (auto& method : extension->methods)
                if (method) RemoveCompiledFunction(*method);
    DetachUnit(result);
}

void DetachUnit(CompileResult& result) {
    RemoveBorrowedInstances(result);
    CheckContext context;
    for (auto& extension : result.extensions)
        if (extension) DetachExtension(*extension, context);
}

namespace {

// The member entry of the function's name no longer names the function.
void ForgetMember(ClassDef& cls, FunctionDef* function) {
    INode** entry = cls.members.Find(function->symbol);
    if (!entry || !*entry) return;
    if (*entry == function) {
        cls.members.Remove(function->symbol);
    } else if ((*entry)->nodeKind == NodeKind::OverloadNode) {
        auto& set = static_cast<OverloadNode*>(*entry)->functions;
        std::erase(set, function);
        if (set.empty()) cls.members.Remove(function->symbol);
    }
}

} // namespace

void RemoveBorrowedInstances(CompileResult& result) {
    for (FunctionDef* instance : result.borrowedInstances) {
        RemoveCompiledFunction(*instance);
        ClassDef& owner = *instance->ownerClass;
        // A function made in a base class is entered in the derived classes that looked it up too.
        ForgetMember(owner, instance);
        LibraryClassMap().ForEach([&](int16_t, ClassDef* cls) {
            if (cls && cls != &owner) ForgetMember(*cls, instance);
        });
        std::erase_if(owner.methods, [&](const auto& method) { return method.get() == instance; });
    }
    result.borrowedInstances.clear();
}
