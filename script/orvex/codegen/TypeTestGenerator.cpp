// Type tests and conversions of references at run time: "is" (true when the object has the type,
// optionally keeping the converted reference in a pattern variable) and "as" (the converted
// reference or null). The object's type locator names its complete object's hierarchy; the
// target's record there gives the offset of the target part.
#include <cstring>

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/resolve/ClassLayout.h"

namespace {

// The part of the object that has the target type, or null.
void* CastScriptObject(void* object, const RuntimeClassRecord* target) {
    if (!object || !target) return nullptr;
    char* at = static_cast<char*>(object);
    void* const* table;
    std::memcpy(&table, at, sizeof table);
    const auto* locator = static_cast<const TypeLocator*>(table[-1]);
    if (!locator || !locator->hierarchy) return nullptr;
    char* complete = at - locator->offset;
    const HierarchyRecord& hierarchy = *locator->hierarchy;
    const BaseRecord* bases = *hierarchy.baseArrayCell;
    for (uint32_t i = 0; i < hierarchy.baseCount; ++i) {
        const RuntimeClassRecord* type = bases[i].type;
        if (type == target || (type && std::strcmp(type->name, target->name) == 0))
            return complete + bases[i].memberDisplacement;
    }
    return nullptr;
}

// The converted reference in a new register (not owned: it lives as long as the value).
bool GenerateCast(CodeBuilder& builder, VarDefNode& test, const bpType& target) {
    ClassDef* cls = target.classDef;
    if (!cls || !IsCountedType(target) || target.kind == TypeKind::Func)
        return builder.Fail(test, "type test of this type not supported yet");
    if (!cls->runtimeClass) MakeRuntimeClassRecord(*cls);
    if (!test.init || !GenerateIntoRegister(builder, *test.init, nullptr)) return false;
    const MIR_op_t value = builder.result;
    const MIR_op_t cast = builder.Reg(builder.NewTemp(MIR_T_I64, "cast"));
    builder.EmitCall(builder.session.Prototype("protoppp", MIR_T_P, {MIR_T_P, MIR_T_P}),
                     {builder.ImportNative("CastScriptObject", reinterpret_cast<void*>(&CastScriptObject)),
                      cast, value, builder.Int(reinterpret_cast<int64_t>(cls->runtimeClass))});
    builder.result = cast;
    return true;
}

// A pattern variable holds its own reference; each evaluation replaces the one before.
void StorePatternVariable(CodeBuilder& builder, VarDefNode& test, MIR_op_t cast) {
    auto found = builder.variables.find(&test);
    MIR_reg_t reg;
    if (found == builder.variables.end()) {
        reg = builder.NewEntryRegister("pattern");
        builder.variables[&test] = reg;
        builder.TrackVariable(reg, false);
    } else {
        reg = found->second;
    }
    ReplaceReference(builder, builder.Reg(reg), cast, false);
}

} // namespace

bool GenerateTypeTest(CodeBuilder& builder, IsNode& test) {
    if (test.isUnboxing || !test.type) return builder.Fail(test, "type test of values not supported yet");
    if (!GenerateCast(builder, test, *test.type)) return false;
    const MIR_op_t cast = builder.result;
    if (test.symbol) StorePatternVariable(builder, test, cast);
    const MIR_reg_t found = builder.NewTemp(MIR_T_I64, "is");
    builder.Emit(MIR_NE, builder.Reg(found), cast, builder.Int(0));
    builder.result = builder.Reg(found);
    return true;
}

bool GenerateConversion(CodeBuilder& builder, AsNode& conversion) {
    if (conversion.isBoxing || conversion.isUnboxing || !conversion.type)
        return builder.Fail(conversion, "boxing conversions not supported yet");
    if (!GenerateCast(builder, conversion, *conversion.type)) return false;
    if (conversion.symbol) StorePatternVariable(builder, conversion, builder.result);
    return true;
}
