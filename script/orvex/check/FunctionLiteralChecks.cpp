// Function literals: typed in place as a plain function pointer where one is expected, or
// lowered into a closure class with one member per capture and a "Call" method whose body calls
// the literal's body, kept as an inline literal.
#include <string>

#include "script/orvex/check/CheckFunctions.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/GeneratedNames.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/Captures.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// Void marks a parameter whose type was left out.
bool Untyped(const bpParam& param) { return param.type.kind == TypeKind::Void; }

bpType ClassType(const ClassDef& cls) {
    bpType type(TypeKind::Class, false, cls.symbol);
    // Set directly, because the closure class is not yet registered in the context when its "Call"
    // method needs this type.
    type.classDef = const_cast<ClassDef*>(&cls);
    return type;
}

// The innermost named function around the literal, through enclosing literals.
const FunctionDef* EnclosingDefinition(const CheckContext& context) {
    // The walk ends at the nearest function or literal. A literal answers with the definition
    // stored when it was itself checked, so deep nesting needs no further steps.
    for (auto it = context.constructStack.rbegin(); it != context.constructStack.rend(); ++it) {
        if ((*it)->nodeKind == NodeKind::FunctionDef) return static_cast<const FunctionDef*>(*it);
        if ((*it)->nodeKind == NodeKind::FunctionNode) return static_cast<const FunctionNode*>(*it)->enclosingDefinition;
    }
    return nullptr;
}

// Types the literal as a FuncPtr without making a class. The body's check runs in a scope of its
// own that holds the parameters.
bool CheckInPlace(FunctionNode& literal, CheckContext& context) {
    const bpType* expected = context.expectedType;
    const bool expectedPointer = expected && expected->kind == TypeKind::FuncPtr && !expected->typeArgs.empty();
    if (!context.classStack.empty() && context.classStack.back())
        context.classStack.back()->lambdas.push_back(&literal);
    // Looked up before the literal is pushed; otherwise the walk would meet this literal first and
    // read its own unset field.
    literal.enclosingDefinition = EnclosingDefinition(context);
    context.constructStack.push_back(&literal);
    context.EnterScope(true);
    int32_t declared = 0;
    for (auto& param : literal.params) {
        if (Untyped(*param) && expectedPointer) param->type = expected->typeArgs[0];
        if (Untyped(*param)) {
            context.ReportError(&literal, "Can't resolve type of param");
            continue;
        }
        ResolveType(param->type, context, param.get());
        // Only parameters with a type are counted, so the indexes have no gaps: if the second of
        // three stays untyped, the third gets index 1.
        DeclareParamLocal(*param, context, declared++);
    }
    if (literal.body) literal.body->Check(context);
    context.LeaveScope();
    // Built after the body's check, so a result type found there is included. For parameters int
    // and float the type arguments are int, float, result. The kind FuncPtr also marks the literal
    // as done for CheckFunctionLiteral.
    literal.type = bpType(TypeKind::FuncPtr);
    for (auto& param : literal.params)
        if (!Untyped(*param)) literal.type.typeArgs.push_back(param->type);
    literal.type.typeArgs.push_back(literal.returnType);
    context.constructStack.pop_back();
    return true;
}

std::unique_ptr<IndexNode> MemberOfThis(int16_t member) {
    return std::make_unique<IndexNode>(std::make_unique<VarNode>(int16_t(SymThis)),
                                       std::make_unique<StringVarNode>(member));
}

// new Closure(captured names...), checked where the literal stands.
std::unique_ptr<NewNode> ClosureCreation(FunctionNode& literal, const ClassDef& cls) {
    auto creation = std::make_unique<NewNode>(literal.span);
    creation->type = bpType(TypeKind::Class, false, cls.symbol);
    // The arguments follow the order of the captures, as the constructor parameters in
    // BuildClosureClass do; the two loops must stay in step. The outer names are used here, so a
    // captured "this" is passed as "this".
    for (auto& capture : literal.captures) creation->args.push_back(std::make_unique<VarNode>(capture->symbol));
    return creation;
}

// The result type comes last, where LowerClosure looks for it in an expected type.
bpType FuncType(const FunctionNode& literal, const bpType& returnType) {
    bpType type(TypeKind::Func);
    for (auto& param : literal.params) type.typeArgs.push_back(param->type);
    type.typeArgs.push_back(returnType);
    return type;
}

