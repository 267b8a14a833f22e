// ClassDef::CompileAndLink: one class compiled on demand with what its code pulls in, all into
// one module, then linked and recorded for stack traces.
#include <string>
#include <vector>

#include "script/orvex/codegen/CodegenContext.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/InterfaceGenerator.h"
#include "script/orvex/codegen/LambdaGenerator.h"
#include "script/orvex/codegen/MethodTables.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/resolve/ClassLayout.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"

namespace {

bool Compilable(const ClassDef& cls) {
    return !cls.noSource && cls.templateParams.empty();
}

// The class's type records, its functions, interface entries and function literals; once.
// True when the class was prepared by this call.
bool PrepareClass(ClassDef& cls, std::string& error) {
    if (!Compilable(cls) || cls.isGenerated || !error.empty()) return false;
    if (!cls.isStruct) BuildTypeRecords(cls);
    GenerateClass(cls, [&](FunctionDef& function) {
        if (error.empty() && !function.codeItem) GenerateFunction(function, nullptr, error);
    });
    if (error.empty() && !cls.isInterface) GenerateInterfaceEntries(cls, error);
    for (FunctionNode* lambda : cls.lambdas)
        if (error.empty()) GenerateLambda(*lambda, cls, nullptr, error);
    return true;
}

bool NeedsCode(const FunctionDef& function) {
    return !function.codeItem && !function.nativeAddress && function.templateParams.empty() &&
           (function.ownerClass == nullptr || Compilable(*function.ownerClass));
}

} // namespace

bool ClassDef::CompileAndLink() {
    if (!Compilable(*this)) return true;
    CodegenContext context;
    std::string error;
    std::vector<ClassDef*> prepared;
    if (PrepareClass(*this, error)) prepared.push_back(this);
    // Classes and functions arriving while the lists are walked are walked in the same pass.
    size_t nextClass = 0, nextFunction = 0;
    while (error.empty() && (nextClass < context.classes.size() || nextFunction < context.functions.size())) {
        for (; nextClass < context.classes.size() && error.empty(); nextClass++)
            if (PrepareClass(*context.classes[nextClass], error))
                prepared.push_back(context.classes[nextClass]);
        for (; nextFunction < context.functions.size() && error.empty(); nextFunction++)
            if (NeedsCode(*context.functions[nextFunction]))
                GenerateFunction(*context.functions[nextFunction], nullptr, error);
    }
    MirSession& session = MirSession::Get();
    if (!error.empty()) {
        session.AbandonModule();
        return false;
    }
    std::vector<GeneratedFunction> linked;
    if (!session.FinishMirModule(error, &linked)) return false;
    // Taken after the link step, when every function of the module has its code range.
    for (const GeneratedFunction& f : linked)
        AddCompiledFunction(f);
    // This class first, then the pulled-in classes in order of arrival.
    for (ClassDef* cls : prepared)
        InstallMethodTables(*cls);
    return true;
}
