// Objects in expressions: construction with new, instance fields read and written through a
// null-checked object, method calls on a receiver (direct, or through the method table for
// virtual methods), and the reference counting of the values kept.
#include <algorithm>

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
// The address of the place a ref argument names. A local lives in a frame cell for the call and
// is read back after it.
bool GenerateReferenceArgument(CodeBuilder& builder, INode& arg, std::vector<WriteBack>& writeBacks) {
    Place place;
    if (!FindPlace(builder, arg, place)) return false;
    if (place.isMemory) {
        builder.result = PlaceAddress(builder, place);
        return true;
    }
    const MIR_reg_t cell = builder.FrameSlotAddress(builder.AllocFrameSlot(8, true));
    const MIR_type_t type = MirRegTypeOf(place.kind, false);
    builder.Emit(MoveFor(type), MIR_new_mem_op(builder.context, MirTypeOf(place.kind, false), 0, cell, 0, 1),
                 place.op);
    writeBacks.push_back({cell, place});
    builder.result = builder.Reg(cell);
    return true;
}


bool IsVirtual(const FunctionDef& function) {
    return function.virtualSlot > 0 && function.modifier != ModifierNone;
}

// Arguments converted to the parameters' types, after the receiver when there is one.
bool GenerateArguments(CodeBuilder& builder, const FunctionDef& function, size_t firstParam,
                       const std::vector<INode*>& given, std::vector<MIR_op_t>& out,
                       std::vector<WriteBack>& writeBacks) {
    for (size_t i = 0; i < given.size(); ++i) {
        const size_t p = firstParam + i;
        const bpType* want = p < function.params.size() ? &function.params[p]->type : nullptr;
        if (!given[i] || !GenerateCallArgument(builder, *given[i], want, writeBacks)) return false;
        out.push_back(builder.result);
    }
    return true;
}

// The receiver in a register, checked for null: the expression before the name, else this.
bool GenerateReceiver(CodeBuilder& builder, const INode& call, INode* receiver) {
    if (receiver) {
        if (!GenerateIntoRegister(builder, *receiver, nullptr)) return false;
        const bpType* type = receiver->GetType();
        if (type && type->kind == TypeKind::Struct) return true; // a value's address is never null
    } else {
        if (!builder.hasReceiver) return builder.Fail(call, "method call without a receiver");
        builder.result = builder.Reg(builder.parameterRegisters[0]);
    }
    EmitNullCheck(builder, builder.result);
    return true;
}

} // namespace

bool IsCalledThroughClass(const INode& at) {
    if (at.nodeKind != NodeKind::FunctionCallNode) return false;
    const INode* callee = static_cast<const FunctionCallNode&>(at).callee.get();
    while (callee && callee->nodeKind == NodeKind::VarNode &&
           static_cast<const VarNode*>(callee)->replacement)
        callee = static_cast<const VarNode*>(callee)->replacement.get();
    if (!callee || callee->nodeKind != NodeKind::IndexNode) return false;
    const INode* object = static_cast<const IndexNode*>(callee)->object.get();
    const bpType* type = object ? object->GetType() : nullptr;
    return type && type->kind == TypeKind::TypeValue;
}

bool GenerateCallArgument(CodeBuilder& builder, INode& arg, const bpType* want, std::vector<WriteBack>& writeBacks) {
    if (want && want->isRef && IsRegisterKind(want->kind)) return GenerateReferenceArgument(builder, arg, writeBacks);
    return GenerateIntoRegister(builder, arg, want);
}

void EmitWriteBacks(CodeBuilder& builder, const std::vector<WriteBack>& writeBacks) {
    for (const WriteBack& back : writeBacks)
        builder.Emit(MoveFor(MirRegTypeOf(back.local.kind, false)), back.local.op,
                     MIR_new_mem_op(builder.context, MirTypeOf(back.local.kind, false), 0, back.cell, 0, 1));
}

