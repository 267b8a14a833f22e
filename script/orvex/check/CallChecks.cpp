// Calls and overload sets used as values. The order of checking decides what each part sees: a
// plain method's parameter types are expected by its arguments; an overloaded or template
// callee is checked after its arguments, with the argument list pending, and chooses by it.
#include <string>
#include <utility>
#include <vector>

#include "script/orvex/check/CheckFunctions.h"
#include "script/orvex/check/ImplicitBoxing.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/resolve/Captures.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/NameResolution.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

const bpType& TypeOf(const INode* node) {
    const bpType* type = node ? node->GetType() : nullptr;
    return type ? *type : VoidType;
}

// A suspending global gets the calling coroutine in front of its arguments, and the function
// that makes the call becomes a state machine; literals in between do not stop the search.
void MarkSuspendingCall(FunctionCallNode& call, CheckContext& context) {
    if (!call.insertedNullArgument) call.args.insert(call.args.begin(), std::make_unique<NullNode>());
    call.insertedNullArgument = 1;
    for (auto it = context.constructStack.rbegin(); it != context.constructStack.rend(); ++it)
        if (*it && (*it)->nodeKind == NodeKind::FunctionDef) {
            static_cast<FunctionDef*>(*it)->hasStates = 1;
            return;
        }
}

// A type name called like a function: a struct or primitive value is constructed in place.
bool CheckAsConstruction(FunctionCallNode& call, const bpType& calleeType, CheckContext& context) {
    // A second check (a lowered state machine's) checks the renamed arguments anew.
    if (call.constructorCall) return call.constructorCall->Check(context);
    auto construction = std::make_unique<NewNode>(call.span);
    if (uint8_t* kind = PrimitiveTypeNames().Find(calleeType.symbol)) {
        construction->type = bpType(static_cast<TypeKind>(*kind));
    } else {
        construction->type = bpType(TypeKind::Class, false, calleeType.symbol);
        if (!ResolveType(construction->type, context, &call)) return false;
        if (construction->type.kind != TypeKind::Struct) {
            context.ReportError(&call, "refcount type must be instantiated with new");
            return false;
        }
    }
    // The arguments stay the call's own; the destructor of the call lets go of these copies.
    for (auto& arg : call.args) construction->args.emplace_back(arg.get());
    call.constructorCall = std::move(construction);
    return call.constructorCall->Check(context);
}

bool ObjectIsTypeValue(const IndexNode& access) {
    return access.object && TypeOf(access.object.get()).kind == TypeKind::TypeValue;
}

bool IsUntypedSingleParameterLiteral(const INode* arg) {
    if (!arg || arg->nodeKind != NodeKind::FunctionNode) return false;
    const auto* literal = static_cast<const FunctionNode*>(arg);
    return literal->params.size() == 1 && literal->params[0] && literal->params[0]->type.kind == TypeKind::Void;
}

// Where the declared type names the template parameter, the actual type in the same place.
const bpType* ActualOf(const bpType& declared, const bpType& actual, int16_t param) {
    if ((declared.kind == TypeKind::Class || declared.kind == TypeKind::Struct) && declared.typeArgs.empty() &&
        declared.symbol == param)
        return &actual;
    for (size_t i = 0; i < declared.typeArgs.size() && i < actual.typeArgs.size(); ++i)
        if (const bpType* found = ActualOf(declared.typeArgs[i], actual.typeArgs[i], param)) return found;
    return nullptr;
}

// The Func type a function literal argument of a template candidate is checked with, or null.
// A Func whose first type argument is the template parameter itself cannot be told from an
// untyped literal, so then nothing is expected, unless the receiver, the first parameter of a
// static function called on a value, gives that parameter (an array's element type).
const bpType* LiteralArgumentType(const FunctionDef* candidate, size_t position, const INode* arg,
                                  const bpType* receiverType, bpType& holder) {
    if (!candidate || candidate->templateParams.empty() || position >= candidate->params.size()) return nullptr;
    if (!IsUntypedSingleParameterLiteral(arg) || !candidate->params[position]) return nullptr;
    const bpType& declared = candidate->params[position]->type;
    if (declared.kind != TypeKind::Func || declared.typeArgs.empty()) return nullptr;
    const bpType& first = declared.typeArgs[0];
    const bpType* bound = nullptr;
    if ((first.kind == TypeKind::Class || first.kind == TypeKind::Struct) &&
        first.symbol == candidate->templateParams[0]) {
        if (receiverType && position > 0 && candidate->isStatic && candidate->params[0])
            bound = ActualOf(candidate->params[0]->type, *receiverType, first.symbol);
        if (!bound) return nullptr;
    }
    holder = declared;
    if (bound) holder.typeArgs[0] = *bound;
    holder.typeArgs.back() = VoidType;
    return &holder;
}

