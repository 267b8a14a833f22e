// Statement checks. Every loop and switch brackets itself on the construct stack so that the
// break, continue and return inside find their targets; every scope opened is closed again.
#include "script/orvex/check/StatementChecks.h"
#include "script/orvex/check/ImplicitBoxing.h"

#include "script/orvex/check/TypeTestOutcome.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/NodePrefetch.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// A node without a type counts as void, so callers can read the kind or take the address without a
// null test. The result refers to the node's own type or to the shared VoidType, never to a
// temporary.
const bpType& TypeOf(const INode& node) {
    const bpType* type = node.GetType();
    return type ? *type : VoidType;
}

// Checks a block in a non-frame scope of its own; the result is not looked at.
void CheckInScope(INode* block, CheckContext& context) {
    // A missing block, such as an absent else or default, passes silently. For a present one the
    // scope is left even when its check fails, so callers never have to unwind it.
    if (!block) return;
    context.EnterScope(false);
    block->Check(context);
    context.LeaveScope();
}

// yield return and yield break make the innermost function a state machine, across loops,
// switches and function literals.
void MarkHasStates(CheckContext& context) {
    // Walks from the top of the construct stack down and stops at the first function, so an outer
    // function is not marked for a yield in an inner one. Null entries are skipped, and with no
    // function on the stack nothing happens.
    for (auto it = context.constructStack.rbegin(); it != context.constructStack.rend(); ++it) {
        if (*it && (*it)->nodeKind == NodeKind::FunctionDef) {
            static_cast<FunctionDef*>(*it)->hasStates = 1;
            return;
        }
    }
}

void CheckCondition(INode& condition, CheckContext& context) {
    context.CheckConversion(&BoolType, &TypeOf(condition), &condition, false);
}

// The enumerator protocol: GetEnumerator, then MoveNext and Current of the enumerator class.
bool ChooseEnumerator(ForeachNode& loop, ClassDef* cls, CheckContext& context) {
    // Both later members are cleared before the search, so a false result never leaves members of
    // an earlier attempt behind. The last type argument of GetEnumerator's type is taken as its
    // result, and that result's class is where MoveNext and Current are looked up.
    loop.getEnumeratorMember = FindMember(cls, SymGetEnumerator, &context);
    loop.moveNextMember = nullptr;
    loop.currentMember = nullptr;
    const bpType* getType = loop.getEnumeratorMember ? loop.getEnumeratorMember->GetType() : nullptr;
    if (getType && !getType->typeArgs.empty()) {
        ClassDef* enumerator = getType->typeArgs.back().classDef;
        if (enumerator) {
            loop.moveNextMember = FindMember(enumerator, SymMoveNext, &context);
            loop.currentMember = FindMember(enumerator, SymCurrent, &context);
        }
    }
    if (loop.moveNextMember && loop.currentMember && loop.currentMember->nodeKind == NodeKind::FieldDef) {
        loop.variableType = static_cast<FieldDef*>(loop.currentMember)->type;
        // The type is resolved in place before the variable is declared, and the declaration gets
        // the address of the loop node's field, not of a local copy.
        ResolveType(loop.variableType, context, &loop);
        context.DeclareLoopVariable(&loop.variableType, &loop, loop.variable);
    }
    return loop.moveNextMember && loop.currentMember;
}

