// Assignment, the conditional expression, "??", ranges and the type tests "is" and "as". The
// arithmetic and comparison operators are member calls and checked as such.
#include "script/orvex/check/CheckFunctions.h"
#include "script/orvex/check/ImplicitBoxing.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// A null node and a node whose check left no type both read as VoidType, so the checks below can
// look at kind and classDef without a null test.
const bpType& TypeOf(const INode* node) {
    const bpType* type = node ? node->GetType() : nullptr;
    return type ? *type : VoidType;
}

// An index that resolved to a FieldDef is a property access; one that resolved to a FunctionDef is
// not.
bool IsPropertyAccess(const INode* node) {
    return node && node->nodeKind == NodeKind::IndexNode && static_cast<const IndexNode*>(node)->resolved &&
           static_cast<const IndexNode*>(node)->resolved->nodeKind == NodeKind::FieldDef;
}

bool IsObjectClass(const bpType& type) { return type.kind == TypeKind::Class && type.symbol == SymObject; }

// Values an object holds in a box: addresses too, which are no objects themselves.
bool IsBoxable(TypeKind kind) { return IsValueKind(kind) || kind == TypeKind::IntPtr; }

// Whatever can be stored into a target of this kind needs the class's "Assign". A range is plain
// data, copied as it is.
bool NeedsAssignMember(TypeKind kind) {
    switch (kind) {
    case TypeKind::String:
    case TypeKind::Class:
    case TypeKind::Struct:
    case TypeKind::Array:
    case TypeKind::Func: return true;
    default: return false;
    }
}

// Marks the target so that its second check yields a place to store into.
bool PrepareTarget(INode& target, CheckContext& context) {
    // The first check finds out what the target names, and the mark depends on that answer.
    // CheckAssignment then checks the target again with the mark in place, so both checks are
    // needed and in this order.
    if (target.nodeKind == NodeKind::IndexNode) {
        auto& index = static_cast<IndexNode&>(target);
        if (!index.Check(context)) return false;
        if (IsPropertyAccess(&index)) return true;
        const bpType& objectType = TypeOf(index.object.get());
        ClassDef* cls = objectType.classDef;
        // A class instance is marked only if it has a "Refindex" member. Without one the node
        // stays unmarked and can still be stored into through the function the index resolves to.
        if (index.memberByName || objectType.kind == TypeKind::Array ||
            (cls && FindMember(cls, InternSymbol("Refindex"), &context)))
            index.wantsReference = 1;
    } else if (target.nodeKind == NodeKind::VarNode) {
        auto& name = static_cast<VarNode&>(target);
        if (!name.Check(context)) return false;
        // A bare name may have been replaced by a property access during its check; that case
        // stays unmarked, as it does for an index.
        if (!IsPropertyAccess(name.replacement.get())) name.wantsReference = 1;
    }
    return true;
}

} // namespace

// The target is settled before the value, because its type serves as the expected type while the
// value is checked and as the goal of the conversion afterwards.
bool CheckAssignment(INode& node, CheckContext& context) {
    auto& assign = static_cast<AssignNode&>(node);
    if (!assign.target || !assign.value) return false;
    INode& target = *assign.target;
    if (!PrepareTarget(target, context)) return false;
    if (!target.Check(context) || !target.CheckReference(context, false)) return false;
    // When the index resolves to a member function, that function takes the place of "Assign", so
    // the member lookup further down is skipped.
    const bool indexStore = target.nodeKind == NodeKind::IndexNode && static_cast<IndexNode&>(target).resolved &&
                            static_cast<IndexNode&>(target).resolved->nodeKind == NodeKind::FunctionDef;
    // A copy is taken so that the reference flag can be cleared without touching the target node:
    // the value has to fit the type stored, not a reference to it.
    bpType type = TypeOf(&target);
    type.isRef = 0;
    context.PushExpectedType(&type);
    const bool valueChecked = assign.value->Check(context);
    // The pop comes before the failure return, so a value that fails its check cannot leave its
    // expected type on the context.
    context.PopExpectedType();
    if (!valueChecked) return false;
    // Boxing follows only an accepted conversion.
    if (context.CheckConversion(&type, &TypeOf(assign.value.get()), &assign, false))
        BoxImplicitly(assign.value, &type);
    // An int target ends here with assignMember untouched, while a string or array target goes on
    // to look for "Assign".
    if (indexStore || !NeedsAssignMember(type.kind)) return true;
    if (!target.Check(context)) return false;
    assign.assignMember = type.classDef ? FindMember(type.classDef, InternSymbol("Assign"), &context) : nullptr;
    if (!assign.assignMember) context.ReportError(&assign, "left has no assign operator");
    return true;
}

