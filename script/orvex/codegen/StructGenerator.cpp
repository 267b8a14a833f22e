// Struct values in generated code: held in frame slots, fields, elements and boxes and passed
// by address. A struct expression's result is the address of the value: a variable's, field's or
// element's, or a statement slot's for a new or returned value. Copies go through the struct's
// Clone, which copies field by field (references counted, strings and inner structs copied).
#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"

namespace {

const FunctionDef* ScriptStructClone(const ClassDef& cls) {
    for (const auto& method : cls.methods)
        if (method && method->role == RoleStructClone) return method.get();
    return nullptr;
}

MIR_op_t StructMemberAddress(CodeBuilder& builder, MIR_op_t base, int32_t offset) {
    const MIR_reg_t address = builder.NewTemp(MIR_T_I64, "member");
    builder.Emit(MIR_ADD, builder.Reg(address), base, builder.Int(offset));
    return builder.Reg(address);
}

} // namespace

bool IsStructValue(const bpType& type) {
    return type.kind == TypeKind::Struct && !type.isRef && type.classDef;
}

bool IsInlineValue(const bpType& type) {
    return IsStringValue(type) || IsStructValue(type);
}

bool EmitStructCopy(CodeBuilder& builder, const ClassDef& cls, MIR_op_t destination, MIR_op_t source) {
    const std::vector<MIR_type_t> pointers{MIR_T_P, MIR_T_P};
    MIR_item_t proto =
        builder.session.Prototype(PrototypeName(MIR_T_UNDEF, pointers, false), MIR_T_UNDEF, pointers);
    if (cls.noSource && !cls.structClone && !cls.structRelease) {
        // Plain data of a built-in struct (point, vec2...): copied word by word.
        const MIR_reg_t word = builder.NewTemp(MIR_T_I64, "word");
        const MIR_reg_t to = builder.NewTemp(MIR_T_I64, "to");
        const MIR_reg_t from = builder.NewTemp(MIR_T_I64, "from");
        builder.Emit(MIR_MOV, builder.Reg(to), destination);
        builder.Emit(MIR_MOV, builder.Reg(from), source);
        for (int32_t at = 0; at < cls.structSize; at += 4) {
            const MIR_type_t type = cls.structSize - at >= 8 ? MIR_T_I64 : MIR_T_I32;
            builder.Emit(MIR_MOV, builder.Reg(word), MIR_new_mem_op(builder.context, type, at, from, 0, 1));
            builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, type, at, to, 0, 1), builder.Reg(word));
            if (type == MIR_T_I64) at += 4;
        }
        return true;
    }
    if (cls.noSource) {
        if (!cls.structClone) {
            builder.error = std::string("no copy of ") + GetSymbolName(cls.symbol);
            return false;
        }
        const std::string name = std::string(GetSymbolName(cls.symbol)) + "::Clone";
        builder.EmitCall(proto, {builder.ImportNative(name.c_str(), reinterpret_cast<void*>(cls.structClone)),
                                 destination, source});
        return true;
    }
    const FunctionDef* clone = ScriptStructClone(cls);
    if (!clone) {
        builder.error = std::string("no Clone of ") + GetSymbolName(cls.symbol);
        return false;
    }
    builder.EmitCall(FunctionPrototype(*clone),
                     {MIR_new_ref_op(builder.context, FunctionReference(*clone)), destination, source});
    return true;
}

bool GenerateStructStore(CodeBuilder& builder, const ClassDef& cls, MIR_op_t address, INode& value) {
    if (!GenerateIntoRegister(builder, value, nullptr)) return false;
    const MIR_op_t source = builder.result;
    if (!EmitStructCopy(builder, cls, address, source)) return builder.Fail(value, "struct copy");
    builder.result = address;
    return true;
}

bool EmitStructConstruction(CodeBuilder& builder, const INode& at, const ClassDef& cls, MIR_op_t address,
                            const std::vector<INode*>& given) {
    if (!cls.constructors) {
        if (given.empty()) return true; // nothing to run: the value stays zero
        return builder.Fail(at, "struct without constructors");
    }
    FunctionDef* constructor = ChooseConstructor(*cls.constructors, given);
    if (!constructor) return builder.Fail(at, "no constructor");
    // A built-in struct's constructor is a native that fills the value at the address.
    const MIR_op_t target = constructor->nativeAddress
                                ? builder.ImportNative(("native " + FunctionLinkName(*constructor)).c_str(),
                                                       reinterpret_cast<void*>(constructor->nativeAddress))
                                : MIR_new_ref_op(builder.context, FunctionReference(*constructor));
    std::vector<MIR_op_t> ops{target, address};
    for (size_t i = 0; i < given.size(); ++i) {
        const bpType* want = i + 1 < constructor->params.size() ? &constructor->params[i + 1]->type : nullptr;
        if (!given[i] || !GenerateIntoRegister(builder, *given[i], want)) return false;
        ops.push_back(builder.result);
    }
    builder.EmitCall(FunctionPrototype(*constructor), ops);
    return true;
}