// The indexed protocol: Len and an Index taking an int.
void ChooseIndexer(ForeachNode& loop, ClassDef* cls, CheckContext& context) {
    loop.lenMember = FindMember(cls, InternSymbol("Len"), &context);
    loop.indexMember = FindMember(cls, InternSymbol("Index"), &context);
    if (loop.indexMember && loop.indexMember->nodeKind == NodeKind::OverloadNode) {
        // Index is overloaded, so the overload is chosen as if it were called with an int. A
        // literal 0 on the stack stands in for the index and is used just for this choice. If the
        // first overload is not static, the collection goes in front as the receiver, giving
        // (collection, 0) instead of (0). The first overload decides this for the whole set.
        auto& set = static_cast<OverloadNode&>(*loop.indexMember);
        IntNode index(0, loop.collection->span);
        std::vector<INode*> args;
        if (!set.functions.empty() && !set.functions.front()->isStatic) args.push_back(loop.collection.get());
        args.push_back(&index);
        loop.indexMember = ChooseByArguments(set, args);
    }
    if (loop.lenMember && loop.indexMember && loop.indexMember->nodeKind == NodeKind::FunctionDef) {
        const bpType* indexType = loop.indexMember->GetType();
        // As with GetEnumerator, the last type argument of the method's type is its result; here
        // it becomes the type of the loop variable. Without type arguments the variable is void.
        loop.variableType = indexType && !indexType->typeArgs.empty() ? indexType->typeArgs.back() : VoidType;
        ResolveType(loop.variableType, context, &loop);
        context.DeclareLoopVariable(&loop.variableType, &loop, loop.variable);
        return;
    }
    context.ReportError(loop.collection.get(), "can't enumerate: no Len or no IndexInt member");
}

// Picks how the loop steps through its collection and declares the loop variable to match. The
// collection must already be checked, since its type's kind makes the choice.
void ChooseProtocol(ForeachNode& loop, CheckContext& context) {
    const bpType& collection = TypeOf(*loop.collection);
    loop.variableType = collection;
    switch (collection.kind) {
    case TypeKind::Range:
        loop.variableType = IntType;
        context.DeclareLoopVariable(&IntType, &loop, loop.variable);
        return;
    case TypeKind::Array: {
        // The array class knows its element type best; the first type argument is the fallback
        // when no class is attached, and void the last resort.
        const ClassDef* cls = collection.classDef;
        const bpType* element = cls ? &cls->elementType : nullptr;
        if (!element && !collection.typeArgs.empty()) element = &collection.typeArgs[0];
        context.DeclareLoopVariable(element ? element : &VoidType, &loop, loop.variable);
        return;
    }
    case TypeKind::String:
    case TypeKind::Class:
    case TypeKind::TypeValue:
        // The enumerator protocol has precedence: a class offering both GetEnumerator and Len with
        // Index is enumerated, and the indexed members are not even looked up.
        if (!ChooseEnumerator(loop, collection.classDef, context))
            ChooseIndexer(loop, collection.classDef, context);
        return;
    default:
        context.ReportError(loop.collection.get(), "can't enumerate");
    }
}

// A case label must be written out: a literal of the switch's type, or an entry of its enum.
bool IsConstantCase(const INode& value, TypeKind switchKind) {
    // Works on checked labels, because an enum entry is recognised by what its access resolved to.
    // With an int switch, 3 and a character literal both pass, while a variable holding 3 does
    // not.
    switch (switchKind) {
    case TypeKind::Int:
        return value.nodeKind == NodeKind::IntNode || value.nodeKind == NodeKind::CharNode;
    case TypeKind::String:
        return value.nodeKind == NodeKind::StringNode;
    case TypeKind::Enum: {
        const INode* access = &value;
        // An entry written by its bare name is a VarNode whose replacement holds the real access.
        // Either way the access must be an IndexNode resolved to an integer, which rules out a
        // variable of the enum type.
        if (value.nodeKind == NodeKind::VarNode)
            access = static_cast<const VarNode&>(value).replacement.get();
        if (!access || access->nodeKind != NodeKind::IndexNode) return false;
        const INode* resolved = static_cast<const IndexNode*>(access)->resolved;
        return resolved && resolved->nodeKind == NodeKind::IntNode;
    }
    default:
        return false;
    }
}

// The value of "default"(T) by the kind of T; null for the kinds without one.
std::unique_ptr<INode> DefaultValue(const bpType& type, const SourceSpan& span) {
    // The node returned is unchecked; CheckDefault checks it. An enum gets 0 whether or not it has
    // an entry of that value.
    switch (type.kind) {
    case TypeKind::Bool:
        return std::make_unique<BoolNode>(false, span);
    case TypeKind::Int:
    case TypeKind::Enum:
        return std::make_unique<IntNode>(0, span);
    case TypeKind::Char:
        return std::make_unique<CharNode>(span);
    case TypeKind::Float:
        return std::make_unique<FloatNode>(span);
    case TypeKind::Double:
        return std::make_unique<DoubleNode>(span);
    case TypeKind::Long:
        return std::make_unique<Int64Node>(span);
    case TypeKind::String:
    case TypeKind::Struct:
    case TypeKind::Range: {
        // Strings, structs and ranges have no literal for their default, so the value is an object
        // creation of that type without arguments.
        auto made = std::make_unique<NewNode>(span);
        made->type = type;
        return made;
    }
    case TypeKind::Class:
    case TypeKind::Array:
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::Func:
    case TypeKind::IntPtr:
        return std::make_unique<NullNode>(span);
    default:
        return nullptr;
    }
}

} // namespace

