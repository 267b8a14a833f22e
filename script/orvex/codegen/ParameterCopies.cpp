#include "script/orvex/codegen/ParameterCopies.h"

#include <algorithm>
#include <vector>

#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// A name of one of the function's parameters: not a local, a member reached by its bare name, a
// global, a class or an enumeration.
bool NamesAParameter(const VarNode& name) {
    return !name.declaration && !name.localOwner && !name.replacement && !name.global && !name.className &&
           !name.enumDef && name.localIndex >= 0;
}

// A parameter named as it is, not taken by reference.
bool IsPlainParameter(const INode& node) {
    if (node.nodeKind != NodeKind::VarNode) return false;
    const auto& name = static_cast<const VarNode&>(node);
    return NamesAParameter(name) && !name.isRefVariable && !name.wantsReference && !name.writtenWithRef &&
           !name.type.isRef;
}

// A local of the function's own; one stored into or changed in place is named as a reference.
bool IsLocal(const INode& node, bool asPlace = false) {
    if (node.nodeKind != NodeKind::VarNode) return false;
    const auto& name = static_cast<const VarNode&>(node);
    return name.declaration && name.declaration->nodeKind == NodeKind::VarDefNode && !name.replacement &&
           !name.global && (asPlace || (!name.isRefVariable && !name.type.isRef));
}

bool IsConstant(const INode& node) {
    switch (node.nodeKind) {
    case NodeKind::IntNode:
    case NodeKind::Int64Node:
    case NodeKind::BoolNode:
    case NodeKind::CharNode:
    case NodeKind::FloatNode:
    case NodeKind::DoubleNode:
    case NodeKind::NullNode:
        return true;
    case NodeKind::StringNode: // an interpolated part may run anything
        return IsPlainLiteral(node);
    default:
        return false;
    }
}

bool IsClassName(const VarNode& name) {
    return name.className && !name.replacement && !name.declaration && !name.global;
}

bool IsThis(const VarNode& name) {
    return name.symbol == SymThis && name.localIndex == 0 && !name.declaration && !name.localOwner &&
           !name.replacement && !name.global;
}

// A field of a script class (a property's getter would run code), read without taking its place.
bool IsFieldRead(const IndexNode& access) {
    return access.memberByName && access.resolved && access.resolved->nodeKind == NodeKind::VariableDef &&
           !access.wantsReference && !access.wantsStore && !access.writtenWithRef && !access.lambda;
}

// The function's own object, a class named for a static call, or a field of either, read without
// running anything.
bool IsPlainReceiver(const INode& node) {
    if (node.nodeKind == NodeKind::VarNode) {
        const auto& name = static_cast<const VarNode&>(node);
        if (name.replacement) return IsPlainReceiver(*name.replacement);
        return IsClassName(name) || IsThis(name);
    }
    if (node.nodeKind != NodeKind::IndexNode) return false;
    const auto& access = static_cast<const IndexNode&>(node);
    return IsFieldRead(access) && access.object && IsPlainReceiver(*access.object);
}

// The member access a call's callee names, a bare name taken through its replacement.
const IndexNode* CalleeAccess(const INode& callee) {
    const INode* member = &callee;
    if (member->nodeKind == NodeKind::VarNode) member = static_cast<const VarNode&>(callee).replacement.get();
    if (!member || member->nodeKind != NodeKind::IndexNode) return nullptr;
    const auto& access = static_cast<const IndexNode&>(*member);
    if (!access.memberByName || access.isOptional || access.lambda || !access.object || !access.resolved ||
        access.resolved->nodeKind != NodeKind::FunctionDef)
        return nullptr;
    return &access;
}

const FunctionCallNode* OnlyCall(const INode& body) {
    if (body.nodeKind != NodeKind::BlockNode) return nullptr;
    const auto& block = static_cast<const BlockNode&>(body);
    if (block.statements.size() != 1) return nullptr;
    const INode* statement = block.statements[0].get();
    if (statement && statement->nodeKind == NodeKind::ReturnNode) {
        const auto& result = static_cast<const ReturnNode&>(*statement);
        if (result.isYield) return nullptr;
        statement = result.value.get();
    }
    if (!statement || statement->nodeKind != NodeKind::FunctionCallNode) return nullptr;
    return static_cast<const FunctionCallNode*>(statement);
}

