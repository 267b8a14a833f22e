// foreach over a class that enumerates itself: by enumerator (GetEnumerator once, then MoveNext and
// Current each pass) or by indexer (Len, a property or a method, once, then Index(i) each pass). The
// collection and the enumerator are held for the whole loop; a reference loop variable holds its own
// reference.
#include "script/orvex/codegen/CodeBuilder.h"
#include "script/orvex/codegen/NodeGenerator.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StatementNodes.h"

namespace {

FunctionDef* AsFunction(INode* node) {
    if (node && node->nodeKind == NodeKind::OverloadNode) {
        auto& set = static_cast<OverloadNode&>(*node);
        return set.chosen ? set.chosen : (set.functions.empty() ? nullptr : set.functions.front());
    }
    return node && node->nodeKind == NodeKind::FunctionDef ? static_cast<FunctionDef*>(node) : nullptr;
}

// The Len method of an indexable collection: the one that takes nothing but its receiver.
const FunctionDef* LengthMethod(INode* node) {
    if (node && node->nodeKind == NodeKind::OverloadNode) {
        for (const FunctionDef* f : static_cast<OverloadNode&>(*node).functions)
            if (f && f->params.size() == (f->isStatic ? 0u : 1u)) return f;
        return nullptr;
    }
    return AsFunction(node);
}

bool IsLength(INode* node) {
    return node && (node->nodeKind == NodeKind::FieldDef || LengthMethod(node));
}

bool EmitLengthRead(CodeBuilder& builder, INode& length, MIR_reg_t collection) {
    if (length.nodeKind == NodeKind::FieldDef)
        return EmitPropertyRead(builder, static_cast<FieldDef&>(length), builder.Reg(collection));
    const FunctionDef& method = *LengthMethod(&length);
    return EmitFunctionCall(builder, method,
                            method.isStatic ? std::vector<MIR_op_t>{} : std::vector{builder.Reg(collection)},
                            -1);
}

// A register holding a reference for the whole loop (released when the loop's scope closes).
MIR_reg_t HoldForLoop(CodeBuilder& builder, MIR_op_t value) {
    const MIR_reg_t reg = builder.NewRegister(MIR_T_I64, "held");
    builder.Keep(value, false);
    builder.Emit(MIR_MOV, builder.Reg(reg), value);
    builder.TrackVariable(reg, false);
    return reg;
}

// The loop variable set to this pass's value; a reference replaces the one of the pass before,
// a string or struct is copied into the loop's own.
bool SetLoopVariable(CodeBuilder& builder, MIR_reg_t variable, MIR_type_t regType, const bpType& type) {
    if (IsStructValue(type)) return EmitStructCopy(builder, *type.classDef, builder.Reg(variable), builder.result);
    if (IsStringValue(type)) {
        EmitStringAssign(builder, builder.Reg(variable), builder.result);
        return true;
    }
    if (!IsCountedType(type)) {
        builder.Emit(MoveFor(regType), builder.Reg(variable), builder.result);
        return true;
    }
    ReplaceReference(builder, builder.Reg(variable), builder.result, false);
    return true;
}

} // namespace

bool GenerateProtocolForeach(CodeBuilder& builder, ForeachNode& loop) {
    FunctionDef* getEnumerator = AsFunction(loop.getEnumeratorMember);
    FunctionDef* moveNext = AsFunction(loop.moveNextMember);
    FunctionDef* index = AsFunction(loop.indexMember);
    const bool byEnumerator =
        moveNext && loop.currentMember && loop.currentMember->nodeKind == NodeKind::FieldDef;
    const bool byIndex = !byEnumerator && index && IsLength(loop.lenMember);
    const bool inMemory = IsInlineValue(loop.variableType);
    const MIR_type_t regType =
        inMemory ? MIR_T_I64 : MirRegTypeOf(loop.variableType.kind, loop.variableType.isRef);
    if ((!byEnumerator && !byIndex) || (byEnumerator && !getEnumerator) || regType == MIR_T_UNDEF ||
        (!inMemory && (loop.variableType.kind == TypeKind::String || loop.variableType.kind == TypeKind::Struct)))
        return builder.Fail(loop, "foreach over this collection not supported yet");
    builder.BeginScope();
    const MIR_reg_t variable =
        inMemory ? builder.NewValueSlot(loop.variableType, false) : builder.NewRegister(regType, "var");
    builder.DeclareVariable(loop, variable);
    if (IsCountedType(loop.variableType)) {
        builder.Emit(MIR_MOV, builder.Reg(variable), builder.Int(0));
        builder.TrackVariable(variable, false);
    }
    MIR_reg_t source = 0, position = 0, count = 0;
    builder.BeginStatement();
    bool generated = GenerateIntoRegister(builder, *loop.collection, nullptr);
    if (generated) {
        EmitNullCheck(builder, builder.result);
        source = HoldForLoop(builder, builder.result);
        if (byEnumerator) {
            generated = EmitFunctionCall(builder, *getEnumerator, {builder.Reg(source)}, -1);
            if (generated) {
                EmitNullCheck(builder, builder.result);
                source = HoldForLoop(builder, builder.result);
            }
        } else {
            position = builder.NewRegister(MIR_T_I64, "index");
            count = builder.NewRegister(MIR_T_I64, "count");
            builder.Emit(MIR_MOV, builder.Reg(position), builder.Int(0));
            generated = EmitLengthRead(builder, *loop.lenMember, source);
            if (generated) builder.Emit(MIR_MOV, builder.Reg(count), builder.result);
        }
    }
    builder.EndStatement();
    MIR_label_t top = builder.NewLabel(), next = builder.NewLabel(), done = builder.NewLabel();
    if (generated) {
        builder.PlaceLabel(top);
        builder.BeginStatement();
        if (byEnumerator) {
            generated = EmitFunctionCall(builder, *moveNext, {builder.Reg(source)}, -1);
            if (generated) builder.Emit(MIR_BFS, builder.LabelOp(done), builder.result);
            generated = generated && EmitPropertyRead(builder, static_cast<FieldDef&>(*loop.currentMember),
                                                      builder.Reg(source));
        } else {
            builder.Emit(MIR_BGES, builder.LabelOp(done), builder.Reg(position), builder.Reg(count));
            generated = EmitFunctionCall(builder, *index, {builder.Reg(source), builder.Reg(position)}, -1);
        }
        generated = generated && SetLoopVariable(builder, variable, regType, loop.variableType);
        builder.EndStatement();
    }
    generated = generated && GenerateLoopBody(builder, loop, loop.body.get(), done, next);
    if (generated) {
        builder.PlaceLabel(next);
        if (byIndex) builder.Emit(MIR_ADD, builder.Reg(position), builder.Reg(position), builder.Int(1));
        builder.Emit(MIR_JMP, builder.LabelOp(top));
        builder.PlaceLabel(done);
    }
    builder.EndScope();
    return generated;
}