// The closure class: members and constructor parameters per capture, and "Call", which returns
// innerFunction(parameters..., this.capture...).
std::unique_ptr<ClassDef> BuildClosureClass(FunctionNode& literal, FunctionNode& inner, const std::string& name,
                                            const bpType& callReturn) {
    // For a literal with parameter x that captures n and "this", the class gets members n and
    // _this, and Call(this, x) returns inner(x, this.n, this._this). The inner literal then has
    // the parameters x, n, this.
    auto cls = std::make_unique<ClassDef>(literal.span);
    cls->symbol = InternSymbol(name);
    auto constructor = new FunctionDef(cls.get(), RoleConstructor);
    cls->constructors = std::make_unique<OverloadNode>(constructor);
    cls->destructor = std::make_unique<FunctionDef>(cls.get(), RoleDestructor);
    auto constructorBody = std::make_unique<BlockNode>();

    auto call = std::make_unique<FunctionDef>(literal.span);
    call->symbol = InternSymbol("Call");
    call->modifier = ModifierVirtual;
    call->ownerClass = cls.get();
    call->returnType = callReturn;
    // "this" is an explicit first parameter, so the literal's own parameters start at index 1 of
    // "Call".
    call->params.push_back(std::make_unique<bpParam>(int16_t(SymThis), ClassType(*cls)));
    std::vector<std::unique_ptr<INode>> innerArgs;
    for (auto& param : literal.params) {
        call->params.push_back(std::make_unique<bpParam>(param->symbol, param->type, param->span));
        auto arg = std::make_unique<VarNode>(param->symbol);
        // A ref parameter is handed on as the reference it is.
        if (param->type.isRef) arg->wantsReference = arg->writtenWithRef = 1;
        innerArgs.push_back(std::move(arg));
    }
    for (auto& capture : literal.captures) {
        // Inside the closure class "this" means the closure itself, so a captured outer "this" is
        // stored under another name.
        const int16_t member = capture->symbol == SymThis ? InternSymbol("_this") : capture->symbol;
        auto variable = std::make_unique<VariableDef>(member, std::make_unique<bpType>(capture->type), -1);
        variable->span = literal.span;
        variable->referenceKind = capture->referenceKind;
        cls->memberVariables.push_back(std::move(variable));
        constructor->params.push_back(std::make_unique<bpParam>(member, capture->type));
        constructorBody->statements.push_back(
            std::make_unique<AssignNode>(MemberOfThis(member), std::make_unique<VarNode>(member)));
        // The inner parameter keeps the captured name, "this" included, so the literal's body can
        // be used unchanged. It is added in the same step as its argument, which keeps the two
        // lists aligned.
        inner.params.push_back(std::make_unique<bpParam>(capture->symbol, capture->type));
        innerArgs.push_back(MemberOfThis(member));
    }
    constructor->body = std::move(constructorBody);
    // The call node takes ownership of the inner literal, so it must come from new and have no
    // other owner. The pointer LowerClosure stores in the literal is only borrowed.
    auto innerCall = std::make_unique<FunctionCallNode>(std::unique_ptr<INode>(&inner), std::move(innerArgs));
    auto callBody = std::make_unique<BlockNode>();
    callBody->statements.push_back(std::make_unique<ReturnNode>(std::move(innerCall), false));
    call->body = std::move(callBody);
    // "Call" is the only method added here; LowerClosure fetches it as the last one.
    cls->methods.push_back(std::move(call));
    return cls;
}

// A method reference that calls a void method: checks the call and names the method and the
// closure class suffix ("K_name") when the call reached one. False when the call fails.
bool CheckMethodReference(FunctionNode& literal, CheckContext& context, std::string& suffix, FunctionDef*& method) {
    // A temporary scope with parameters first and captures after them, so the body can be checked
    // before any class exists. It is left before the result is tested, so a failure leaves no
    // scope behind.
    context.EnterScope(true);
    for (size_t i = 0; i < literal.params.size(); ++i)
        DeclareParamLocal(*literal.params[i], context, static_cast<int32_t>(i));
    for (auto& capture : literal.captures) DeclareCaptureLocal(*capture, context);
    const bool checked = literal.body->Check(context);
    context.LeaveScope();
    if (!checked) return false;
    auto& body = static_cast<FunctionCallNode&>(*literal.body);
    // A call that did not resolve to a method on an object is still valid; the suffix stays empty
    // and the closure class gets a generated name.
    if (!body.callee || body.callee->nodeKind != NodeKind::IndexNode) return true;
    auto& access = static_cast<IndexNode&>(*body.callee);
    if (!access.resolved || access.resolved->nodeKind != NodeKind::FunctionDef || !access.object) return true;
    method = static_cast<FunctionDef*>(access.resolved);
    const bpType* objectType = access.object->GetType();
    const ClassDef* cls = objectType ? objectType->classDef : nullptr;
    suffix = std::string(cls ? GetSymbolName(cls->symbol) : "") + "_" + GetSymbolName(method->symbol);
    return true;
}

