// Type tests and conversions of references at run time: "is" (true when the object has the type,
// optionally keeping the converted reference in a pattern variable) and "as" (the converted
// reference or null). The object's type locator names its complete object's hierarchy; the
// target's record there gives the offset of the target part.
#include <cstring>

#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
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
        builder.DeclareVariable(test, reg);
        builder.TrackVariable(reg, false);
    } else {
        reg = found->second;
    }
    ReplaceReference(builder, builder.Reg(reg), cast, false);
}

enum class BoxedKind { None, Integer, Float, Double, String, Reference };

BoxedKind BoxedKindOf(const bpType& type) {
    if (type.isRef) return BoxedKind::None;
    switch (type.kind) {
    case TypeKind::Bool:
    case TypeKind::Byte:
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Enum:
    case TypeKind::Long:
        return BoxedKind::Integer;
    case TypeKind::Float:
        return BoxedKind::Float;
    case TypeKind::Double:
        return BoxedKind::Double;
    case TypeKind::String:
        return BoxedKind::String;
    case TypeKind::FuncPtr: // a code address, boxed as a 64-bit word
    case TypeKind::IntPtr:
        return BoxedKind::Integer;
    case TypeKind::Func: // a closure: the box holds a reference of its own
        return BoxedKind::Reference;
    default:
        return BoxedKind::None;
    }
}

MIR_op_t BoxRoutine(CodeBuilder& builder, const char* name) {
    return MIR_new_ref_op(builder.context, builder.session.Import(name));
}

// A struct as object: a new zero box, the value copied in.
bool GenerateStructBoxing(CodeBuilder& builder, AsNode& conversion, const ClassDef& cls) {
    if (!GenerateIntoRegister(builder, *conversion.init, nullptr)) return false;
    const MIR_op_t value = builder.result;
    const MIR_op_t box = builder.Reg(builder.NewOwnedTemp());
    const MIR_op_t cell = builder.Int(reinterpret_cast<int64_t>(&cls));
    builder.EmitCall(builder.session.Prototype("protoppp", MIR_T_P, {MIR_T_P, MIR_T_P}),
                     {BoxRoutine(builder, "BoxStruct"), box,
                      builder.Int(reinterpret_cast<int64_t>(conversion.runtimeType)), cell});
    const MIR_reg_t inside = builder.NewTemp(MIR_T_I64, "boxed");
    builder.Emit(MIR_ADD, builder.Reg(inside), box, builder.Int(StructBoxValueOffset));
    if (!EmitStructCopy(builder, cls, builder.Reg(inside), value))
        return builder.Fail(conversion, "struct copy");
    builder.result = box;
    return true;
}

// object as S: a copy of the boxed struct in a statement slot.
bool GenerateStructUnboxing(CodeBuilder& builder, AsNode& conversion, const ClassDef& cls) {
    if (!conversion.init || !GenerateIntoRegister(builder, *conversion.init, nullptr)) return false;
    const MIR_op_t object = builder.result;
    const MIR_reg_t inside = builder.NewTemp(MIR_T_I64, "boxed");
    builder.EmitCall(builder.session.Prototype("protopppp", MIR_T_P, {MIR_T_P, MIR_T_P, MIR_T_P}),
                     {BoxRoutine(builder, "UnboxStruct"), builder.Reg(inside), object,
                      builder.Int(reinterpret_cast<int64_t>(conversion.runtimeType)),
                      builder.Int(reinterpret_cast<int64_t>(&cls))});
    const MIR_op_t slot = builder.Reg(builder.NewStructSlot(cls, true));
    if (!EmitStructCopy(builder, cls, slot, builder.Reg(inside)))
        return builder.Fail(conversion, "struct copy");
    builder.result = slot;
    return true;
}

// value as object: a new box holding a copy of the value, an owned temporary.
bool GenerateBoxing(CodeBuilder& builder, AsNode& conversion) {
    const bpType* type = conversion.init ? conversion.init->GetType() : nullptr;
    if (type && IsStructValue(*type) && conversion.runtimeType)
        return GenerateStructBoxing(builder, conversion, *type->classDef);
    const BoxedKind kind = type ? BoxedKindOf(*type) : BoxedKind::None;
    if (kind == BoxedKind::None || !conversion.runtimeType)
        return builder.Fail(conversion, "boxing of this type not supported yet");
    if (!GenerateIntoRegister(builder, *conversion.init, nullptr)) return false;
    const MIR_type_t valueType = kind == BoxedKind::Float                                  ? MIR_T_F
                                 : kind == BoxedKind::Double                               ? MIR_T_D
                                 : kind == BoxedKind::String || kind == BoxedKind::Reference ? MIR_T_P
                                                                                           : MIR_T_I64;
    const char* routine = kind == BoxedKind::Float       ? "BoxFloat"
                          : kind == BoxedKind::Double    ? "BoxDouble"
                          : kind == BoxedKind::String    ? "BoxString"
                          : kind == BoxedKind::Reference ? "BoxReference"
                                                         : "BoxInteger";
    const std::vector<MIR_type_t> args{MIR_T_P, valueType};
    const MIR_op_t box = builder.Reg(builder.NewOwnedTemp());
    builder.EmitCall(builder.session.Prototype(PrototypeName(MIR_T_P, args, false), MIR_T_P, args),
                     {BoxRoutine(builder, routine), box,
                      builder.Int(reinterpret_cast<int64_t>(conversion.runtimeType)), builder.result});
    builder.result = box;
    return true;
}