bool EmitScriptCall(CodeBuilder& builder, const bpType& returnType, MIR_item_t proto, MIR_op_t target,
                    const std::vector<MIR_op_t>& args, size_t receivers) {
    std::vector<MIR_op_t> ops{target};
    if (ReturnsInMemory(returnType)) {
        const MIR_op_t slot = builder.Reg(builder.NewValueSlot(returnType, true));
        std::vector<MIR_op_t> all = args;
        all.insert(all.begin() + static_cast<std::ptrdiff_t>(std::min(receivers, all.size())), slot);
        ops.insert(ops.end(), all.begin(), all.end());
        builder.EmitCall(proto, ops);
        builder.result = slot;
        return true;
    }
    const MIR_type_t resultType = MirRegTypeOf(returnType.kind, returnType.isRef);
    MIR_op_t result{};
    if (resultType != MIR_T_UNDEF) {
        // A returned reference belongs to the caller.
        result = builder.Reg(IsCountedType(returnType) ? builder.NewOwnedTemp()
                                                       : builder.NewTemp(resultType, "funcret"));
        ops.push_back(result);
    }
    ops.insert(ops.end(), args.begin(), args.end());
    builder.EmitCall(proto, ops);
    builder.result = result;
    return true;
}

// The entry at the slot of the method table the object or interface part points at.
MIR_op_t TableEntry(CodeBuilder& builder, MIR_op_t object, int32_t slot, MIR_insn_t* firstLoad) {
    const MIR_reg_t entry = builder.NewTemp(MIR_T_I64, "virtual");
    builder.Emit(MIR_MOV, builder.Reg(entry),
                 MIR_new_mem_op(builder.context, MIR_T_P, 0, object.u.reg, 0, 1));
    if (firstLoad) *firstLoad = builder.LastInsn();
    builder.Emit(MIR_MOV, builder.Reg(entry),
                 MIR_new_mem_op(builder.context, MIR_T_P, slot * 8, entry, 0, 1));
    return builder.Reg(entry);
}

bool IsCountedType(const bpType& type) {
    if (type.isRef) return false;
    return type.kind == TypeKind::Class || type.kind == TypeKind::Array || type.kind == TypeKind::Func;
}

void EmitNullCheck(CodeBuilder& builder, MIR_op_t value) {
    if (value.mode == MIR_OP_REG && builder.hasReceiver && !builder.parameterRegisters.empty() &&
        value.u.reg == builder.parameterRegisters[0])
        return;
    builder.EmitFailureBranch(MIR_BEQ, value, builder.Int(0), builder.session.Prototype("proto_", MIR_T_UNDEF, {}),
                              {MIR_new_ref_op(builder.context, builder.session.Import("nullcheck_fail"))});
}

bool GenerateMethodCall(CodeBuilder& builder, FunctionCallNode& call, FunctionDef& function,
                        INode* receiver) {
    std::vector<INode*> args;
    const bool valueFirst = receiver && function.isStatic && call.args.size() + 1 == function.params.size();
    if (valueFirst) args.push_back(receiver);
    const bool method = !function.params.empty() && function.params[0]->symbol == SymThis;
    const bool throughClass = !receiver && method && IsCalledThroughClass(call) && !call.args.empty() &&
                              call.args.size() == function.params.size();
    for (auto& arg : call.args)
        args.push_back(arg.get());
    if (throughClass) {
        receiver = args.front();
        args.erase(args.begin());
    }
    return GenerateFunctionCall(builder, call, function, valueFirst ? nullptr : receiver, args, -1);
}

bool GenerateFunctionCall(CodeBuilder& builder, const INode& at, FunctionDef& function, INode* receiver,
                          const std::vector<INode*>& given, int32_t tableSlot) {
    std::vector<MIR_op_t> args;
    size_t firstParam = 0;
    if (!function.params.empty() && function.params[0]->symbol == SymThis) {
        if (!GenerateReceiver(builder, at, receiver)) return false;
        args.push_back(builder.result);
        firstParam = 1;
    }
    std::vector<WriteBack> writeBacks;
    if (!GenerateArguments(builder, function, firstParam, given, args, writeBacks) ||
        !EmitFunctionCall(builder, function, args, tableSlot))
        return false;
    EmitWriteBacks(builder, writeBacks);
    return true;
}

