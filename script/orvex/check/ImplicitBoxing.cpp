/*
 * Replaces a closure or address value with a boxing conversion that owns it when object is
 * expected, and leaves any other value untouched.
 */
#include "script/orvex/check/ImplicitBoxing.h"

#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/SymbolTable.h"

void BoxImplicitly(std::unique_ptr<INode>& value, const bpType* expected) {
    if (!value || !expected || expected->kind != TypeKind::Class || expected->symbol != SymObject) return;
    const bpType* type = value->GetType();
    if (!type || (type->kind != TypeKind::Func && type->kind != TypeKind::IntPtr)) return;
    auto box = std::make_unique<AsNode>(value->span);
    box->type = std::make_unique<bpType>(*expected);
    // The box is a plain object value, even where the expected type is a reference.
    box->type->isRef = 0;
    box->isBoxing = 1;
    box->runtimeType = GetRuntimeTypeInfo(*type);
    box->init = std::move(value);
    value = std::move(box);
}