// object as T for a value type: the boxed value (a copy for a string), failing the call when the
// object is no box of T.
bool GenerateUnboxing(CodeBuilder& builder, AsNode& conversion) {
    if (conversion.type && IsStructValue(*conversion.type) && conversion.runtimeType && !conversion.symbol)
        return GenerateStructUnboxing(builder, conversion, *conversion.type->classDef);
    const BoxedKind kind = conversion.type ? BoxedKindOf(*conversion.type) : BoxedKind::None;
    if (kind == BoxedKind::None || !conversion.runtimeType || conversion.symbol)
        return builder.Fail(conversion, "unboxing of this type not supported yet");
    if (!conversion.init || !GenerateIntoRegister(builder, *conversion.init, nullptr)) return false;
    const MIR_op_t object = builder.result;
    const MIR_op_t info = builder.Int(reinterpret_cast<int64_t>(conversion.runtimeType));
    const std::vector<MIR_type_t> args{MIR_T_P, MIR_T_P};
    if (kind == BoxedKind::String) {
        const MIR_op_t slot = builder.Reg(builder.NewStringSlot(true));
        const std::vector<MIR_type_t> three{MIR_T_P, MIR_T_P, MIR_T_P};
        builder.EmitCall(
            builder.session.Prototype(PrototypeName(MIR_T_UNDEF, three, false), MIR_T_UNDEF, three),
            {BoxRoutine(builder, "PUnboxCast"), slot, object, info});
        builder.result = slot;
        return true;
    }
    const MIR_type_t resultType = kind == BoxedKind::Float    ? MIR_T_F
                                  : kind == BoxedKind::Double ? MIR_T_D
                                                              : MIR_T_I64;
    // A boxed closure comes back borrowed from its box; a store takes a reference of its own.
    const char* routine = kind == BoxedKind::Float    ? "UnboxFloat"
                          : kind == BoxedKind::Double ? "UnboxDouble"
                                                      : "UnboxInteger";
    const MIR_op_t value = builder.Reg(builder.NewTemp(resultType, "unboxed"));
    builder.EmitCall(builder.session.Prototype(PrototypeName(resultType, args, false), resultType, args),
                     {BoxRoutine(builder, routine), value, object, info});
    builder.result = value;
    return true;
}

// object is T for a value type: whether the object is a box of T.
bool GenerateBoxTest(CodeBuilder& builder, IsNode& test) {
    if (!test.runtimeType || test.symbol)
        return builder.Fail(test, "type test of this value not supported yet");
    if (!test.init || !GenerateIntoRegister(builder, *test.init, nullptr)) return false;
    const std::vector<MIR_type_t> args{MIR_T_P, MIR_T_P};
    const MIR_op_t found = builder.Reg(builder.NewTemp(MIR_T_I64, "is_B"));
    builder.EmitCall(builder.session.Prototype(PrototypeName(MIR_T_I8, args, false), MIR_T_I8, args),
                     {BoxRoutine(builder, "UnboxCastCheck"), found, builder.result,
                      builder.Int(reinterpret_cast<int64_t>(test.runtimeType))});
    builder.result = found;
    return true;
}

} // namespace

bool GenerateTypeTest(CodeBuilder& builder, IsNode& test) {
    if (test.isUnboxing) return GenerateBoxTest(builder, test);
    if (!test.type) return builder.Fail(test, "type test without a type");
    if (!GenerateCast(builder, test, *test.type)) return false;
    const MIR_op_t cast = builder.result;
    if (test.symbol) StorePatternVariable(builder, test, cast);
    const MIR_reg_t found = builder.NewTemp(MIR_T_I64, "is");
    builder.Emit(MIR_NE, builder.Reg(found), cast, builder.Int(0));
    builder.result = builder.Reg(found);
    return true;
}

bool GenerateConversion(CodeBuilder& builder, AsNode& conversion) {
    if (conversion.isBoxing) return GenerateBoxing(builder, conversion);
    if (conversion.isUnboxing) return GenerateUnboxing(builder, conversion);
    if (!conversion.type) return builder.Fail(conversion, "conversion without a type");
    // An address taken as a function pointer (a native library's export) is the same word.
    const bpType* value = conversion.init ? conversion.init->GetType() : nullptr;
    if (value && value->kind == TypeKind::IntPtr && conversion.type->kind == TypeKind::FuncPtr)
        return GenerateIntoRegister(builder, *conversion.init, nullptr);
    if (!GenerateCast(builder, conversion, *conversion.type)) return false;
    if (conversion.symbol) StorePatternVariable(builder, conversion, builder.result);
    return true;
}