namespace {

// A method an exact class's table holds that a call may name directly: a script method with a
// body, of a class not made from a template.
const FunctionDef* Callable(const FunctionDef* f) {
    if (!f || f->nativeAddress || !f->body || f->modifier == ModifierAbstract || !f->templateParams.empty() ||
        f->params.empty() || f->params[0]->symbol != SymThis || !f->ownerClass || f->ownerClass->noSource ||
        f->ownerClass->templateOrigin)
        return nullptr;
    return f;
}

const FunctionDef* TableImplementation(const ClassDef& cls, int32_t slot) {
    return slot > 0 && size_t(slot) < cls.virtualTable.size() ? Callable(cls.virtualTable[size_t(slot)]) : nullptr;
}

// The implementation of an interface's slot in the class that lists the interface itself, and the
// offset of its part; a virtual one is the class's own table's.
const FunctionDef* InterfaceImplementation(const ClassDef& cls, const ClassDef* interfaceClass, int32_t slot,
                                           int32_t& offset) {
    for (size_t j = 0; j < cls.interfaces.size() && j < cls.interfaceTables.size(); ++j) {
        if (cls.interfaces[j] != interfaceClass || j >= cls.interfaceOffsets.size()) continue;
        const std::vector<FunctionDef*>& table = cls.interfaceTables[j];
        if (slot < 0 || size_t(slot) >= table.size() || !table[size_t(slot)]) return nullptr;
        offset = cls.interfaceOffsets[j];
        const FunctionDef& implementation = *table[size_t(slot)];
        return IsVirtual(implementation) ? TableImplementation(cls, implementation.virtualSlot)
                                         : Callable(&implementation);
    }
    return nullptr;
}

} // namespace

bool EmitFunctionCall(CodeBuilder& builder, const FunctionDef& function, const std::vector<MIR_op_t>& args,
                      int32_t tableSlot) {
    const bool method = !function.params.empty() && function.params[0]->symbol == SymThis;
    if (tableSlot < 0 && IsVirtual(function)) tableSlot = function.virtualSlot;
    // A call through the table names no function item: the one declared may have no code (a
    // library template's member).
    const bool throughTable = tableSlot > 0 && method;
    MIR_insn_t firstLoad = nullptr;
    const MIR_op_t target = throughTable ? TableEntry(builder, args[0], tableSlot, &firstLoad)
                                         : MIR_new_ref_op(builder.context, FunctionReference(function));
    if (!EmitScriptCall(builder, function.returnType, FunctionPrototype(function), target, args, method ? 1 : 0))
        return false;
    const ClassDef* exact = throughTable && !ReturnsInMemory(function.returnType) ? builder.ExactClassOf(args[0])
                                                                                 : nullptr;
    if (const FunctionDef* implementation = exact ? TableImplementation(*exact, tableSlot) : nullptr)
        builder.NoteExactCall(firstLoad, args[0].u.reg, *implementation, 0);
    return true;
}

bool EmitPropertyRead(CodeBuilder& builder, const FieldDef& property, MIR_op_t object) {
    if (!property.getter || property.nativeGetter) return false;
    const int32_t slot = property.isVirtual || property.isOverride ? property.virtualSlot : -1;
    return EmitFunctionCall(builder, *property.getter, {object}, slot);
}

bool GeneratePropertyAccess(CodeBuilder& builder, IndexNode& access, FieldDef& property, INode* value) {
    if (property.nativeGetter && !value) return GenerateNativePropertyRead(builder, access, property);
    if (property.nativeSetter && value) return GenerateNativePropertyWrite(builder, access, property, *value);
    FunctionDef* accessor = value ? property.setter.get() : property.getter.get();
    if (!accessor || property.nativeGetter)
        return builder.Fail(access, "store into a read-only native property");
    const bpType* objectType = access.object ? access.object->GetType() : nullptr;
    INode* receiver = objectType && objectType->kind != TypeKind::TypeValue ? access.object.get() : nullptr;
    const int32_t slot =
        property.isVirtual || property.isOverride ? property.virtualSlot + (value ? 1 : 0) : -1;
    std::vector<INode*> args;
    if (value) args.push_back(value);
    return GenerateFunctionCall(builder, access, *accessor, receiver, args, slot);
}

