// Map literals: the map made by its constructor without arguments, then each pair stored through
// the map's Newindex in the order written, so a key given twice keeps its last value.
#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"

namespace {

FunctionDef* StoreFunction(ClassDef& cls) {
    INode* member = FindMember(&cls, InternSymbol("Newindex"), nullptr);
    if (member && member->nodeKind == NodeKind::FunctionDef) return static_cast<FunctionDef*>(member);
    return nullptr;
}

} // namespace

bool GenerateMapLiteral(CodeBuilder& builder, MapConstructor& literal) {
    ClassDef* cls = literal.type.classDef;
    FunctionDef* store = cls && !literal.keys.empty() ? StoreFunction(*cls) : nullptr;
    if (!cls || (!literal.keys.empty() && !store) || literal.keys.size() != literal.values.size())
        return builder.Fail(literal, "map of this type not supported yet");
    if (!GenerateConstruction(builder, literal, *cls, {})) return false;
    const MIR_op_t map = builder.result;
    for (size_t i = 0; i < literal.keys.size(); ++i) {
        if (!literal.keys[i] || !literal.values[i]) return builder.Fail(literal, "incomplete map entry");
        // Each pair's temporaries are released once it is stored.
        builder.BeginStatement();
        std::vector<WriteBack> writeBacks;
        bool generated = GenerateCallArgument(builder, *literal.keys[i], &literal.keyType, writeBacks);
        const MIR_op_t key = builder.result;
        generated = generated && GenerateCallArgument(builder, *literal.values[i], &literal.valueType, writeBacks);
        const MIR_op_t value = builder.result;
        generated = generated && EmitFunctionCall(builder, *store, {map, key, value}, -1);
        builder.EndStatement();
        if (!generated) return false;
    }
    builder.result = map;
    return true;
}