bool CheckBlock(INode& node, CheckContext& context) {
    const auto& statements = static_cast<BlockNode&>(node).statements;
    // The first statement whose check fails ends the block, and the ones after it are not checked.
    // An expression that checks but is no statement merely reports an error, and checking goes on.
    // Empty entries are skipped.
    for (size_t i = 0; i < statements.size(); ++i) {
        INode* statement = statements[i].get();
        // The next statement's nodes (when they are few) arrive while this one is checked.
        if (i + 1 < statements.size() && statement && statements[i + 1])
            PrefetchBetween(statement, statements[i + 1].get(), 2048);
        if (!statement) continue;
        if (!statement->Check(context)) return false;
        if (!statement->isStatement) context.ReportError(statement, "statement is not executable");
    }
    return true;
}

bool CheckWhile(INode& node, CheckContext& context) {
    auto& loop = static_cast<WhileNode&>(node);
    if (!loop.condition) return false;
    // Pushed before the body is checked, because break and continue inside look for their target
    // on this stack.
    context.constructStack.push_back(&loop);
    loop.condition->Check(context);
    CheckInScope(loop.body.get(), context);
    context.constructStack.pop_back();
    return true;
}

bool CheckBreak(INode& node, CheckContext& context) {
    auto& statement = static_cast<BreakNode&>(node);
    // A yield break ends the function's sequence rather than a loop, so it gets no target and
    // marks the function instead.
    if (statement.isYield)
        MarkHasStates(context);
    else
        statement.target = context.FindBreakTarget(&statement);
    return true;
}

bool CheckContinue(INode& node, CheckContext& context) {
    auto& statement = static_cast<ContinueNode&>(node);
    statement.target = context.FindContinueTarget(&statement);
    return true;
}

bool CheckReturnStatement(INode& node, CheckContext& context) {
    auto& statement = static_cast<ReturnNode&>(node);
    if (statement.value) {
        // The value takes its type from the function's result where it can (a number where a
        // float is returned, a literal or a method where a Func is, "new()").
        const bpType* expected = context.ExpectedReturnType();
        // A null entry is pushed when there is no useful expectation, so that the pop below always
        // has its match and an outer expected type does not reach this value.
        context.PushExpectedType(expected && expected->kind != TypeKind::Void ? expected : nullptr);
        const bool checked = statement.value->Check(context);
        context.PopExpectedType();
        if (!checked) return false;
    }
    if (statement.isYield) MarkHasStates(context);
    // A return without a value is compared as void. Boxing comes after the comparison has accepted
    // the value's own type, since the comparison needs the type before boxing.
    if (context.CheckReturn(&statement, statement.value ? &TypeOf(*statement.value) : &VoidType))
        BoxImplicitly(statement.value, context.ExpectedReturnType());
    return true;
}

bool CheckBranch(INode& node, CheckContext& context) {
    auto& branch = static_cast<BranchNode&>(node);
    if (!branch.condition) return false;
    branch.condition->Check(context);
    // The condition has to be checked first, as the outcome is read from its types. If the value's
    // class derives from the tested one, the outcome is True and just the then block is checked;
    // for unrelated classes it is just the else block. The skipped block may therefore hold code
    // that would not check for these types.
    if (branch.condition->nodeKind == NodeKind::IsNode) {
        const TypeTestOutcome outcome = StaticTypeTestOutcome(static_cast<IsNode&>(*branch.condition));
        if (outcome != TypeTestOutcome::Undecided) {
            CheckInScope(outcome == TypeTestOutcome::True ? branch.thenBlock.get() : branch.elseBlock.get(),
                         context);
            return true;
        }
    }
    CheckInScope(branch.thenBlock.get(), context);
    CheckInScope(branch.elseBlock.get(), context);
    CheckCondition(*branch.condition, context);
    return true;
}