bool GenerateInterfaceCall(CodeBuilder& builder, FunctionCallNode& call, IFunctionDef& method,
                           INode* receiver) {
    if (!GenerateReceiver(builder, call, receiver)) return false;
    // The signature lists the receiver, the declared parameters, then the result.
    const TypeList& declared = method.signature.typeArgs;
    const size_t count = declared.empty() ? 0 : declared.size() - 1;
    std::vector<MIR_op_t> args{builder.result};
    std::vector<MIR_type_t> types{MIR_T_P};
    std::vector<WriteBack> writeBacks;
    for (size_t i = 0; i < call.args.size(); ++i) {
        const bpType* want = i + 1 < count ? &declared[i + 1] : nullptr;
        if (!call.args[i]) return builder.Fail(call, "argument without a value");
        if (!GenerateCallArgument(builder, *call.args[i], want, writeBacks)) return false;
        args.push_back(builder.result);
    }
    for (size_t i = 1; i < count; ++i)
        types.push_back(MirTypeOf(declared[i].kind, declared[i].isRef));
    const bool hidden = ReturnsInMemory(method.returnType);
    if (hidden) types.insert(types.begin() + 1, MIR_T_P);
    const MIR_type_t result =
        hidden ? MIR_T_UNDEF : MirTypeOf(method.returnType.kind, method.returnType.isRef);
    MIR_item_t proto = builder.session.Prototype(PrototypeName(result, types, hidden), result, types);
    MIR_insn_t firstLoad = nullptr;
    const MIR_op_t target = TableEntry(builder, args[0], method.slot, &firstLoad);
    if (!EmitScriptCall(builder, method.returnType, proto, target, args, 1)) return false;
    const ClassDef* exact = hidden ? nullptr : builder.ExactClassOf(args[0]);
    const bpType* seen = exact && receiver ? receiver->GetType() : nullptr;
    int32_t offset = 0;
    if (const FunctionDef* implementation =
            seen ? InterfaceImplementation(*exact, seen->classDef, method.slot, offset) : nullptr)
        builder.NoteExactCall(firstLoad, args[0].u.reg, *implementation, offset);
    EmitWriteBacks(builder, writeBacks);
    return true;
}

bool GenerateConstruction(CodeBuilder& builder, const INode& at, ClassDef& cls, const std::vector<INode*>& given) {
    if (cls.isInterface || cls.isArrayClass || cls.isStruct || !cls.constructors)
        return builder.Fail(at, "construction of this type not supported yet");
    FunctionDef* constructor = ChooseConstructor(*cls.constructors, given);
    if (!constructor) return builder.Fail(at, "no constructor");
    if (constructor->nativeAddress && !IsIntrinsic(*constructor))
        return GenerateNativeCall(builder, at, *constructor, nullptr, given);
    std::vector<MIR_op_t> args;
    std::vector<WriteBack> writeBacks;
    if (!GenerateArguments(builder, *constructor, 1, given, args, writeBacks)) return false;
    const MIR_op_t object = builder.Reg(builder.NewOwnedTemp());
    std::vector<MIR_op_t> ops{MIR_new_ref_op(builder.context, AllocatingConstructorReference(*constructor)),
                              object};
    ops.insert(ops.end(), args.begin(), args.end());
    builder.EmitCall(AllocatingConstructorPrototype(*constructor), ops);
    EmitWriteBacks(builder, writeBacks);
    builder.result = object;
    return true;
}

bool GenerateNewObject(CodeBuilder& builder, NewNode& made) {
    ClassDef* cls = made.type.classDef;
    if (cls && cls->isArrayClass) return GenerateNewArray(builder, made);
    if (cls && cls->isStruct) return GenerateNewStruct(builder, made);
    if (!cls) return builder.Fail(made, "construction of this type not supported yet");
    std::vector<INode*> given;
    for (auto& arg : made.args)
        given.push_back(arg.get());
    // A library value or object made by a native (a string from chars, a link list from an array).
    FunctionDef* constructor = cls->constructors ? ChooseConstructor(*cls->constructors, given) : nullptr;
    if (constructor && constructor->nativeAddress && !IsIntrinsic(*constructor))
        return GenerateNativeCall(builder, made, *constructor, nullptr, given);
    if (!GenerateConstruction(builder, made, *cls, given)) return false;
    const MIR_op_t object = builder.result;
    // new C(...) { member = value, ... }: the values are stored into the new object in order.
    const MIR_op_t outer = builder.constructedObject;
    builder.constructedObject = object;
    bool generated = true;
    for (auto& initializer : made.initializers) {
        if (!generated || !initializer.value) continue;
        builder.BeginStatement();
        generated = GenerateExpression(builder, *initializer.value, nullptr);
        builder.EndStatement();
    }
    builder.constructedObject = outer;
    builder.result = object;
    return generated;
}