// A call can hold no node for an argument: a block whose input has neither a link nor a value.
bool ReportMissingArgument(FunctionCallNode& call, size_t index, CheckContext& context) {
    context.ReportError(&call, "argument " + std::to_string(index + 1) + " has no value");
    return false;
}

// The callee of a plain method is resolved first; its parameter types are expected by the
// arguments (position 0 is the receiver unless the method is taken from a class).
bool CheckPlainMethodCall(FunctionCallNode& call, IndexNode& access, CheckContext& context,
                          bool& calleeSettled) {
    context.PushExpectedType(nullptr);
    const bool calleeChecked = ResolveIndexNode(access, context, &calleeSettled);
    context.PopExpectedType();
    if (!calleeChecked) return false;
    const bpType& function = TypeOf(&access); // the arguments' checks leave the callee as it is
    const size_t receiver = ObjectIsTypeValue(access) ? 0 : 1;
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (!call.args[i]) return ReportMissingArgument(call, i, context);
        const size_t position = i + receiver;
        context.PushExpectedType(position < function.typeArgs.size() ? &function.typeArgs[position] : nullptr);
        const bool checked = call.args[i]->Check(context);
        context.PopExpectedType();
        if (!checked) return false;
    }
    return true;
}

bool CheckArgumentsFirst(FunctionCallNode& call, const FunctionDef* candidate, size_t receiver,
                         CheckContext& context, bool& calleeSettled) {
    const bpType* receiverType = nullptr;
    if (receiver && call.callee && call.callee->nodeKind == NodeKind::IndexNode) {
        const auto& access = static_cast<const IndexNode&>(*call.callee);
        if (access.object) receiverType = access.object->GetType();
    }
    for (size_t i = 0; i < call.args.size(); ++i) {
        INode* arg = call.args[i].get();
        if (!arg) return ReportMissingArgument(call, i, context);
        bpType holder;
        const bpType* expected = LiteralArgumentType(candidate, i + receiver, arg, receiverType, holder);
        if (expected) context.PushExpectedType(expected);
        const bool checked = arg->Check(context);
        if (expected) context.PopExpectedType();
        if (!checked) return false;
    }
    std::vector<INode*> pending;
    if (call.callee->nodeKind == NodeKind::IndexNode) {
        auto& access = static_cast<IndexNode&>(*call.callee);
        if (access.object && !ObjectIsTypeValue(access)) pending.push_back(access.object.get());
    }
    for (auto& arg : call.args) pending.push_back(arg.get());
    context.PushExpectedType(nullptr);
    context.callArgumentStack.push_back(std::move(pending));
    // A member access's operands were checked before the arguments.
    const bool calleeChecked =
        call.callee->nodeKind == NodeKind::IndexNode
            ? ResolveIndexNode(static_cast<IndexNode&>(*call.callee), context, &calleeSettled)
            : call.callee->Check(context);
    context.callArgumentStack.pop_back();
    context.PopExpectedType();
    return calleeChecked;
}

// A list of a call's operands, taken from the context's spare lists and given back with its
// room: every call makes one, and the heap is not asked each time.
class OperandList {
public:
    explicit OperandList(CheckContext& context) : context(context) {
        if (context.spareArgumentLists.empty()) return;
        list = std::move(context.spareArgumentLists.back());
        context.spareArgumentLists.pop_back();
    }
    ~OperandList() {
        list.clear();
        context.spareArgumentLists.push_back(std::move(list));
    }
    OperandList(const OperandList&) = delete;
    OperandList& operator=(const OperandList&) = delete;

    std::vector<INode*> list;

private:
    CheckContext& context;
};

