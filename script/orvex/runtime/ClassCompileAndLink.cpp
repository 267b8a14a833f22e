// ClassDef::CompileAndLink: one class compiled on demand with what its code pulls in, all into
// one module, then linked and recorded for stack traces; the same for a unit's classes one after
// another, and for loose functions.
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
#include "script/orvex/compiler/NodePrefetch.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassLayout.h"
#include "script/orvex/runtime/ClassCompileAndLink.h"
#include "script/orvex/runtime/CompiledFunctionTable.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

bool Compilable(const ClassDef& cls) {
    return !cls.noSource && cls.templateParams.empty();
}

const std::vector<SourceToken>* TokensOf(const FunctionDef& function) {
    if (function.sourceTokens) return function.sourceTokens;
    return function.ownerClass ? function.ownerClass->sourceTokens : nullptr;
}

// While a function is generated, the next one's statements, its body and its source tokens are
// fetched: the tree and the tokens were made long before. A statement's nodes lie between the
// statement before and its own node (the first's, just before it), the body's node after them.
void PrefetchFunction(const FunctionDef& next) {
    if (next.body && next.body->nodeKind == NodeKind::BlockNode) {
        const INode* before = nullptr;
        for (const auto& statement : static_cast<const BlockNode&>(*next.body).statements) {
            if (!statement) continue;
            if (before)
                PrefetchBetween(before, statement.get(), 16384);
            else
                PrefetchBefore(statement.get(), 1024);
            before = statement.get();
        }
        PrefetchBetween(before, next.body.get(), 16384);
    }
    const std::vector<SourceToken>* tokens = TokensOf(next);
    const SourceSpan span = next.span;
    if (tokens && span.first >= 0 && span.first <= span.last && size_t(span.last) < tokens->size())
        PrefetchBetween(tokens->data() + span.first, tokens->data() + span.last, 32768);
}

// The code of a class linked as stand-ins: its functions, interface entries and function
// literals, in the current module.
void GenerateMadeAtFirstCall(ClassDef& cls, std::string& error) {
    std::vector<FunctionDef*> functions;
    functions.swap(cls.codeAtFirstCall);
    for (size_t i = 0; i < functions.size() && error.empty(); ++i) {
        if (i + 1 < functions.size()) PrefetchFunction(*functions[i + 1]);
        GenerateFunction(*functions[i], TokensOf(*functions[i]), error);
    }
    if (error.empty()) GenerateInterfaceEntries(cls, error);
    for (FunctionNode* lambda : cls.lambdas)
        if (error.empty()) GenerateLambda(*lambda, cls, cls.sourceTokens, error);
}

// The class's type records, its functions, interface entries and function literals; once.
// A class linked as stand-ins has its code made here, with the code that calls it, as a class
// not generated yet would. True when the class was prepared by this call.
bool PrepareClass(ClassDef& cls, std::string& error) {
    if (!Compilable(cls) || !error.empty()) return false;
    if (!cls.codeAtFirstCall.empty()) {
        GenerateMadeAtFirstCall(cls, error);
        return true;
    }
    if (cls.isGenerated) return false;
    if (!cls.isStruct) BuildTypeRecords(cls);
    std::vector<FunctionDef*> functions;
    GenerateClass(cls, [&](FunctionDef& function) { functions.push_back(&function); });
    for (size_t i = 0; i < functions.size() && error.empty(); ++i) {
        if (i + 1 < functions.size()) PrefetchFunction(*functions[i + 1]);
        if (!functions[i]->codeItem) GenerateFunction(*functions[i], TokensOf(*functions[i]), error);
    }
    if (error.empty() && !cls.isInterface) GenerateInterfaceEntries(cls, error);
    for (FunctionNode* lambda : cls.lambdas)
        if (error.empty()) GenerateLambda(*lambda, cls, cls.sourceTokens, error);
    return true;
}

// A function with a body still without code: one of a class with source, or an extension
// method or generic instance kept in a built-in class.
bool NeedsCode(const FunctionDef& function) {
    if (function.codeItem || function.nativeAddress || !function.templateParams.empty()) return false;
    if (function.ownerClass == nullptr || Compilable(*function.ownerClass)) return true;
    return function.ownerClass->noSource && function.body != nullptr;
}

// Walks the work lists (what arrives meanwhile is walked in the same pass).
void GenerateWork(CodegenContext& context, std::vector<ClassDef*>& prepared, std::string& error) {
    size_t nextClass = 0, nextFunction = 0;
    while (error.empty() && (nextClass < context.classes.size() || nextFunction < context.functions.size())) {
        for (; nextClass < context.classes.size() && error.empty(); nextClass++)
            if (PrepareClass(*context.classes[nextClass], error))
                prepared.push_back(context.classes[nextClass]);
        for (; nextFunction < context.functions.size() && error.empty(); nextFunction++) {
            FunctionDef& function = *context.functions[nextFunction];
            // A stand-in's class comes whole, its function literals with it.
            if (function.ownerClass && !function.ownerClass->codeAtFirstCall.empty())
                context.AddClass(function.ownerClass);
            else if (NeedsCode(function))
                GenerateFunction(function, TokensOf(function), error);
        }
    }
}

