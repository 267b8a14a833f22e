// The check of a function definition: parameters, the constructor's "this" and initialiser
// list, the body, the missing result, and the lowering of a suspending body.
#include "script/orvex/check/FunctionChecks.h"

#include <cstring>

#include "script/orvex/check/StateMachineLowering.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// Gives a constructor a "this" that is not among its parameters. The definition is made once and
// kept by the function; a repeated check resolves it again and binds it into the new scope.
void DeclareThisLocal(FunctionDef& function, CheckContext& context) {
    if (!function.ownerClass || context.nameScopes.empty()) return;
    if (!function.thisLocal) {
        auto type = std::make_unique<bpType>(TypeKind::Class, false, function.ownerClass->symbol);
        function.thisLocal = std::make_unique<VarDefNode>(std::move(type), SymThis, nullptr, NoSpan);
        // The index follows the last parameter: with two parameters at 0 and 1, "this" gets 2.
        function.thisLocal->localIndex = static_cast<int32_t>(function.params.size());
    }
    ResolveType(*function.thisLocal->type, context, function.thisLocal.get());
    context.nameScopes.back()->Set(SymThis, function.thisLocal.get());
}

// member(args) becomes this.member = args, or this.member = new T(args) for several arguments.
void CheckFieldInitializer(FunctionDef::Initializer& entry, INode& member, CheckContext& context) {
    auto& args = entry.args;
    // Several arguments are folded into one construction of the member's type, so the code below
    // deals with a single value. For a member pos of type Vec, pos(1, 2) becomes pos(new Vec(1,
    // 2)).
    if (args.size() >= 2) {
        const bpType* memberType = member.GetType();
        auto made = std::make_unique<NewNode>(args[0]->span);
        made->type =
            bpType(TypeKind::Class, false, InternSymbol(memberType ? memberType->ToString(false) : ""));
        made->args = std::move(args);
        // A moved-from vector has no guaranteed content, so it is emptied before the new node goes
        // in.
        args.clear();
        args.push_back(std::move(made));
    }
    // An entry that already holds an assignment is left as it is, so checking the same entry again
    // does not wrap it twice.
    if (args[0]->nodeKind != NodeKind::AssignNode) {
        const SourceSpan span = args[0]->span;
        auto target = std::make_unique<IndexNode>(std::make_unique<VarNode>(SymThis, span),
                                                  std::make_unique<StringVarNode>(entry.symbol, span), span);
        args[0] = std::make_unique<AssignNode>(std::move(target), std::move(args[0]), span);
    }
    args[0]->Check(context);
}

// Serves both this(...) and the base class's constructor; cls says which one is constructed.
// Errors point at the first argument, or at the function when there is none.
void CheckConstructorCall(FunctionDef& function, FunctionDef::Initializer& entry, ClassDef& cls,
                          bool& calledConstructor, CheckContext& context) {
    INode* at = entry.args.empty() ? static_cast<INode*>(&function) : entry.args[0].get();
    // A second constructor call is reported, but its arguments and construction are still checked.
    if (calledConstructor) context.ReportError(at, "already has a superconstructor");
    std::vector<INode*> args;
    for (auto& arg : entry.args) {
        if (arg) arg->Check(context);
        // Borrowed pointers; the entry keeps ownership. The arguments are checked first, so their
        // types are known when a constructor is chosen.
        args.push_back(arg.get());
    }
    CheckConstruction(cls, context, args, {}, at);
    calledConstructor = true;
}

void CheckInitializers(FunctionDef& function, bool& calledConstructor, CheckContext& context) {
    ClassDef* owner = function.ownerClass;
    for (auto& entry : function.initializers) {
        // Members are tried first, so a variable or property that shares its name with the base
        // class is taken as the member.
        INode* member = owner ? FindMember(owner, entry.symbol, &context) : nullptr;
        if (member && (member->nodeKind == NodeKind::VariableDef || member->nodeKind == NodeKind::FieldDef)) {
            if (entry.args.empty() || !entry.args[0]) {
                context.ReportError(&function,
                                    CheckContext::FormatDiagnostic("initializer of %s requires a value",
                                                                   GetSymbolName(entry.symbol)));
                continue;
            }
            CheckFieldInitializer(entry, *member, context);
        } else if (owner && entry.symbol == SymThis) {
            CheckConstructorCall(function, entry, *owner, calledConstructor, context);
        } else if (owner && owner->baseClass && entry.symbol == owner->baseClass->symbol) {
            CheckConstructorCall(function, entry, *owner->baseClass, calledConstructor, context);
        } else {
            context.ReportError(
                &function, CheckContext::FormatDiagnostic("can't resolve %s", GetSymbolName(entry.symbol)));
        }
    }
}