bool GenerateNewStruct(CodeBuilder& builder, NewNode& made) {
    const ClassDef& cls = *made.type.classDef;
    const MIR_op_t slot = builder.Reg(builder.NewStructSlot(cls, true));
    std::vector<INode*> given;
    for (auto& arg : made.args)
        given.push_back(arg.get());
    if (!EmitStructConstruction(builder, made, cls, slot, given)) return false;
    // S(...) { member = value, ... }: stored into the new value in order.
    const MIR_op_t outer = builder.constructedObject;
    builder.constructedObject = slot;
    bool generated = true;
    for (auto& initializer : made.initializers) {
        if (!generated || !initializer.value) continue;
        builder.BeginStatement();
        generated = GenerateExpression(builder, *initializer.value, nullptr);
        builder.EndStatement();
    }
    builder.constructedObject = outer;
    builder.result = slot;
    return generated;
}

bool GenerateStructVarDef(CodeBuilder& builder, INode& definition, const ClassDef& cls, INode* init) {
    const MIR_reg_t slot = builder.NewStructSlot(cls, false);
    builder.DeclareVariable(definition, slot);
    if (init) return GenerateStructStore(builder, cls, builder.Reg(slot), *init);
    return EmitStructConstruction(builder, definition, cls, builder.Reg(slot), {});
}

bool InitializeStructField(CodeBuilder& builder, MIR_reg_t object, VariableDef& field, const ClassDef& cls,
                           int32_t offset) {
    builder.BeginStatement();
    const MIR_op_t address = StructMemberAddress(builder, builder.Reg(object), offset);
    const bool generated = field.init ? GenerateStructStore(builder, cls, address, *field.init)
                                      : EmitStructConstruction(builder, field, cls, address, {});
    builder.EndStatement();
    return generated;
}

void EmitStructFieldRelease(CodeBuilder& builder, MIR_reg_t object, const ClassDef& cls, int32_t offset) {
    builder.BeginStatement();
    const MIR_op_t address = StructMemberAddress(builder, builder.Reg(object), offset);
    builder.EmitStructRelease(cls, address.u.reg);
    builder.EndStatement();
}

bool GenerateStructTernary(CodeBuilder& builder, TernaryNode& ternary, const ClassDef& cls) {
    const MIR_op_t chosen = builder.Reg(builder.NewStructSlot(cls, true));
    MIR_label_t otherwise = builder.NewLabel(), done = builder.NewLabel();
    if (!GenerateBranch(builder, *ternary.condition, otherwise, false) ||
        !GenerateStructStore(builder, cls, chosen, *ternary.whenTrue))
        return false;
    builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(otherwise);
    if (!GenerateStructStore(builder, cls, chosen, *ternary.whenFalse)) return false;
    builder.PlaceLabel(done);
    builder.result = chosen;
    return true;
}

// Clone(ref S a, S b): every instance field of b stored into a, as an assignment would.
bool GenerateStructCloneBody(CodeBuilder& builder, const ClassDef& cls) {
    const size_t count = builder.parameterRegisters.size();
    if (count < 2) return false;
    const MIR_reg_t target = builder.parameterRegisters[count - 2];
    const MIR_reg_t source = builder.parameterRegisters[count - 1];
    for (const auto& variable : cls.memberVariables) {
        const bpType* type = variable->GetType();
        if (variable->isStatic || !type || variable->slot < 0) continue;
        builder.BeginStatement();
        bool copied = true;
        if (IsStringValue(*type)) {
            EmitStringAssign(builder, StructMemberAddress(builder, builder.Reg(target), variable->slot),
                             StructMemberAddress(builder, builder.Reg(source), variable->slot));
        } else if (IsStructValue(*type)) {
            copied = EmitStructCopy(builder, *type->classDef,
                                    StructMemberAddress(builder, builder.Reg(target), variable->slot),
                                    StructMemberAddress(builder, builder.Reg(source), variable->slot));
        } else if (type->kind == TypeKind::Range && !type->isRef) { // plain data, two words
            const MIR_reg_t word = builder.NewTemp(MIR_T_I64, "range");
            for (int32_t at = 0; at < 16; at += 8) {
                builder.Emit(MIR_MOV, builder.Reg(word),
                             MIR_new_mem_op(builder.context, MIR_T_I64, variable->slot + at, source, 0, 1));
                const int32_t offset = variable->slot + at;
                builder.Emit(MIR_MOV, MIR_new_mem_op(builder.context, MIR_T_I64, offset, target, 0, 1),
                             builder.Reg(word));
            }
        } else {
            const MIR_type_t memoryType = MirTypeOf(type->kind, type->isRef);
            const MIR_type_t regType = MirRegTypeOf(type->kind, type->isRef);
            const MIR_reg_t value = builder.NewTemp(regType, "field");
            const MIR_op_t from = MIR_new_mem_op(builder.context, memoryType, variable->slot, source, 0, 1);
            const MIR_op_t to = MIR_new_mem_op(builder.context, memoryType, variable->slot, target, 0, 1);
            builder.Emit(MoveFor(regType), builder.Reg(value), from);
            if (IsCountedType(*type))
                ReplaceReference(builder, to, builder.Reg(value), variable->referenceKind == 2);
            else
                builder.Emit(MoveFor(regType), to, builder.Reg(value));
        }
        builder.EndStatement();
        if (!copied) return false;
    }
    return true;
}