bool LowerClosure(FunctionNode& literal, CheckContext& context) {
    // Only a lone untyped parameter is filled in from the context: where Func<int, bool> is
    // expected it becomes int. If it stays untyped, the error is reported and the lowering goes
    // on.
    if (literal.params.size() == 1 && Untyped(*literal.params[0])) {
        const bpType* expected = context.expectedType;
        if (expected && expected->kind == TypeKind::Func && !expected->typeArgs.empty())
            literal.params[0]->type = expected->typeArgs[0];
        if (Untyped(*literal.params[0])) context.ReportError(&literal, "Can't resolve type of param from context");
    }
    for (auto& param : literal.params)
        if (!Untyped(*param)) ResolveType(param->type, context, param.get());

    std::string suffix;
    FunctionDef* method = nullptr;
    if (literal.isMethodReference && literal.body && literal.body->nodeKind == NodeKind::FunctionCallNode) {
        if (!CheckMethodReference(literal, context, suffix, method)) return false;
        // An earlier reference to the same method has already made the closure class. Only a new
        // creation with this literal's captures is needed, and the body is dropped.
        if (method && method->closureClass) {
            literal.closureCreation = ClosureCreation(literal, *method->closureClass);
            literal.closureCreation->Check(context);
            literal.type = FuncType(literal, method->returnType);
            ResolveType(literal.type, context, &literal);
            literal.body.reset();
            return true;
        }
    }

    auto inner = new FunctionNode(literal.span);
    // Sends the inner literal down the in-place path of CheckFunctionLiteral, so it is not lowered
    // into a closure itself.
    inner->isInline = 1;
    // The body moves to the inner literal; the outer one has none from here on. The parameters are
    // copied, because the outer literal still needs its own for "Call" and for its type.
    inner->body = std::move(literal.body);
    for (auto& param : literal.params)
        inner->params.push_back(std::make_unique<bpParam>(param->symbol, param->type, param->span));
    bpType callReturn = literal.returnType;
    const bpType* expected = context.expectedType;
    // The last type argument of the expected type is its result, and it takes precedence over the
    // literal's own.
    if (expected && !expected->typeArgs.empty()) callReturn = expected->typeArgs.back();
    const std::string name = suffix.empty() ? GeneratedName("FunctionNode") : "FunctionNode" + suffix;
    std::unique_ptr<ClassDef> made = BuildClosureClass(literal, *inner, name, callReturn);
    ClassDef& cls = *made;
    literal.innerFunction = inner;
    literal.ownerClass = &cls;
    // Registered by name before the hierarchy is resolved and the creation is checked, as both may
    // look the class up. The context then takes ownership; the reference stays valid because the
    // class object itself does not move.
    context.classes.Set(cls.symbol, &cls);
    context.ownedClasses.push_back(std::move(made));
    ResolveClassHierarchy(cls, context);

    FunctionDef& call = *cls.methods.back();
    // Void here means that no result type is known. Infer lets the check of the class fill it in
    // from the return statement in "Call"; if nothing does, the result falls back to Void.
    const bool infer = call.returnType.kind == TypeKind::Void;
    if (infer) call.returnType = bpType(TypeKind::Infer);
    cls.Check(context);
    if (call.returnType.kind == TypeKind::Infer) call.returnType = VoidType;
    literal.returnType = call.returnType;
    // The signature holds its own copy of the result type, so it is brought up to date too.
    if (!call.signature.typeArgs.empty()) call.signature.typeArgs.back() = call.returnType;

    literal.closureCreation = ClosureCreation(literal, cls);
    literal.closureCreation->Check(context);
    // The type expected of the outer literal must not reach the inner one, so it is hidden for
    // this check. If the check of the class has typed the inner literal already, this one returns
    // at once.
    context.PushExpectedType(nullptr);
    inner->Check(context);
    context.PopExpectedType();
    // Uses the result type of the inner literal, which is final only after its check.
    literal.type = FuncType(literal, inner->returnType);
    ResolveType(literal.type, context, &literal);
    // Remembered on the method, so the next reference to it takes the short path above.
    if (literal.isMethodReference && method) method->closureClass = &cls;
    return true;
}

} // namespace

bool CheckFunctionLiteral(INode& node, CheckContext& context) {
    auto& literal = static_cast<FunctionNode&>(node);
    // Captures are numbered after the parameters: with two parameters the first capture gets index
    // 2. This matches the inner literal, where BuildClosureClass appends the captures to the
    // parameters.
    const int32_t firstCapture = static_cast<int32_t>(literal.params.size());
    for (size_t i = 0; i < literal.captures.size(); ++i)
        if (!ResolveCapture(*literal.captures[i], context, &literal, firstCapture + static_cast<int32_t>(i)))
            return false;
    const bpType* expected = context.expectedType;
    // A plain function pointer needs no closure object, so the literal is typed where it stands.
    if (literal.isInline || (expected && expected->kind == TypeKind::FuncPtr)) {
        // Typed once; a later check of the same literal must not lower it.
        if (literal.type.kind == TypeKind::FuncPtr) return true;
        return CheckInPlace(literal, context);
    }
    // Already lowered: the body has moved to the inner literal, so a second pass would build a
    // closure without one.
    if (literal.innerFunction) return true;
    return LowerClosure(literal, context);
}