// A call of a script function reached without running anything, given parameters as they are and
// constants: the callee copies what it keeps on its entry, before it runs anything.
bool IsStraightCall(const FunctionCallNode& call) {
    if (call.constructorCall || !call.callee) return false;
    const IndexNode* access = CalleeAccess(*call.callee);
    if (!access || !IsPlainReceiver(*access->object)) return false;
    // A native might run scripts before it reads its arguments.
    const auto& called = static_cast<const FunctionDef&>(*access->resolved);
    if (called.nativeAddress != 0 || !called.body) return false;
    for (const auto& arg : call.args)
        if (!arg || !(IsPlainParameter(*arg) || IsConstant(*arg))) return false;
    return true;
}

bool PassesParametersStraightOn(const FunctionDef& function) {
    const FunctionCallNode* call = OnlyCall(*function.body);
    return call && IsStraightCall(*call);
}

// Whether an expression, or a local's definition or assignment, only reads (the blocks, branches
// and loops around them are followed by ReadsBeforeChanges); letThrough is a call taken as a read.
bool OnlyReads(const INode* node, const FunctionCallNode* letThrough = nullptr);

template <class List> bool AllOnlyRead(const List& nodes, const FunctionCallNode* letThrough) {
    for (const auto& node : nodes)
        if (!OnlyReads(node.get(), letThrough)) return false;
    return true;
}

// The natives that compute from their arguments alone: the string comparisons and the hash codes.
bool IsPureNative(const FunctionDef& function, const INode& receiver) {
    static const int16_t eq = InternSymbol("Eq"), neq = InternSymbol("Neq"),
                         hash = InternSymbol("GetHashCode"), array = InternSymbol("Array");
    if (function.symbol == eq || function.symbol == neq) {
        const bpType* type = receiver.GetType();
        return type && type->kind == TypeKind::String && !type->isRef;
    }
    return function.symbol == hash && receiver.nodeKind == NodeKind::VarNode &&
           IsClassName(static_cast<const VarNode&>(receiver)) && function.ownerClass &&
           function.ownerClass->symbol == array;
}

bool OnlyReadsCall(const FunctionCallNode& call, const FunctionCallNode* letThrough) {
    if (&call == letThrough) return true;
    if (call.constructorCall || !call.callee) return false;
    const IndexNode* access = CalleeAccess(*call.callee);
    if (!access) return false;
    const auto& called = static_cast<const FunctionDef&>(*access->resolved);
    const INode& receiver = *access->object;
    if (!AllOnlyRead(call.args, letThrough)) return false;
    if (IsIntrinsic(called)) {
        // An increment or compound assignment changes its receiver in place: a local's only.
        const bool inPlace = !called.params.empty() && called.params[0]->type.isRef;
        return inPlace ? IsLocal(receiver, true) : OnlyReads(&receiver, letThrough);
    }
    return called.nativeAddress != 0 && IsPureNative(called, receiver) && OnlyReads(&receiver, letThrough);
}

// The length of a string, read by the string's own native.
bool IsStringLength(const IndexNode& access) {
    static const int16_t length = InternSymbol("Len");
    if (!access.memberByName || !access.resolved || access.resolved->nodeKind != NodeKind::FieldDef ||
        access.wantsReference || access.wantsStore || access.writtenWithRef)
        return false;
    const auto& property = static_cast<const FieldDef&>(*access.resolved);
    const bpType* type = access.object->GetType();
    const bool native = property.nativeGetter || (property.getter && property.getter->nativeAddress != 0);
    return property.symbol == length && native && type && type->kind == TypeKind::String;
}

bool OnlyReadsAccess(const IndexNode& access, const FunctionCallNode* letThrough) {
    if (!access.object || !OnlyReads(access.object.get(), letThrough)) return false;
    if (IsFieldRead(access) || IsStringLength(access)) return true;
    // An element or the length of a built-in array; another class's index runs its own code.
    const bool ofArray = access.resolved && access.resolved->nodeKind == NodeKind::ClassDef &&
                         static_cast<const ClassDef*>(access.resolved)->isArrayClass;
    if (!ofArray || access.wantsReference || access.wantsStore || access.writtenWithRef || access.lambda)
        return false;
    return access.memberByName || OnlyReads(access.member.get(), letThrough);
}