bool GenerateFieldAddress(CodeBuilder& builder, IndexNode& access, const VariableDef& field, Place& place) {
    if (!access.object) return false;
    const bpType* objectType = access.object->GetType();
    const bpType& type = *field.GetType();
    const MIR_type_t memoryType = MirTypeOf(type.kind, false);
    // A field of a struct in an array element: reached from the element's place, its address not
    // computed apart.
    if (objectType && objectType->kind == TypeKind::Struct &&
        access.object->nodeKind == NodeKind::IndexNode &&
        IsArrayElementAccess(static_cast<IndexNode&>(*access.object))) {
        Place element;
        if (!GenerateElementPlace(builder, static_cast<IndexNode&>(*access.object), element)) return false;
        const MIR_mem_t& at = element.op.u.mem;
        place.op = MIR_new_mem_op(builder.context, memoryType, at.disp + field.slot, at.base, 0, 1);
    } else {
        if (!GenerateIntoRegister(builder, *access.object, nullptr)) return false;
        if (!objectType || objectType->kind != TypeKind::Struct) EmitNullCheck(builder, builder.result);
        place.op = MIR_new_mem_op(builder.context, memoryType, field.slot, builder.result.u.reg, 0, 1);
    }
    place.kind = IsCountedType(type) ? TypeKind::Long : type.kind;
    place.isMemory = true;
    place.weak = field.referenceKind == 2;
    return true;
}

void ReadWeakReference(CodeBuilder& builder, MIR_op_t reference) {
    MIR_context_t ctx = builder.context;
    const MIR_reg_t value = builder.NewTemp(MIR_T_I64, "weak");
    const MIR_reg_t start = builder.NewTemp(MIR_T_I64, "start");
    const MIR_reg_t count = builder.NewTemp(MIR_T_I64, "strong");
    MIR_label_t done = builder.NewLabel();
    builder.Emit(MIR_MOV, builder.Reg(value), reference);
    builder.Emit(MIR_BF, builder.LabelOp(done), builder.Reg(value));
    builder.Emit(MIR_MOV, builder.Reg(start), builder.Reg(value));
    builder.EmitCompleteObject(start, count);
    // The strong count is the low half of the reference word.
    builder.Emit(MIR_MOV, builder.Reg(count), MIR_new_mem_op(ctx, MIR_T_U32, 8, start, 0, 1));
    builder.Emit(MIR_BNE, builder.LabelOp(done), builder.Reg(count), builder.Int(0));
    builder.Emit(MIR_MOV, builder.Reg(value), builder.Int(0));
    builder.PlaceLabel(done);
    builder.result = builder.Reg(value);
}

bool GenerateReferenceStore(CodeBuilder& builder, const Place& place, INode& value, const bpType& type,
                            bool weak) {
    if (!GenerateIntoRegister(builder, value, &type)) return false;
    const MIR_op_t fresh = builder.result;
    ReplaceReference(builder, place.op, fresh, weak);
    builder.result = fresh;
    return true;
}

void ReplaceReference(CodeBuilder& builder, MIR_op_t holder, MIR_op_t fresh, bool weak) {
    builder.Keep(fresh, weak);
    // The old reference is released after the new one is counted: a value stored over itself lives.
    const MIR_reg_t old = builder.NewTemp(MIR_T_I64, "old");
    builder.Emit(MIR_MOV, builder.Reg(old), holder);
    builder.Emit(MIR_MOV, holder, fresh);
    builder.EmitRelease(builder.Reg(old), weak);
}

