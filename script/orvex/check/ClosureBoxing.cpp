#include "script/orvex/check/ClosureBoxing.h"

#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/SymbolTable.h"

void BoxClosureForObject(std::unique_ptr<INode>& value, const bpType* expected) {
    if (!value || !expected || expected->kind != TypeKind::Class || expected->symbol != SymObject) return;
    const bpType* type = value->GetType();
    if (!type || type->kind != TypeKind::Func) return;
    auto box = std::make_unique<AsNode>(value->span);
    box->type = std::make_unique<bpType>(*expected);
    box->type->isRef = 0;
    box->isBoxing = 1;
    box->runtimeType = GetRuntimeTypeInfo(*type);
    box->init = std::move(value);
    value = std::move(box);
}