// Links the module generated, its machine code written in the background when asked (or its
// functions as stand-ins, with makeOnEntry); after a generation error, drops it instead.
bool StartLink(const std::string& generationError, bool inBackground, std::string* reason,
               const MirSession::MakeOnEntry* makeOnEntry = nullptr) {
    MirSession& session = MirSession::Get();
    if (!generationError.empty()) {
        session.AbandonModule();
        if (reason) *reason = "code generation failed: " + generationError;
        return false;
    }
    std::string error;
    if (session.StartMirModule(error, inBackground, makeOnEntry)) return true;
    if (reason) *reason = error;
    return false;
}

// Waits for the module's code, records its functions and links the prepared classes in order.
bool CompleteLink(const std::vector<ClassDef*>& prepared, std::string* reason) {
    std::vector<GeneratedFunction> linked;
    std::string error;
    if (!MirSession::Get().CompleteMirModule(error, &linked)) {
        if (reason) *reason = error;
        return false;
    }
    // Taken after the link step, when every function of the module has its code range, or has
    // none until its first call writes it.
    MirSession::Get().SetCodeWrittenHandler(&SetCompiledFunctionCode);
    for (const GeneratedFunction& f : linked)
        AddCompiledFunction(f);
    // This class first, then the pulled-in classes in order of arrival.
    for (ClassDef* cls : prepared)
        InstallMethodTables(*cls);
    return true;
}

// One class with what its code pulls in, generated into the current module.
std::vector<ClassDef*> GenerateClassModule(ClassDef& cls, std::string& error) {
    CodegenContext context;
    // This class first, then the pulled-in classes in order of arrival.
    std::vector<ClassDef*> prepared;
    if (PrepareClass(cls, error)) prepared.push_back(&cls);
    GenerateWork(context, prepared, error);
    return prepared;
}

// Where a call of a class whose code could not be made goes: it fails as a script fails.
void codemade_fail() {
    ScriptFail("the code of this function could not be made");
}

// The class's code with what it calls that has none yet; nothing when code that called it first
// had it made already.
bool MakeClass(ClassDef& cls, std::string& error) {
    CodegenContext context;
    std::vector<ClassDef*> prepared;
    if (PrepareClass(cls, error)) prepared.push_back(&cls);
    GenerateWork(context, prepared, error);
    return StartLink(error, false, &error) && CompleteLink(prepared, &error);
}

// The class's code, made at the first call of one of its stand-ins, with what it pulls in; a
// failure said once, where compile errors go.
bool MakeAtFirstCall(MIR_context_t, MIR_module_t, void* data, std::string& error) {
    ClassDef& cls = *static_cast<ClassDef*>(data);
    if (MakeClass(cls, error)) return true;
    MirSession::ReportCodeFault(std::string("the code of class ") + GetSymbolName(cls.symbol) +
                                " could not be made: " + error);
    return false;
}

} // namespace

bool CodeMadeAtFirstCall(const ClassDef& cls) {
    return MirSession::Get().MakesCodeOnFirstCall() && Compilable(cls) && !cls.isGenerated && !cls.isStruct &&
           !cls.isInterface && !cls.staticConstructor && !cls.staticDestructor;
}

bool LinkStandIns(ClassDef& cls, std::string* reason) {
    std::string error;
    GenerateClass(cls, [&](FunctionDef& function) {
        if (!function.codeItem && error.empty() && GenerateStandIn(function, error))
            cls.codeAtFirstCall.push_back(&function);
    });
    if (error.empty()) GenerateInterfaceEntries(cls, error, true);
    const MirSession::MakeOnEntry make{&MakeAtFirstCall, &cls, reinterpret_cast<void*>(&codemade_fail)};
    // The stand-ins are filed without code, so that the unit's unloading drops them too.
    return StartLink(error, false, reason, &make) && CompleteLink({&cls}, reason);
}

bool ClassDef::CompileAndLink(std::string* reason) {
    if (!Compilable(*this)) return true;
    std::string error;
    const std::vector<ClassDef*> prepared = GenerateClassModule(*this, error);
    return StartLink(error, false, reason) && CompleteLink(prepared, reason);
}

bool CompileAndLinkClasses(const std::vector<ClassDef*>& classes, std::string* reason) {
    std::vector<ClassDef*> writing; // the classes of the module whose code is being written
    bool started = false;
    for (ClassDef* cls : classes) {
        if (!cls || !Compilable(*cls)) continue;
        std::string error;
        const std::vector<ClassDef*> prepared = GenerateClassModule(*cls, error);
        // The module before is complete before this one links; its fault comes first.
        if (started && !CompleteLink(writing, reason)) {
            MirSession::Get().AbandonModule();
            return false;
        }
        started = StartLink(error, true, reason);
        if (!started) return false;
        writing = prepared;
    }
    return !started || CompleteLink(writing, reason);
}

bool CompileAndLinkFunctions(const std::vector<FunctionDef*>& functions, std::string* reason) {
    CodegenContext context;
    for (FunctionDef* function : functions) context.AddFunction(function);
    std::string error;
    std::vector<ClassDef*> prepared;
    GenerateWork(context, prepared, error);
    return StartLink(error, false, reason) && CompleteLink(prepared, reason);
}