bool InitializeField(CodeBuilder& builder, MIR_reg_t object, VariableDef& field, const bpType& type,
                     int32_t offset) {
    if (IsStringValue(type)) return InitializeStringField(builder, object, field.init.get(), offset);
    if (IsStructValue(type)) return InitializeStructField(builder, object, field, *type.classDef, offset);
    if (type.kind == TypeKind::Range && !type.isRef)
        return InitializeRangeField(builder, object, field.init.get(), offset);
    const MIR_type_t memoryType = MirTypeOf(type.kind, type.isRef);
    const MIR_type_t regType = MirRegTypeOf(type.kind, type.isRef);
    if (regType == MIR_T_UNDEF || type.kind == TypeKind::String || type.kind == TypeKind::Struct ||
        type.kind == TypeKind::Range)
        return builder.Fail(field, "field of this type not supported yet");
    builder.BeginStatement();
    bool generated = true;
    MIR_op_t value = MirZero(builder.context, regType);
    if (field.init) {
        generated = GenerateIntoRegister(builder, *field.init, &type);
        value = builder.result;
        if (generated && IsCountedType(type)) builder.Keep(value, field.referenceKind == 2);
    }
    if (generated)
        builder.Emit(MoveFor(regType), MIR_new_mem_op(builder.context, memoryType, offset, object, 0, 1),
                     value);
    builder.EndStatement();
    return generated;
}

namespace {

// One branch's reference moved into the choice, which owns it.
bool ChooseReference(CodeBuilder& builder, INode& branch, const bpType& type, MIR_reg_t choice) {
    if (!GenerateIntoRegister(builder, branch, &type)) return false;
    builder.Keep(builder.result, false);
    builder.Emit(MIR_MOV, builder.Reg(choice), builder.result);
    return true;
}

} // namespace

bool GenerateReferenceTernary(CodeBuilder& builder, TernaryNode& ternary, const bpType& type) {
    const MIR_reg_t choice = builder.NewOwnedTemp();
    MIR_label_t otherwise = builder.NewLabel(), done = builder.NewLabel();
    if (!GenerateBranch(builder, *ternary.condition, otherwise, false) ||
        !ChooseReference(builder, *ternary.whenTrue, type, choice))
        return false;
    builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(otherwise);
    if (!ChooseReference(builder, *ternary.whenFalse, type, choice)) return false;
    builder.PlaceLabel(done);
    builder.result = builder.Reg(choice);
    return true;
}

bool GenerateNullCoalescing(CodeBuilder& builder, OptNode& choice, const bpType* expected) {
    const bpType* left = choice.left ? choice.left->GetType() : nullptr;
    const bpType& type = expected ? *expected : (left ? *left : VoidType);
    if (!IsCountedType(type) || !choice.right)
        return builder.Fail(choice, "?? of this type not supported yet");
    const MIR_reg_t chosen = builder.NewOwnedTemp();
    MIR_label_t useRight = builder.NewLabel(), done = builder.NewLabel();
    if (!GenerateIntoRegister(builder, *choice.left, &type)) return false;
    const MIR_op_t value = builder.result;
    builder.Emit(MIR_BF, builder.LabelOp(useRight), value);
    builder.Keep(value, false);
    builder.Emit(MIR_MOV, builder.Reg(chosen), value);
    builder.Emit(MIR_JMP, builder.LabelOp(done));
    builder.PlaceLabel(useRight);
    if (!ChooseReference(builder, *choice.right, type, chosen)) return false;
    builder.PlaceLabel(done);
    builder.result = builder.Reg(chosen);
    return true;
}

void ConvertToInterface(CodeBuilder& builder, const bpType& from, const bpType& to) {
    const ClassDef* target = to.classDef;
    if (to.kind != TypeKind::Class || from.kind != TypeKind::Class || !target || !target->isInterface ||
        !from.classDef || from.classDef == target || from.classDef->isInterface)
        return;
    int32_t offset = 0;
    for (const ClassDef* c = from.classDef; c && !offset; c = c->baseClass)
        offset = c->InterfaceOffset(target);
    if (offset <= 0) return;
    ResultToRegister(builder, TypeKind::Long);
    const MIR_reg_t part = builder.NewTemp(MIR_T_I64, "interface");
    MIR_label_t done = builder.NewLabel();
    builder.Emit(MIR_MOV, builder.Reg(part), builder.result);
    builder.Emit(MIR_BEQ, builder.LabelOp(done), builder.Reg(part), builder.Int(0));
    builder.Emit(MIR_ADD, builder.Reg(part), builder.Reg(part), builder.Int(offset));
    builder.PlaceLabel(done);
    builder.result = builder.Reg(part);
}