// The callee's type becomes the call's, checked against the arguments before it is resolved;
// a type its callee settled is that resolution already (the arguments leave the callee alone),
// and the call reads it in place rather than from a copy of its own.
bool TypeTheCall(FunctionCallNode& call, CheckContext& context, bool calleeSettled) {
    const bpType& calleeType = TypeOf(call.callee.get());
    if (!IsFunctionKind(calleeType.kind) || calleeType.typeArgs.empty()) {
        context.ReportError(&call, "can't call on left node");
        return false;
    }
    if (calleeSettled) {
        call.settledCalleeType = &calleeType;
    } else {
        call.settledCalleeType = nullptr;
        call.calleeType = calleeType;
    }
    const bpType& function = call.CalleeType();
    OperandList operands(context);
    std::vector<INode*>& list = operands.list;
    if (INode* receiver = call.callee->GetReceiver()) {
        const size_t parameters = function.typeArgs.size() - 1;
        if (function.kind != TypeKind::Func && call.args.size() + 1 == parameters) {
            if (function.typeArgs[0].isRef && !TypeOf(receiver).isRef && !MakeReference(*receiver, context))
                return false;
            list.push_back(receiver);
        }
    }
    for (auto& arg : call.args) list.push_back(arg.get());
    if (context.CheckCallArguments(&function, list, &call, false)) {
        const size_t first = list.size() - call.args.size();
        for (size_t i = 0; i < call.args.size(); ++i) BoxImplicitly(call.args[i], &function.typeArgs[first + i]);
    }
    if (!calleeSettled) ResolveType(call.calleeType, context, &call);
    return true;
}

} // namespace

bool CheckCall(INode& node, CheckContext& context) {
    auto& call = static_cast<FunctionCallNode&>(node);
    if (!call.callee) return false;
    bool calleeSettled = false;
    // The list of arguments lies apart from the nodes: it is fetched while the callee is checked.
    __builtin_prefetch(call.args.data());
    if (call.callee->nodeKind == NodeKind::VarNode) {
        auto& name = static_cast<VarNode&>(*call.callee);
        name.isCallee = 1;
        if (!name.Check(context)) {
            name.isCallee = 0;
            return false;
        }
        name.isCallee = 0;
        const bool suspending = name.isSuspending;
        if (name.replacement) {
            std::unique_ptr<INode> replacement = std::move(name.replacement);
            call.writtenCallee = std::move(call.callee);
            call.callee = std::move(replacement);
        }
        if (suspending) MarkSuspendingCall(call, context);
        const bpType& calleeType = TypeOf(call.callee.get());
        if (calleeType.kind == TypeKind::TypeValue) return CheckAsConstruction(call, calleeType, context);
    }
    if (call.callee->nodeKind == NodeKind::IndexNode) {
        auto& access = static_cast<IndexNode&>(*call.callee);
        // The object and the member are checked once, under the call's expected type, for the
        // choice of an overload and the callee's resolution both: in a chain such as 1 + 1 + 1,
        // where each call is the object of the next, a second check doubled the work per level.
        if (!CheckIndexOperands(access, context)) return false;
        FunctionDef* candidate = nullptr;
        if (!PreselectLambdaOverload(call, context, call.args, candidate)) {
            if (!CheckPlainMethodCall(call, access, context, calleeSettled)) return false;
        } else if (!CheckArgumentsFirst(call, candidate, ObjectIsTypeValue(access) ? 0 : 1, context,
                                        calleeSettled)) {
            return false;
        }
    } else if (!CheckArgumentsFirst(call, nullptr, 0, context, calleeSettled)) {
        return false;
    }
    return TypeTheCall(call, context, calleeSettled);
}

bool CheckOverloadValue(INode& node, CheckContext& context) {
    auto& set = static_cast<OverloadNode&>(node);
    if (context.callArgumentStack.empty()) {
        context.ReportError(&set, "could not decide overloaded function");
        return false;
    }
    FunctionDef* chosen = ChooseByPendingArguments(set, context.callArgumentStack.back());
    if (!chosen) {
        context.ReportError(&set, "no overloaded function matches arguments");
        return false;
    }
    set.type = chosen->signature;
    ResolveType(set.type, context, &set);
    set.chosen = chosen;
    return true;
}