bool IsEnumerableOrEnumerator(int16_t symbol) {
    return symbol == SymEnumerable || symbol == SymEnumerator;
}

// The root class and the enumerator bases have nothing to construct.
bool NeedsBaseConstructor(const ClassDef& base) {
    if (base.symbol == SymObject || IsEnumerableOrEnumerator(base.symbol)) return false;
    // An instantiated template has a symbol of its own, so the template it came from is compared
    // as well.
    return !(base.templateOrigin && IsEnumerableOrEnumerator(base.templateOrigin->symbol));
}

bool IsActionPartFunction(const FunctionDef& function) {
    // Compares four characters, so "__ap7" matches and "__a" does not.
    return std::strncmp(GetSymbolName(function.symbol), "__ap", 4) == 0;
}

// A function with one of these result types may reach its end without returning a value.
bool IsCoroutineResult(const bpType& type) {
    return type.symbol == SymCoroutine || type.symbol == SymEnumerable || type.symbol == SymCoroutineVoid;
}

bool IsStateMachineClass(const ClassDef* cls) {
    return cls && std::strstr(GetSymbolName(cls->symbol), "oqStateMachine") != nullptr;
}

} // namespace

bool CheckFunctionDef(INode& node, CheckContext& context) {
    auto& function = static_cast<FunctionDef&>(node);
    if (!function.templateParams.empty() || function.nativeAddress != 0 || function.isChecked) return true;
    // Set before the body is checked, so a check that leads back to this function returns at once
    // instead of recursing without end.
    function.isChecked = 1;
    context.constructStack.push_back(&function);
    context.EnterScope(true);

    // The scope just entered must exist by now, because "this" is bound into the innermost one.
    if (function.role == RoleConstructor) DeclareThisLocal(function, context);
    for (size_t i = 0; i < function.params.size(); ++i) {
        bpParam& param = *function.params[i];
        ResolveType(param.type, context, &param);
        context.DeclareLocal(&param, &param.type, static_cast<int32_t>(i), param.symbol);
    }
    bool calledConstructor = false;
    // Runs after the parameters are declared, since initialiser arguments may name them, and
    // before the body. It also tells whether a constructor was called explicitly.
    CheckInitializers(function, calledConstructor, context);
    ClassDef* base = function.ownerClass ? function.ownerClass->baseClass : nullptr;
    // A constructor that names neither this(...) nor its base constructs the base implicitly,
    // without arguments.
    if (function.role == RoleConstructor && !calledConstructor && base && NeedsBaseConstructor(*base))
        CheckConstruction(*base, context, {}, {}, &function);

    if (function.body) function.body->Check(context);

    // Tested after the body's check, and before the test for a missing result, which must see the
    // replaced type. The last type argument of the signature is the result, so it is changed along
    // with it.
    if (function.hasStates && IsActionPartFunction(function)) {
        function.returnType = bpType(TypeKind::Class, false, InternSymbol("CoroutineVoid"));
        ResolveType(function.returnType, context, &function);
        if (!function.signature.typeArgs.empty()) function.signature.typeArgs.back() = function.returnType;
    }
    if (function.role == RoleFunction && function.body && function.returnType.kind != TypeKind::Void &&
        !function.body->AlwaysReturns() && !IsCoroutineResult(function.returnType))
        context.ReportError(&function, "must return something");

    // Both stacks are unwound before the lowering, so the repeated check below starts from the
    // caller's state.
    context.LeaveScope();
    context.constructStack.pop_back();

    // The lowered function is checked afresh, for which the flag is cleared. A function that has a
    // state machine, or belongs to a state machine class, is not lowered again, which is what ends
    // the recursion.
    if (function.hasStates && !function.stateMachine && !IsStateMachineClass(function.ownerClass)) {
        LowerSuspendingFunction(function, context);
        function.isChecked = 0;
        CheckFunctionDef(function, context);
    }
    return true;
}