bool CheckFor(INode& node, CheckContext& context) {
    auto& loop = static_cast<ForNode&>(node);
    context.constructStack.push_back(&loop);
    // This scope holds what the init statements declare, so that the condition, the step and the
    // body see it and the code after the loop does not. The body gets another scope nested in it.
    context.EnterScope(false);
    bool headChecked = true;
    // After the first failure in the head the remaining parts are skipped, as they may depend on a
    // declaration that did not succeed.
    for (auto& statement : loop.init)
        if (headChecked && statement) headChecked = statement->Check(context);
    if (headChecked && loop.condition) headChecked = loop.condition->Check(context);
    if (headChecked && loop.step) headChecked = loop.step->Check(context);
    if (!headChecked) {
        context.LeaveScope();
        context.constructStack.pop_back();
        return false;
    }
    // A loop without a condition is allowed, and then there is nothing to convert to bool.
    if (loop.condition) CheckCondition(*loop.condition, context);
    CheckInScope(loop.body.get(), context);
    context.LeaveScope();
    context.constructStack.pop_back();
    return true;
}

bool CheckForeach(INode& node, CheckContext& context) {
    auto& loop = static_cast<ForeachNode&>(node);
    // The collection is checked before the loop is on the construct stack and before its variable
    // exists, so it can't refer to either. Failing here leaves the stack as it was.
    if (!loop.collection || !loop.collection->Check(context)) return false;
    context.constructStack.push_back(&loop);
    ChooseProtocol(loop, context);
    CheckInScope(loop.body.get(), context);
    // The loop variable was declared in the scope around the loop and lives only for the loop.
    context.UndeclareLocal(loop.variable);
    context.constructStack.pop_back();
    return true;
}

bool CheckSwitch(INode& node, CheckContext& context) {
    auto& statement = static_cast<SwitchNode&>(node);
    context.constructStack.push_back(&statement);
    if (!statement.value) context.ReportError(&statement, "requires a value");
    if (!statement.value || !statement.value->Check(context)) {
        context.constructStack.pop_back();
        return false;
    }
    // Points at the type held by the value node, or at VoidType, so it depends on that node
    // staying in place.
    statement.valueType = &TypeOf(*statement.value);
    const TypeKind kind = statement.valueType->kind;
    if (kind != TypeKind::Int && kind != TypeKind::Enum && kind != TypeKind::String)
        context.ReportError(
            statement.value.get(),
            CheckContext::FormatDiagnostic("can't switch on type %s", statement.valueType->ToString(false)));
    // Labels are all checked before the first body. A label that fails its check ends the switch
    // early and has to pop the construct; a wrong type or a calculated value is reported and
    // checking continues.
    for (auto& values : statement.caseValues) {
        for (auto& value : values) {
            // An empty label has no node to point at, so the error is placed on the switch.
            if (!value) {
                context.ReportError(&statement, "case requires a value");
                continue;
            }
            if (!value->Check(context)) {
                context.constructStack.pop_back();
                return false;
            }
            context.CheckConversion(statement.valueType, &TypeOf(*value), value.get(), false);
            if (!IsConstantCase(*value, kind))
                context.ReportError(value.get(), "switch value must not be calculated");
        }
    }
    // Each body has its own scope, so a variable declared in one case is unknown in the next.
    for (auto& body : statement.caseBodies)
        CheckInScope(body.get(), context);
    CheckInScope(statement.defaultBody.get(), context);
    context.constructStack.pop_back();
    return true;
}

bool CheckDefault(INode& node, CheckContext& context) {
    auto& expression = static_cast<DefaultNode&>(node);
    // The type must be resolved before its kind is read to build the value. A kind without a
    // default leaves the value null and still passes.
    ResolveType(expression.type, context, &expression);
    expression.value = DefaultValue(expression.type, expression.span);
    return expression.value ? expression.value->Check(context) : true;
}