// The true branch sets the type: in "c ? 1 : x" it is x that must convert to the type of 1, not
// the other way round. All three operands are checked before their types are compared.
bool CheckTernary(INode& node, CheckContext& context) {
    auto& ternary = static_cast<TernaryNode&>(node);
    if (!ternary.condition || !ternary.whenTrue || !ternary.whenFalse) return false;
    if (!ternary.condition->Check(context) || !ternary.whenTrue->Check(context) || !ternary.whenFalse->Check(context))
        return false;
    context.CheckConversion(&BoolType, &TypeOf(ternary.condition.get()), ternary.condition.get(), false);
    context.CheckConversion(&TypeOf(ternary.whenTrue.get()), &TypeOf(ternary.whenFalse.get()), ternary.whenFalse.get(),
                            false);
    return true;
}

bool CheckNullCoalescing(INode& node, CheckContext& context) {
    auto& opt = static_cast<OptNode&>(node);
    if (!opt.left || !opt.right || !opt.left->Check(context) || !opt.right->Check(context)) return false;
    const bpType& left = TypeOf(opt.left.get());
    context.CheckConversion(&left, &NullType, opt.right.get(), false);
    // The lookup of "Eq" needs a class to search, so a left side without one ends the check with
    // an error.
    if (!left.classDef) {
        context.ReportError(&opt, "node has no class");
        return false;
    }
    opt.eqMember = FindMember(left.classDef, InternSymbol("Eq"), &context);
    context.CheckConversion(&left, &TypeOf(opt.right.get()), opt.right.get(), false);
    return true;
}

// Either end may be absent, as in an open range, and an absent end is skipped in both passes. The
// ends that are present are checked with int expected and then converted to int.
bool CheckRange(INode& node, CheckContext& context) {
    auto& range = static_cast<RangeNode&>(node);
    context.PushExpectedType(&IntType);
    if (range.to) range.to->Check(context);
    if (range.from) range.from->Check(context);
    context.PopExpectedType();
    if (range.from) context.CheckConversion(&IntType, &TypeOf(range.from.get()), range.from.get(), false);
    if (range.to) context.CheckConversion(&IntType, &TypeOf(range.to.get()), range.to.get(), false);
    range.type = bpType(TypeKind::Range);
    ResolveType(range.type, context, &range);
    return true;
}

// The order of the cases matters: reference kinds first, then a boxed value tested against a value
// type, then a type value. A pair that fits none of them is an error.
bool CheckTypeTest(INode& node, CheckContext& context) {
    auto& test = static_cast<IsNode&>(node);
    if (test.symbol) context.DeclareName(&test, test.symbol);
    if (test.init) test.init->Check(context);
    if (test.type) ResolveType(*test.type, context, &test);
    const bpType& value = TypeOf(test.init.get());
    const bpType& tested = test.type ? *test.type : VoidType;
    // The two classes are not compared here, so testing one class against an unrelated one passes
    // this check. Func is left out although it may count as a reference kind.
    if ((value.kind == TypeKind::Class || value.kind == TypeKind::Array) && IsRefCountedKind(tested.kind) &&
        tested.kind != TypeKind::Func)
        return true;
    // For "o is int" with o declared as the object class, the node is marked as unboxing and
    // carries the runtime type of int.
    if (IsBoxable(tested.kind) && IsObjectClass(value)) {
        test.isUnboxing = 1;
        test.runtimeType = GetRuntimeTypeInfo(tested);
        return true;
    }
    if (value.kind == TypeKind::TypeValue) return true;
    context.ReportError(&test, "cannot check unrelated types");
    return false;
}

bool CheckConversionNode(INode& node, CheckContext& context) {
    auto& as = static_cast<AsNode&>(node);
    if (as.symbol) context.DeclareName(&as, as.symbol);
    // The target type must be resolved first, because the operand is checked with it as the
    // expected type.
    if (!as.type || !ResolveType(*as.type, context, &as)) return false;
    const bpType& target = *as.type;
    context.PushExpectedType(&target);
    const bool checked = as.init && as.init->Check(context);
    context.PopExpectedType();
    if (!checked) return false;
    const bpType& value = TypeOf(as.init.get());
    const bool valueCounted = IsRefCountedKind(value.kind) && value.kind != TypeKind::Func;
    if (valueCounted && IsRefCountedKind(target.kind) && target.kind != TypeKind::Func) return true;
    if (value.kind == TypeKind::IntPtr && target.kind == TypeKind::FuncPtr) return true;
    // Boxing records the type of the value, as that is what goes into the box; unboxing below
    // records the target, as that is what must come out. For an int cast to object and back, both
    // are int.
    if (IsBoxable(value.kind) && IsObjectClass(target)) {
        as.isBoxing = 1;
        as.runtimeType = GetRuntimeTypeInfo(value);
        return true;
    }
    if (IsBoxable(target.kind) && IsObjectClass(value)) {
        as.isUnboxing = 1;
        as.runtimeType = GetRuntimeTypeInfo(target);
        return true;
    }
    // Reached when the cases above do not apply; the target class goes in as the first argument
    // and the value's class as the second.
    if (target.classDef && value.classDef && CheckContext::IsSubclassOf(target.classDef, value.classDef)) return true;
    context.ReportError(&as, "types cannot be coerced");
    return false;
}