bool OnlyReads(const INode* node, const FunctionCallNode* letThrough) {
    if (!node) return true;
    if (IsConstant(*node)) return true;
    switch (node->nodeKind) {
    case NodeKind::VarDefNode: {
        // A struct local may be assigned through its class's own Assign.
        const auto* local = static_cast<const VarDefNode*>(node);
        const bpType* type = local->GetType();
        return type && !IsStructValue(*type) && OnlyReads(local->init.get(), letThrough);
    }
    case NodeKind::AssignNode: {
        const auto* store = static_cast<const AssignNode*>(node);
        const bpType* type = store->target ? store->target->GetType() : nullptr;
        return store->target && IsLocal(*store->target, true) && type && !IsStructValue(*type) &&
               OnlyReads(store->value.get(), letThrough);
    }
    case NodeKind::TernaryNode: {
        const auto* choice = static_cast<const TernaryNode*>(node);
        return OnlyReads(choice->condition.get(), letThrough) &&
               OnlyReads(choice->whenTrue.get(), letThrough) &&
               OnlyReads(choice->whenFalse.get(), letThrough);
    }
    case NodeKind::VarNode: {
        const auto* name = static_cast<const VarNode*>(node);
        if (name->replacement) return OnlyReads(name->replacement.get(), letThrough);
        return IsPlainParameter(*name) || IsLocal(*name) || IsThis(*name) || IsClassName(*name);
    }
    case NodeKind::IndexNode:
        return OnlyReadsAccess(*static_cast<const IndexNode*>(node), letThrough);
    case NodeKind::FunctionCallNode:
        return OnlyReadsCall(*static_cast<const FunctionCallNode*>(node), letThrough);
    default:
        return false;
    }
}

// A field or a built-in array element, of an object or element found by reads alone, taken as a
// place to store into.
bool IsPlainPlace(const IndexNode& place) {
    if (!place.object || place.lambda || place.writtenWithRef || !place.resolved) return false;
    const INode& object = *place.object;
    if (!(object.nodeKind == NodeKind::IndexNode && IsPlainPlace(static_cast<const IndexNode&>(object))) &&
        !OnlyReads(&object))
        return false;
    if (place.memberByName) return place.resolved->nodeKind == NodeKind::VariableDef;
    return IsArrayElementAccess(place) && OnlyReads(place.member.get());
}

// A string parameter stored as it is into a plain place: the parameter is read before the store
// changes anything (a string's assignment is the runtime's own).
bool StoresAParameter(const INode& node) {
    if (node.nodeKind != NodeKind::AssignNode) return false;
    const auto& store = static_cast<const AssignNode&>(node);
    return store.value && IsPlainParameter(*store.value) &&
           IsStringValue(static_cast<const VarNode&>(*store.value).type) && store.target &&
           store.target->nodeKind == NodeKind::IndexNode &&
           IsPlainPlace(static_cast<const IndexNode&>(*store.target));
}

// How many times the node reads a string or struct parameter (a nested function or a capture
// counts as a read, as it might).
size_t ParameterReads(const INode& node) {
    size_t reads = 0;
    const_cast<INode&>(node).Walk(nullptr, [&reads](INode*, INode* inner) {
        if (!inner) return;
        switch (inner->nodeKind) {
        case NodeKind::VarNode: {
            const auto& name = static_cast<const VarNode&>(*inner);
            reads += NamesAParameter(name) && !IsThis(name) && IsInlineValue(name.type);
            break;
        }
        case NodeKind::FunctionNode:
        case NodeKind::NewClassNode:
        case NodeKind::bpCapture:
        case NodeKind::TokenStreamNode:
            ++reads;
            break;
        case NodeKind::IndexNode:
            reads += static_cast<const IndexNode&>(*inner).lambda != nullptr;
            break;
        default:
            break;
        }
    });
    return reads;
}

// The one call of a script function passing on parameters in a statement that otherwise only
// reads; null when there is none.
const FunctionCallNode* OneStraightCall(const INode& statement) {
    const FunctionCallNode* found = nullptr;
    size_t calls = 0;
    const_cast<INode&>(statement).Walk(nullptr, [&](INode*, INode* inner) {
        if (!inner || inner->nodeKind != NodeKind::FunctionCallNode) return;
        const auto& call = static_cast<const FunctionCallNode&>(*inner);
        if (IsStraightCall(call)) found = &call, ++calls;
    });
    return calls == 1 && OnlyReads(&statement, found) ? found : nullptr;
}

// Follows the ways through a body, knowing on each whether something may have changed memory
// (stored, released, called a function): past such a point no parameter may be read, since what
// it names may have changed or gone.
class ReadsBeforeChanges {
public:
    bool Body(const INode& body) {
        Way way;
        return Statement(&body, way);
    }

private:
    struct Way {
        bool live = true;     // not past a return, break or continue
        bool changed = false; // something may have changed memory
    };
    struct Loop {
        bool continued = false;
        bool changedRound = false; // a continue after a change
        bool changedOut = false;   // a break after a change
    };
    std::vector<Loop*> loops_;

