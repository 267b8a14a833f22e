// The static outcome of a type test.
#include "script/orvex/check/TypeTestOutcome.h"

#include <algorithm>

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"

namespace {

// Listed by the class or by one of its bases.
bool Implements(const ClassDef* cls, const ClassDef* interface) {
    for (; cls; cls = cls->baseClass)
        if (std::find(cls->interfaces.begin(), cls->interfaces.end(), interface) != cls->interfaces.end())
            return true;
    return false;
}

bool BaseChainReaches(const ClassDef* cls, const ClassDef* target) {
    return cls->baseClass && CheckContext::IsSubclassOf(target, cls->baseClass);
}

} // namespace

TypeTestOutcome StaticTypeTestOutcome(const IsNode& test) {
    // Whether an object is a box of a value type is only known when the code runs.
    if (test.isUnboxing) return TypeTestOutcome::Undecided;
    const ClassDef* tested = test.type ? test.type->classDef : nullptr;
    const bpType* valueType = test.init ? test.init->GetType() : nullptr;
    const ClassDef* value = valueType ? valueType->classDef : nullptr;
    if (!tested || !value) return TypeTestOutcome::False;
    if (value == tested || Implements(value, tested) || BaseChainReaches(value, tested))
        return TypeTestOutcome::True;
    if (!Implements(tested, value) && !BaseChainReaches(tested, value)) return TypeTestOutcome::False;
    // The tested class derives from the value's: only a class used as a value is known now.
    if (valueType->kind == TypeKind::TypeValue)
        return value == tested ? TypeTestOutcome::True : TypeTestOutcome::False;
    return TypeTestOutcome::Undecided;
}
