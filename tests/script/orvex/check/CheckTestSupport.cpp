// Checked units and the built-in pieces that the checks expect from the run-time library.
#include "tests/script/orvex/check/CheckTestSupport.h"

#include "script/orvex/check/OrvexChecks.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/NodeChecks.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// Stands in for the call check: checks the arguments, and a call of a suspending built-in
// makes the enclosing function suspend.
bool CheckCallForTests(INode& node, CheckContext& context) {
    auto& call = static_cast<FunctionCallNode&>(node);
    for (auto& arg : call.args)
        if (arg) arg->Check(context);
    if (!call.callee || call.callee->nodeKind != NodeKind::VarNode) return true;
    BuiltinGlobal* const* global = BuiltinGlobals().Find(static_cast<VarNode&>(*call.callee).symbol);
    if (!global || !(*global)->isSuspending) return true;
    for (auto it = context.constructStack.rbegin(); it != context.constructStack.rend(); ++it)
        if (*it && (*it)->nodeKind == NodeKind::FunctionDef) {
            static_cast<FunctionDef*>(*it)->hasStates = 1;
            break;
        }
    return true;
}

// Stand in for the construction and type-test checks: resolve the type, check the parts.
bool CheckNewForTests(INode& node, CheckContext& context) {
    auto& made = static_cast<NewNode&>(node);
    for (auto& arg : made.args)
        if (arg) arg->Check(context);
    for (auto& init : made.initializers)
        if (init.value) init.value->Check(context);
    return ResolveType(made.type, context, &made);
}

bool CheckIsForTests(INode& node, CheckContext& context) {
    auto& test = static_cast<IsNode&>(node);
    if (!test.init || !test.init->Check(context)) return false;
    return !test.type || ResolveType(*test.type, context, &test);
}

} // namespace

const char* const CoroutineBases =
    "class Enumerator<T> { virtual bool MoveNext() { return false; } virtual void Reset() { } virtual T Current { get; set; } } "
    "class Enumerable<T> { virtual Enumerator<T> GetEnumerator() { return null; } } "
    "class Coroutine<T> { virtual bool Resume() { return false; } } "
    "class CoroutineVoid { virtual bool Resume() { return false; } } ";

void InstallCheckTestEnvironment() {
    static bool installed = [] {
        InstallOrvexChecks();
        SetNodeCheck(NodeKind::FunctionCallNode, CheckCallForTests);
        SetNodeCheck(NodeKind::NewNode, CheckNewForTests);
        SetNodeCheck(NodeKind::IsNode, CheckIsForTests);
        static bpType delayType = bpType::InitWith2(TypeKind::FuncPtr, FloatType, VoidType);
        static BuiltinGlobal delay{&delayType, nullptr, 1};
        BuiltinGlobals().Set(InternSymbol("Delay"), &delay);
        return true;
    }();
    (void)installed;
}

CheckedUnit::CheckedUnit(const std::string& source) : DeclaredUnit((InstallCheckTestEnvironment(), source)) {}

void CheckedUnit::CheckAll() {
    context.mode = 1;
    for (auto& cls : result.classes)
        if (cls) cls->Check(context);
}