    // An expression, or a statement that is not a block, a branch, a loop, a return, a break or a
    // continue.
    bool Expression(const INode* node, Way& way) {
        if (!node) return true;
        if (OnlyReads(node)) return !way.changed || ParameterReads(*node) == 0;
        if (!way.changed && StoresAParameter(*node)) {
            way.changed = true;
            return true;
        }
        const size_t parameterReads = ParameterReads(*node);
        if (parameterReads != 0) {
            // A change reads no parameter, unless it is one call passing them on, read nowhere else
            // in the statement, before anything has changed.
            const FunctionCallNode* call = way.changed ? nullptr : OneStraightCall(*node);
            if (!call || ParameterReads(*call) != parameterReads) return false;
        }
        way.changed = true;
        return true;
    }

    bool Statement(const INode* node, Way& way) {
        if (!node || !way.live) return true;
        switch (node->nodeKind) {
        case NodeKind::BlockNode:
            for (const auto& statement : static_cast<const BlockNode*>(node)->statements)
                if (!Statement(statement.get(), way)) return false;
            return true;
        case NodeKind::ReturnNode: {
            const auto* result = static_cast<const ReturnNode*>(node);
            if (result->isYield || !Expression(result->value.get(), way)) return false;
            way.live = false;
            return true;
        }
        case NodeKind::BranchNode: {
            const auto* branch = static_cast<const BranchNode*>(node);
            if (!Expression(branch->condition.get(), way)) return false;
            Way then = way, otherwise = way;
            if (!Statement(branch->thenBlock.get(), then) || !Statement(branch->elseBlock.get(), otherwise))
                return false;
            way.live = then.live || otherwise.live;
            way.changed = (then.live && then.changed) || (otherwise.live && otherwise.changed);
            return true;
        }
        case NodeKind::WhileNode: {
            const auto* loop = static_cast<const WhileNode*>(node);
            return Repeated(loop->condition.get(), loop->body.get(), nullptr, loop->isDoWhile, way);
        }
        case NodeKind::ForNode: {
            const auto* loop = static_cast<const ForNode*>(node);
            for (const auto& start : loop->init)
                if (!Statement(start.get(), way)) return false;
            return Repeated(loop->condition.get(), loop->body.get(), loop->step.get(), false, way);
        }
        case NodeKind::BreakNode:
        case NodeKind::ContinueNode: {
            if (loops_.empty()) return false;
            Loop& loop = *loops_.back();
            if (node->nodeKind == NodeKind::BreakNode) {
                loop.changedOut = loop.changedOut || way.changed;
            } else {
                loop.continued = true;
                loop.changedRound = loop.changedRound || way.changed;
            }
            way.live = false;
            return true;
        }
        default:
            return Expression(node, way);
        }
    }

    // A loop's turns: when one may come round after a change, the turns are followed again as
    // coming after one.
    bool Repeated(const INode* condition, const INode* body, const INode* step, bool bodyFirst, Way& way) {
        bool changedOnEntry = way.changed;
        for (;;) {
            Loop loop;
            loops_.push_back(&loop);
            Way turn{true, changedOnEntry};
            bool followed = bodyFirst || Expression(condition, turn);
            followed = followed && Statement(body, turn);
            const bool comesRound = turn.live || loop.continued;
            Way round{true, (turn.live && turn.changed) || loop.changedRound};
            if (followed && comesRound) followed = Expression(step, round) && Expression(condition, round);
            loops_.pop_back();
            if (!followed) return false;
            if (comesRound && round.changed && !changedOnEntry) {
                changedOnEntry = true;
                continue;
            }
            way.live = true;
            way.changed = changedOnEntry || (comesRound && round.changed) || loop.changedOut;
            return true;
        }
    }
};

} // namespace

bool CopiesItsArguments(const FunctionDef& function) {
    const bool anyToCopy = std::any_of(function.params.begin(), function.params.end(), [](const auto& param) {
        return param && param->symbol != SymThis && IsInlineValue(param->type);
    });
    if (!anyToCopy || function.role != RoleFunction || !function.body || function.hasStates ||
        function.stateMachine || function.isLowered || !function.initializers.empty())
        return true;
    if (PassesParametersStraightOn(function)) return false;
    return ReturnsInMemory(function.returnType) || !ReadsBeforeChanges().Body(*function.body);
}
